// One server and one browser for a test file (one more for each other
// devicePixelRatio a test asks for, launched with a screen of that ratio),
// closed after its last test whatever happened; each game opened through
// it lives in a browser context of its own, closed by the test that opened it.
import { after, before } from 'node:test';
import { launchBrowser, openGame } from './browser.mjs';
import { startServer } from './server.mjs';

export function useSite() {
  const site = {};
  const browsers = new Map(); // by devicePixelRatio
  site.browserAt = async (dpr = 1) => {
    if (!browsers.has(dpr)) browsers.set(dpr, launchBrowser({ dpr }));
    return browsers.get(dpr);
  };
  before(async () => {
    site.server = await startServer();
    site.browser = await site.browserAt(1);
  });
  after(async () => {
    for (const browser of browsers.values()) await (await browser.catch(() => null))?.close();
    await site.server?.close();
  });
  // The page at `query` (such as '?time=S'), opened as openGame does.
  site.url = (query = '') => new URL(query, site.server.url).href;
  site.open = async (query, options) =>
    openGame(await site.browserAt(options?.dpr), site.url(query), options);
  // Runs `body(game)` on a game opened so and closes it, even on failure.
  site.play = async (query, options, body) => {
    const game = await site.open(query, options);
    try {
      return await body(game);
    } finally {
      await game.close();
    }
  };
  return site;
}
