// The site's loads and its service worker, against a host of the test's
// own (lib/host.mjs): a first visit fetches each file of the site once,
// even from a host that forbids caching; a repeat visit starts from the
// worker's cache while the network answers nothing; and a load whose files
// come from two builds fetches them again, once, and runs one build.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { paths, skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { launchBrowser, openGame, settle, within } = await import('./lib/browser.mjs');
const { startHost } = await import('./lib/host.mjs');
const { BUILD_PROBE, buildOf, controlled, copySite, deployBuild } = await import('./lib/builds.mjs');
const { assertLikeDriver } = await import('./lib/reference.mjs');

let browser;
const sites = {};
before(async () => {
  browser = await launchBrowser();
  for (const name of ['alpha', 'beta']) {
    sites[name] = copySite();
    deployBuild(sites[name].dir, name, { worker: true });
  }
});
after(async () => {
  await browser?.close();
  for (const site of Object.values(sites)) site.remove();
});

const all = (name) => ({ page: name, glue: name, module: name });

// Every file of the site, as the host names them, and those the worker
// keeps: what the page fetches, the page, the program and its help. The manifest and
// the icons are the browser's, which fetches them when it shows or
// installs the site, or not at all.
const siteFiles = readdirSync(paths.site).sort();
const keptFiles = ['index.html', 'zandorix.hlp', 'zandorix.js', 'zandorix.wasm'];

test('a first visit fetches each file of the site once from a host that forbids caching', async () => {
  const host = await startHost(sites.alpha.dir, { noStore: true });
  let game;
  try {
    game = await openGame(browser, host.url);
    await within(controlled(game.page), 'no service worker came to control the page');
    const cached = await game.page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('zandorix-')));
      return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1) || 'index.html').sort();
    });
    assert.deepEqual(cached, keptFiles, 'the files the worker keeps');
    // The browser's own files (the page's icon, the manifest) once at most.
    for (const file of siteFiles) {
      const n = host.count(file);
      assert.ok(keptFiles.includes(file) || file == 'sw.js' ? n === 1 : n <= 1,
        `${file} requested ${n} times: ${host.log.join(' ')}`);
    }
  } finally {
    await game?.close();
    await host.close();
  }
});

test('a repeat visit starts from the cache while the network answers nothing', async () => {
  const host = await startHost(sites.alpha.dir);
  let game;
  try {
    // At factor 1, the driver's desktop, which the About box is held against.
    game = await openGame(browser, new URL('?scale=1', host.url).href, { holdClock: true });
    await within(controlled(game.page), 'no service worker came to control the page');
    host.hold();
    // The second load comes while the first one's check still waits.
    for (const load of ['first', 'second']) {
      await game.page.reload();
      await settle(game.page);
      await assertLikeDriver(game.page, [], `the About box from the cache, the ${load} load`);
    }
  } finally {
    await game?.close();
    await host.close();
  }
});

// The page at `url` in `context`, once its program has gone idle or the
// page has said that it could not start, through any load the page makes
// of itself on the way (waitForFunction waits on in each new document).
async function loaded(context, url) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(BUILD_PROBE);
  await page.goto(url);
  await within(page.waitForFunction(() => (window.zandorixIdle ?? 0) > 0
    || document.documentElement.dataset.zandorix === 'error'), 'the page neither started nor failed');
  return page;
}

// Each case: which build's directory answers the `count`th request for
// `file` (undefined: alpha's), given whether the host has sent a page
// yet; the build that runs in the end; how often the page is requested,
// and the glue and the module.
const mixtures = [
  {
    what: 'one answer of the module from another build',
    answer: (file, count) => (file == 'zandorix.wasm' && count == 1 ? sites.beta.dir : undefined),
    runs: 'alpha', pages: 1, files: [1, 2],
  },
  {
    // The old page, the new files twice (the second time from the
    // network), then the new page and its files.
    what: 'a new build deployed once the page has arrived',
    answer: (file, count, pageSent) => (pageSent ? sites.beta.dir : undefined),
    runs: 'beta', pages: 2, files: [3, 3],
  },
];

for (const { what, answer, runs, pages, files } of mixtures) {
  test(`a load given ${what} runs one build: ${runs}`, async () => {
    let pageSent = false;
    const host = await startHost(sites.alpha.dir, {
      answer: (file, count) => answer(file, count, pageSent),
      served: (file) => { if (file == 'index.html') pageSent = true; },
    });
    const context = await browser.createBrowserContext();
    try {
      const page = await loaded(context, host.url);
      assert.deepEqual(await buildOf(page), all(runs), `the requests: ${host.log.join(' ')}`);
      assert.equal(host.count('index.html'), pages, `the page's loads: ${host.log.join(' ')}`);
      const program = ['zandorix.js', 'zandorix.wasm'];
      assert.deepEqual(program.map((file) => host.count(file)), files, `the requests: ${host.log.join(' ')}`);
    } finally {
      await context.close();
      await host.close();
    }
  });
}

test('a load whose module stays of another build says that the files did not load', async () => {
  const host = await startHost(sites.alpha.dir, {
    answer: (file) => (file == 'zandorix.wasm' ? sites.beta.dir : undefined),
  });
  const context = await browser.createBrowserContext();
  try {
    const page = await loaded(context, host.url);
    assert.match(await page.$eval('#error', (e) => e.textContent), /its files did not load/);
    assert.equal(host.count('zandorix.wasm'), 2, `the requests: ${host.log.join(' ')}`);
    assert.equal(host.count('index.html'), 1);
  } finally {
    await context.close();
    await host.close();
  }
});
