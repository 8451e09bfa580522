// A host for the site that a test controls, in place of tools/serve-web.py:
// it serves the files of a directory and keeps a log of every request, and
// the test can make it forbid caching, hold every answer until released
// (a network that does not answer yet), or answer a request with a file
// of another directory (another build).
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// `options.noStore`: every answer says Cache-Control: no-store.
// `options.answer(file, count)`: the directory to answer the `count`th
// request (from 1) for `file` from, or undefined for `dir`.
// `options.served(file, count)`: called once each answer has been sent.
export async function startHost(dir, { noStore = false, answer = () => undefined, served = () => {} } = {}) {
  const log = [];
  const counts = new Map();
  let held = null;
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://host').pathname;
    const file = path == '/' ? 'index.html' : path.slice(1);
    const count = (counts.get(file) ?? 0) + 1;
    counts.set(file, count);
    log.push(file);
    if (held) await held.promise;
    let body;
    try {
      body = readFileSync(join(answer(file, count) ?? dir, file));
    } catch {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': noStore ? 'no-store' : 'no-cache',
    });
    res.end(body, () => served(file, count));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // The files requested, in order, and how often each.
    log,
    count: (file) => counts.get(file) ?? 0,
    // From now on nothing is answered until release().
    hold() {
      let release;
      const promise = new Promise((resolve) => { release = resolve; });
      held = { promise, release };
    },
    release() {
      held?.release();
      held = null;
    },
    close() {
      this.release();
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
