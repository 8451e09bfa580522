// Every window fits: on phones, tablets and laptops each window the game
// opens (the About box, the high-score table and its message box, Setup's
// dialogs, the box of a won game, the name entry, Help) shows whole on the
// canvas, every pixel the program's, at a whole factor. The page lowers the
// factor while a window that would not fit shows, and raises it again once
// it has gone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press, settle, title, typeText } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { tileCentre } = await import('./lib/driver.mjs');
const { assertTopWindowWhole, clickControlOf } = await import('./lib/screen.mjs');

const site = useSite();

const screens = [
  [360, 640, 2], [390, 844, 3], [844, 390, 3], [820, 1180, 2], [1366, 768, 1], [2560, 1440, 2],
  [412, 915, 2.625], [1366, 768, 1.25],
];

for (const [width, height, dpr] of screens) {
  test(`at ${width} x ${height} at ${dpr} every window the game opens shows whole`, async () => {
    await site.play(CALENDAR, { holdClock: true, width, height, dpr, touch: dpr > 1 }, async ({ page }) => {
      let lines = [];
      const step = async (what, more, act) => {
        if (act) await act();
        lines = [...lines, ...more];
        return assertTopWindowWhole(page, lines, what);
      };
      await step('the About box', []);
      const table = await step('the high-score table', ['key Enter', 'key Alt+G', 'key h'],
        () => press(page, 'Enter', 'Alt+g', 'h'));
      const clear = await step('the message box of Clear Scores', ['press 800'],
        () => clickControlOf(page, table, 800));
      await step('the table, Clear Scores answered No', ['press 7'], () => clickControlOf(page, clear, 7));
      await step('the Custom Size dialog', ['key Enter', 'key Alt+S', 'key c'],
        () => press(page, 'Enter', 'Alt+s', 'c'));
      const board = await step('a board of two tiles', ['type 1', 'key Tab', 'type 2', 'key Enter'], async () => {
        await typeText(page, '1');
        await press(page, 'Tab');
        await typeText(page, '2');
        await press(page, 'Enter');
      });
      await step('the box of a won game', ['tile 0', 'tile 1'], async () => {
        for (const n of [0, 1]) await clickAt(page, tileCentre(board.dump, n), { factor: board.factor, touch: dpr > 1 });
      });
      await step('the name entry', ['key Enter'], () => press(page, 'Enter'));
      await step('the table with the new score', ['key Enter'], () => press(page, 'Enter'));
      await step('the Display Time dialog', ['key Enter', 'key Alt+S', 'key d'],
        () => press(page, 'Enter', 'Alt+s', 'd'));
      await step('the help window', ['key Escape', 'key Alt+H', 'key i'], () => press(page, 'Escape', 'Alt+h', 'i'));
    });
  });
}

test('a dialog that a phone turned upright leaves partly off the desktop is moved onto it', async () => {
  const screen = { holdClock: true, width: 844, height: 390, dpr: 3, touch: true };
  await site.play(CALENDAR, screen, async ({ page }) => {
    await press(page, 'Enter', 'Alt+s', 'c');
    const lines = ['key Enter', 'key Alt+S', 'key c'];
    const sideways = await assertTopWindowWhole(page, lines, 'Custom Size, sideways');
    const before = await page.evaluate(() => window.zandorixIdle);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.waitForFunction((n) => window.zandorixIdle > n, {}, before);
    await settle(page);
    const upright = await assertTopWindowWhole(page, lines, 'Custom Size, upright');
    // Where it was, its 307 pixels would have ended past the desktop's 390.
    const left = (found) => found.dump.windows[0].rect[0] + found.offset.x;
    assert.ok(left(upright) < left(sideways), `at ${left(upright)}, from ${left(sideways)}`);
    await clickControlOf(page, upright, 2);
    assert.equal(await title(page), 'Zandorix 2.1', 'Cancel, where the dialog now is, closed it');
  });
});
