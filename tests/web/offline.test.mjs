// Offline: after a first visit, with the server gone and the network off,
// a reload still starts the game from the service worker's cache.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { launchBrowser, openGame, settle, within } = await import('./lib/browser.mjs');
const { startServer } = await import('./lib/server.mjs');
const { assertLikeDriver, clickControl, QUERY } = await import('./lib/reference.mjs');

test('a reload with the network gone starts the game', async () => {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const { page } = await openGame(browser, new URL(QUERY, server.url).href, { holdClock: true });
    // The worker is active once it has cached the site.
    await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined)),
      'no service worker became active');
    await server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await settle(page);
    await assertLikeDriver(page, [], 'the About box, offline');
    await clickControl(page, [], 1);
    await assertLikeDriver(page, ['press 1'], 'the main window, offline');
  } finally {
    await browser.close();
    await server.close();
  }
});
