// The help file is not needed to play: the page starts while it downloads,
// and when it does not come (a 404, a 500, a dropped connection, or one that
// is late) the game starts all the same, and Help says that it cannot run,
// as the desktop program does without its help file.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { paths, skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { launchBrowser, openGame, press } = await import('./lib/browser.mjs');
const { startServer } = await import('./lib/server.mjs');
const { startProxy } = await import('./lib/proxy.mjs');
const { assertLikeDriver, QUERY } = await import('./lib/reference.mjs');

let server, browser, alone;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  // The driver alone in a folder of its own: no help file beside it.
  alone = mkdtempSync(join(tmpdir(), 'zandorix-nohelp-'));
  copyFileSync(paths.headless, join(alone, 'zandorix-headless'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  if (alone) rmSync(alone, { recursive: true, force: true });
});

// Help / Index, with the keyboard, after the About box is closed.
const HELP = ['press 1', 'menu 115'];
const openHelp = (page) => press(page, 'Enter', 'Alt+h', 'i');

for (const fault of ['missing', 'failing', 'dropped', 'held']) {
  test(`a help file that is ${fault}: the game starts, and Help says it cannot run`, async () => {
    const proxy = await startProxy(server.url, '/zandorix.hlp', fault);
    const game = await openGame(browser, new URL(QUERY, proxy.url).href, { holdClock: true });
    try {
      await assertLikeDriver(game.page, [], 'the About box');
      if (fault === 'held') assert.ok(proxy.held() > 0, 'the help file is still on its way');
      await openHelp(game.page);
      await assertLikeDriver(game.page, HELP, 'Help without its file',
        { program: join(alone, 'zandorix-headless') });
    } finally {
      await game.close();
      proxy.release();
      await proxy.close();
    }
  });
}

test('with its help file served, Help shows it', async () => {
  const game = await openGame(browser, new URL(QUERY, server.url).href, { holdClock: true });
  try {
    await game.page.waitForNetworkIdle();
    await openHelp(game.page);
    await assertLikeDriver(game.page, HELP, 'the help window');
  } finally {
    await game.close();
  }
});
