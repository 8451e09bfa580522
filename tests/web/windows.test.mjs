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
const { clickAt, press, typeText } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { controlCentre, runDriver, tileCentre } = await import('./lib/driver.mjs');
const { assertWholeSquares, crop, factorOf, locate } = await import('./lib/screen.mjs');

const site = useSite();

const screens = [
  [360, 640, 2], [390, 844, 3], [844, 390, 3], [820, 1180, 2], [1366, 768, 1], [2560, 1440, 2],
  [412, 915, 2.625], [1366, 768, 1.25],
];

// The topmost window shows whole on the page, as the driver draws it on the
// page's desktop after `lines`. Gives the driver's dump and where the
// window is on the page against where the driver has it.
async function assertTopWindowWhole(page, lines, what) {
  const factor = await factorOf(page);
  const { picture, desktop } = await assertWholeSquares(page, factor, what);
  const run = runDriver(['time 1000000000', ...lines, 'dump', 'shot desktop.png'], { desktop });
  const dump = run.dumps.at(-1);
  const [l, t, r, b] = dump.windows[0].rect;
  const at = locate(picture, crop(run.shots['desktop.png'], [l, t, r - l, b - t]));
  assert.ok(at, `${what}: "${dump.windows[0].text}" (${r - l} x ${b - t}) is not whole on a desktop of ` +
                `${desktop} at factor ${factor}`);
  return { dump, factor, offset: { x: at[0] - l, y: at[1] - t } };
}

// A click on control `id` of the topmost window, which shows on the page
// at `offset` from where the driver has it.
async function clickControlOf(page, { dump, factor, offset }, id) {
  const c = controlCentre(dump, id);
  await clickAt(page, { x: c.x + offset.x, y: c.y + offset.y }, { factor });
}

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
