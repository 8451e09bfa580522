// Where the tests find what they test, from the environment that CTest sets
// (tests/web/CMakeLists.txt), and the skip of a test file whose site or
// tools are not there: it says which is missing and exits with 77, the
// code CTest takes for a skipped test.
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const source = join(here, '..', '..', '..');

export const paths = {
  site: process.env.ZANDORIX_SITE ?? join(source, 'build-web', 'site'),
  headless: process.env.ZANDORIX_HEADLESS ?? join(source, 'build', 'zandorix-headless'),
  serve: process.env.ZANDORIX_SERVE ?? join(source, 'tools', 'serve-web.py'),
  chromium: process.env.ZANDORIX_CHROMIUM ?? '/usr/bin/chromium',
  modules: join(here, '..', 'node_modules', 'puppeteer-core'),
};

const needed = [
  [join(paths.site, 'index.html'), 'the site is not built (make web)'],
  [paths.serve, 'tools/serve-web.py is not there'],
  [paths.chromium, 'Chromium is not installed (make deps)'],
  [paths.modules, 'puppeteer-core is not installed (npm ci in tests/web)'],
];

// Exits with 77 and the reason when anything the browser tests need is
// missing; `also` adds files that one test file needs besides.
export function skipUnlessReady(also = []) {
  for (const [file, why] of [...needed, ...also]) {
    if (!existsSync(file)) {
      console.log(`SKIP: ${why} (${file})`);
      process.exit(77);
    }
  }
}
