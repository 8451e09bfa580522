// Builds of the site told apart without rebuilding: a copy of the site in a
// directory of its own, into which a build named `name` is deployed by
// writing every file that the page runs with its build's mark changed to
// that name, as the build marks them: the page (index.html, data-build),
// the glue (zandorix.js, its first statement) and the module (zandorix.wasm,
// its last custom section).
// The names are read back from what the browser ran (BUILD_PROBE,
// buildOf).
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

// The site's build mark, as its page carries it.
export function siteBuild(dir = paths.site) {
  const found = /<html[^>]* data-build="([^"]+)"/.exec(readFileSync(join(dir, 'index.html'), 'utf8'));
  if (!found) throw new Error('index.html carries no build mark');
  return found[1];
}

// The module with its last custom section (id 0), SECTION, holding `name`.
function markedModule(module, build, name) {
  const section = (mark) => {
    const body = Buffer.concat([leb128(SECTION.length), Buffer.from(SECTION), Buffer.from(mark)]);
    return Buffer.concat([Buffer.from([0]), leb128(body.length), body]);
  };
  const old = section(build);
  if (!module.subarray(module.length - old.length).equals(old)) throw new Error('zandorix.wasm: no mark at its end');
  return Buffer.concat([module.subarray(0, module.length - old.length), section(name)]);
}

// `text` with `from` replaced by `to`, which must be there.
function swap(text, from, to, file) {
  if (!text.includes(from)) throw new Error(`${file} has no ${from}`);
  return text.replace(from, to);
}

// Deploys build `name` into `dir`: the site's page, glue and module
// marked with it, and, with `worker`, its service worker too, which names
// its cache after its build. Without `worker` the old worker stays, as when
// only the program's files were replaced.
export function deployBuild(dir, name, { worker }) {
  const build = siteBuild();
  const original = (file) => readFileSync(join(paths.site, file));
  const text = (file) => original(file).toString();
  replace(dir, 'index.html', swap(text('index.html'), `data-build="${build}"`, `data-build="${name}"`, 'index.html'));
  replace(dir, 'zandorix.js', swap(text('zandorix.js'), `var zandorixBuild="${build}";`,
    `var zandorixBuild="${name}";`, 'zandorix.js'));
  replace(dir, 'zandorix.wasm', markedModule(original('zandorix.wasm'), build, name));
  if (worker) replace(dir, 'sw.js', swap(text('sw.js'), `const BUILD = '${build}';`, `const BUILD = '${name}';`, 'sw.js'));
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
    glue: window.zandorixBuild ?? null,
    module: window.zandorixModuleBuild ?? null,
  }));
}

// Resolves once the page is under the control of an active service worker.
export const controlled = (page) => page.evaluate(() => navigator.serviceWorker.ready.then(() => {
  if (navigator.serviceWorker.controller) return undefined;
  return new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(), { once: true });
  });
}));
