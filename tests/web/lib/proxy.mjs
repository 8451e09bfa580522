// A server in front of the site's (server.mjs) that passes every request on
// to it, except those for one file, which it answers as a failing host
// does: 'missing' (404), 'failing' (500), 'dropped' (the connection closed
// with no answer), or 'held' (no answer until `release()`, then the file).
import { createServer, request as forward } from 'node:http';

export async function startProxy(target, path, fault) {
  const held = [];
  const pass = (req, res) => {
    const upstream = forward(new URL(req.url, target), { method: req.method, headers: req.headers }, (answer) => {
      res.writeHead(answer.statusCode, answer.headers);
      answer.pipe(res);
    });
    upstream.on('error', () => res.destroy());
    req.pipe(upstream);
  };
  const server = createServer((req, res) => {
    if (new URL(req.url, target).pathname !== path) return pass(req, res);
    if (fault === 'missing') return res.writeHead(404).end('Not found');
    if (fault === 'failing') return res.writeHead(500).end('Server error');
    if (fault === 'dropped') return req.socket.destroy();
    held.push(() => pass(req, res));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // How many requests for the file are held.
    held: () => held.length,
    release: () => held.splice(0).forEach((go) => go()),
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
