// Where the tests find what they test, from the environment that CTest sets
// (tests/web/CMakeLists.txt). A test file whose site is not built is
// skipped: it says so and exits with 77, the code CTest takes for a
// skipped test. With the site there, a missing tool is a failure that
// names it.
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = join(here, '..', '..', '..');

export const paths = {
  site: process.env.ZANDORIX_SITE ?? join(source, 'build-web', 'site'),
  headless: process.env.ZANDORIX_HEADLESS ?? join(source, 'build', 'zandorix-headless'),
  serve: process.env.ZANDORIX_SERVE ?? join(source, 'tools', 'serve-web.py'),
  // The Python that runs it: Debian's, whose brotli module the Makefile
  // installs, where there is one.
  python: process.env.ZANDORIX_PYTHON ?? (existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3'),
  chromium: process.env.ZANDORIX_CHROMIUM ?? '/usr/bin/chromium',
  modules: join(here, '..', 'node_modules', 'puppeteer-core'),
};

const tools = [
  [paths.serve, 'tools/serve-web.py is not there'],
  [paths.chromium, 'Chromium is not installed (make web-test-deps)'],
  [paths.modules, 'puppeteer-core is not installed (npm ci in tests/web)'],
  [paths.headless, 'the headless driver is not built (make build)'],
];

// Skips (exit 77) when the site is not built, fails (exit 1) when a tool
// the tests need is missing, and returns when all is there.
export function skipUnlessReady() {
  const site = join(paths.site, 'index.html');
  if (!existsSync(site)) {
    console.log(`SKIP: the site is not built (make web): there is no ${site}`);
    process.exit(77);
  }
  for (const [file, why] of tools) {
    if (!existsSync(file)) {
      console.log(`FAIL: ${why} (${file})`);
      process.exit(1);
    }
  }
}
