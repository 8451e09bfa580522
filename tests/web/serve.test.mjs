// tools/serve-web.py as a static host: each file compressed as the request
// accepts, an ETag of its contents and 304 for the copy a browser holds,
// the port it is told, and a sentence with exit status 2 when the port is
// taken.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { paths, skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { startServer } = await import('./lib/server.mjs');
const { copySite } = await import('./lib/builds.mjs');

// Whether the server's Python can write brotli: the best it may send.
const hasBrotli = spawnSync(paths.python, ['-c', 'import brotli']).status === 0;

// GET (or `method`) `path` of `base` with `headers`: { status, headers, body }.
function get(base, path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, base), { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decoders = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes };

let server;
before(async () => {
  server = await startServer();
});
after(async () => {
  await server?.close();
});

const compressed = ['index.html', 'zandorix.js', 'zandorix.wasm', 'zandorix.hlp', 'manifest.webmanifest', 'sw.js'];
const offers = [
  ['br, gzip, deflate', hasBrotli ? 'br' : 'gzip'],
  ['gzip', 'gzip'],
  ['gzip;q=0, br;q=0', 'identity'],
  [undefined, 'identity'],
];

for (const file of compressed) {
  test(`${file} is sent as each request accepts it, and decodes to the file`, async () => {
    const original = readFileSync(join(paths.site, file));
    for (const [accept, encoding] of offers) {
      const { status, headers, body } = await get(server.url, file, accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(status, 200);
      assert.equal(headers['content-encoding'] ?? 'identity', encoding, `Accept-Encoding: ${accept}`);
      assert.equal(headers.vary, 'Accept-Encoding');
      assert.equal(Number(headers['content-length']), body.length);
      assert.ok(decoders[encoding](body).equals(original), `${file} as ${encoding} is not the file`);
      if (encoding !== 'identity') assert.ok(body.length < original.length * 0.6, `${file} as ${encoding}`);
    }
  });
}

test('an icon, compressed already, is sent as it is', async () => {
  const { headers, body } = await get(server.url, 'icon-192.png', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(headers['content-encoding'], undefined);
  assert.equal(headers['content-type'], 'image/png');
  assert.ok(body.equals(readFileSync(join(paths.site, 'icon-192.png'))));
});

test('the types a browser insists on', async () => {
  const types = [['', 'text/html'], ['zandorix.wasm', 'application/wasm'],
    ['zandorix.js', 'text/javascript'], ['manifest.webmanifest', 'application/manifest+json']];
  for (const [file, type] of types)
    assert.equal((await get(server.url, file)).headers['content-type'], type, file);
});

test('a copy the browser holds is answered 304 until the file changes, within the same second', async () => {
  const site = copySite();
  const own = await startServer(site.dir);
  try {
    for (const accept of ['gzip', 'identity']) {
      const headers = { 'Accept-Encoding': accept };
      const first = await get(own.url, 'zandorix.js', headers);
      const etag = first.headers.etag;
      assert.match(etag ?? '', /^"[^"]+"$/, 'a strong ETag');
      assert.equal(first.headers['cache-control'], 'no-cache');
      const again = await get(own.url, 'zandorix.js', { ...headers, 'If-None-Match': etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, etag);
      const other = await get(own.url, 'zandorix.js', { ...headers, 'If-None-Match': '"something-else", W/' + etag });
      assert.equal(other.status, 304, 'a weak comparison of a list of tags');
      const head = await get(own.url, 'zandorix.js', { ...headers, 'If-None-Match': etag }, 'HEAD');
      assert.equal(head.status, 304);
    }
    const gzip = (await get(own.url, 'zandorix.js', { 'Accept-Encoding': 'gzip' })).headers.etag;
    const plain = (await get(own.url, 'zandorix.js')).headers.etag;
    assert.notEqual(gzip, plain, 'the compressed copy has a tag of its own');

    const file = join(site.dir, 'zandorix.js');
    const changed = Buffer.concat([readFileSync(file), Buffer.from('\n;')]);
    // Written in place at once: the same second as the copy's last send.
    writeFileSync(file, changed);
    const after = await get(own.url, 'zandorix.js', { 'If-None-Match': plain });
    assert.equal(after.status, 200, 'a changed file is sent whole');
    assert.ok(after.body.equals(changed));
    assert.notEqual(after.headers.etag, plain);
  } finally {
    await own.close();
    site.remove();
  }
});

// The server run with `args`: the lines it prints, its standard error,
// its exit status, and a way to stop it. `line(pred)` resolves with the
// first line printed that `pred` takes, and fails if the server ends first.
async function run(args) {
  const child = spawn(paths.python, [paths.serve, ...args, paths.site], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
  const lines = [];
  const waiting = [];
  createInterface({ input: child.stdout }).on('line', (line) => {
    lines.push(line);
    for (const wait of waiting) if (wait.pred(line)) wait.resolve(line);
  });
  const line = (pred = () => true) => new Promise((resolve, reject) => {
    const found = lines.find(pred);
    if (found !== undefined) return resolve(found);
    waiting.push({ pred, resolve });
    exited.then((code) => reject(new Error(`the server ended (${code}): ${stderr}`)));
  });
  const stop = async () => {
    if (child.exitCode === null) child.kill();
    return exited;
  };
  return { exited, lines, line, stderr: () => stderr, stop };
}

// A port that something else is listening on, while `body(port)` runs.
async function withBusyPort(body) {
  const blocker = createServer();
  await new Promise((resolve) => blocker.listen(0, '127.0.0.1', resolve));
  try {
    return await body(blocker.address().port);
  } finally {
    await new Promise((resolve) => blocker.close(resolve));
  }
}

test('--port N listens on port N and says so', async () => {
  const port = await withBusyPort(async (port) => port); // free a moment ago
  const server = await run(['--port', String(port)]);
  try {
    assert.equal(await server.line(), `http://127.0.0.1:${port}/`);
    assert.equal((await get(`http://127.0.0.1:${port}/`, 'index.html')).status, 200);
  } finally {
    await server.stop();
  }
});

test('a port in use ends the server with a sentence and exit status 2', async () => {
  await withBusyPort(async (port) => {
    const server = await run(['--port', String(port)]);
    const code = await server.exited;
    assert.equal(code, 2);
    assert.match(server.stderr(), new RegExp(`^serve-web\\.py: cannot serve on port ${port}: .*--port N.*\\.\\n$`));
    assert.doesNotMatch(server.stderr(), /Traceback/);
    assert.deepEqual(server.lines, []);
  });
});

test('--lan serves on the network addresses, prints each, and warns', async () => {
  const server = await run(['--lan', '--port', '0']);
  try {
    const loopback = await server.line((l) => l.startsWith('http://127.0.0.1:'));
    const port = new URL(loopback).port;
    assert.match(server.stderr(), /anyone on its networks can open the game/);
    for (const line of server.lines) {
      assert.match(line, new RegExp(`^http://[0-9.]+:${port}/$`));
      assert.equal((await get(line, 'index.html')).status, 200, line);
    }
  } finally {
    await server.stop();
  }
});
