// The site served as a player's browser gets it: tools/serve-web.py on a
// free port, whose one line of output is the address it listens on.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { paths } from './site.mjs';

export async function startServer(dir = paths.site) {
  const child = spawn(paths.python, [paths.serve, '--port', '0', dir], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const stop = () => {
    if (child.exitCode === null && child.signalCode === null) child.kill();
  };
  process.once('exit', stop);
  const url = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`serve-web.py ended (${code}) before its address`)));
  });
  if (!/^http:\/\/127\.0\.0\.1:\d+\/$/.test(url)) {
    stop();
    throw new Error(`serve-web.py printed ${JSON.stringify(url)}, not its address`);
  }
  return {
    url,
    async close() {
      stop();
      await exited;
    },
  };
}
