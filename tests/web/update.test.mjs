// Updates: once a visit has installed the service worker, a new build
// deployed to the site is what runs by the second load after it at the
// latest, and no load runs a mixture of the two builds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { launchBrowser, openGame, settle, within } = await import('./lib/browser.mjs');
const { startServer } = await import('./lib/server.mjs');
const { BUILD_PROBE, buildOf, controlled, copySite, deployBuild } = await import('./lib/builds.mjs');

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const all = (name) => ({ page: name, glue: name, module: name });

const cases = [
  ['a new build and its new service worker', { worker: true }],
  ['new program files under the old service worker', { worker: false }],
];

for (const [what, deployment] of cases) {
  test(`${what}: the second load at the latest runs them`, async () => {
    const site = copySite();
    const server = await startServer(site.dir);
    let game;
    try {
      deployBuild(site.dir, 'first', { worker: true });
      game = await openGame(browser, server.url, {
        before: (page) => page.evaluateOnNewDocument(BUILD_PROBE),
      });
      const { page } = game;
      await within(controlled(page), 'no service worker came to control the page');
      assert.deepEqual(await buildOf(page), all('first'), 'the first visit');

      deployBuild(site.dir, 'second', deployment);
      const loads = [];
      for (let load = 1; load <= 2; ++load) {
        await page.reload();
        await settle(page);
        loads.push(await buildOf(page));
      }
      for (const [n, build] of loads.entries()) {
        assert.ok(build.page === build.glue && build.glue === build.module,
          `load ${n + 1} after the deployment ran a mixture: ${JSON.stringify(build)}`);
      }
      assert.deepEqual(loads[1], all('second'),
        `the second load after the deployment (the loads ran ${JSON.stringify(loads)})`);
    } finally {
      await game?.close();
      await server.close();
      site.remove();
    }
  });
}
