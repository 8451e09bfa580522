// Builds of the site told apart without rebuilding: a copy of the site in a
// directory of its own, into which a build named `name` is deployed by
// writing every file that the page runs marked with that name: the page
// (index.html), the glue (zandorix.js) and the module (zandorix.wasm, in a
// custom section, which the module ignores). The page reads the names back
// (BUILD_PROBE, buildOf): what it shows is what the browser ran.
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { paths } from './site.mjs';

const SECTION = 'zandorix-build';

// A copy of the site in a new temporary directory: { dir, remove() }.
export function copySite() {
  const dir = mkdtempSync(join(tmpdir(), 'zandorix-site-'));
  cpSync(paths.site, dir, { recursive: true });
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// A file replaced whole, as a deployment that renames it in place: a
// request never reads half of it.
function replace(dir, file, bytes) {
  const part = join(dir, `.${file}.part`);
  writeFileSync(part, bytes);
  renameSync(part, join(dir, file));
}

// An unsigned LEB128 number, as the module's sizes are written.
function leb128(n) {
  const bytes = [];
  do {
    const low = n & 0x7f;
    n >>>= 7;
    bytes.push(n ? low | 0x80 : low);
  } while (n);
  return Buffer.from(bytes);
}

// The module with a custom section (id 0) named SECTION holding `name`.
function markedModule(module, name) {
  const body = Buffer.concat([leb128(SECTION.length), Buffer.from(SECTION), Buffer.from(name)]);
  return Buffer.concat([module, Buffer.from([0]), leb128(body.length), body]);
}

// Deploys build `name` into `dir`: the site's page, glue and module marked
// with it, and, with `worker`, a service worker of its own, whose cache
// name differs as a new build's does (the cache name is a digest of the
// files). Without `worker` the old worker stays, as when only the
// program's files were replaced.
export function deployBuild(dir, name, { worker }) {
  const original = (file) => readFileSync(join(paths.site, file));
  const page = original('index.html').toString();
  const marked = page.replace('<html lang="en">', `<html lang="en" data-build="${name}">`);
  if (marked === page) throw new Error('index.html has no <html lang="en"> to mark');
  replace(dir, 'index.html', marked);
  replace(dir, 'zandorix.js', `window.zandorixGlueBuild = ${JSON.stringify(name)};\n${original('zandorix.js')}`);
  replace(dir, 'zandorix.wasm', markedModule(original('zandorix.wasm'), name));
  if (worker) {
    const sw = original('sw.js').toString();
    const renamed = sw.replace(/const CACHE = '([^']*)';/, `const CACHE = '$1-${name}';`);
    if (renamed === sw) throw new Error('sw.js names no cache to rename');
    replace(dir, 'sw.js', renamed);
  }
}

// Run in the page before its scripts (evaluateOnNewDocument): keeps the
// name in the custom section of each module the page compiles.
export const BUILD_PROBE = `(() => {
  const section = ${JSON.stringify(SECTION)};
  const keep = (result) => {
    const module = result instanceof WebAssembly.Module ? result : result.module;
    if (module) {
      const names = WebAssembly.Module.customSections(module, section)
        .map((bytes) => new TextDecoder().decode(bytes));
      window.zandorixModuleBuild = names.join(',');
    }
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming', 'compile', 'compileStreaming']) {
    const real = WebAssembly[name];
    if (real) WebAssembly[name] = (...args) => real.apply(WebAssembly, args).then(keep);
  }
})();`;

// The build of the page, of its glue and of its module, as the page ran
// them (null for what has no name).
export function buildOf(page) {
  return page.evaluate(() => ({
    page: document.documentElement.dataset.build ?? null,
    glue: window.zandorixGlueBuild ?? null,
    module: window.zandorixModuleBuild ?? null,
  }));
}
