// The page's pixels are the driver's: a fixed script played at 1024 x 768
// and factor 1 (the main window after clicks, the table, a message box, a
// dialog, the help window), the same picture enlarged at ?scale=2 and 3
// with every program pixel a uniform square, and a desktop that
// fills the viewport of a phone and of a large screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, layout, programPixels, title } = await import('./lib/browser.mjs');
const { assertLikeDriver, CALENDAR, chooseFromMenu, clickControl, isTable, NEW_GAME, newGame, QUERY, reference } =
  await import('./lib/reference.mjs');
const { tileCentre, titleOf } = await import('./lib/driver.mjs');
const { assertSamePixels } = await import('./lib/pixels.mjs');

const site = useSite();

test('a fixed script gives the driver\'s pixels at every step', async () => {
  const dealt = reference(NEW_GAME).dump;
  const other = dealt.tiles.findIndex(([icon]) => icon !== dealt.tiles[0][0]);
  const isDisplayTime = (d) => d.windows[0].controls.some((c) => c.id === 701);
  // Help / Index: the help window on top with the contents. Another row's
  // click on the main window's menu bar brings the main window back up.
  const isHelp = (d) => d.windows[0].class === 'ZandorixHelp' && d.windows[0].text.endsWith('Contents');
  const steps = [
    { what: 'the main window after a miss', lines: [...NEW_GAME, 'tile 0', `tile ${other}`],
      act: async (page) => {
        await newGame(page);
        await clickAt(page, tileCentre(dealt, 0));
        await clickAt(page, tileCentre(dealt, other));
      } },
    { what: 'the high-score table', lines: ['menu 130'],
      act: (page) => chooseFromMenu(page, 0, isTable, ['press 1']) },
    { what: 'the message box of Clear Scores', lines: ['press 800'],
      act: (page, before) => clickControl(page, before, 800) },
    { what: 'the table again, its message box answered No', lines: ['press 7'],
      act: (page, before) => clickControl(page, before, 7) },
    { what: 'the Display Time dialog', lines: ['press 1', 'menu 111'],
      act: async (page, before) => {
        await clickControl(page, before, 1);
        await chooseFromMenu(page, 1, isDisplayTime, ['press 2']);
      } },
    { what: 'the help window, read from the help file', lines: ['press 2', 'menu 115'],
      act: async (page, before) => {
        await clickControl(page, before, 2);
        await chooseFromMenu(page, 2, isHelp, []);
      } },
  ];
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    let lines = [];
    for (const step of steps) {
      await step.act(page, lines);
      lines = [...lines, ...step.lines];
      await assertLikeDriver(page, lines, step.what);
    }
  });
});

const enlargements = [
  { how: '?scale=2 at devicePixelRatio 2', query: `${CALENDAR}&scale=2`, width: 1024, height: 768, dpr: 2, factor: 2 },
  { how: '?scale=3', query: `${CALENDAR}&scale=3`, width: 3072, height: 2304, dpr: 1, factor: 3 },
];

for (const { how, query, width, height, dpr, factor } of enlargements) {
  test(`at ${how} every program pixel is a uniform square of the driver's picture`, async () => {
    const { shot } = reference([]);
    await site.play(query, { holdClock: true, width, height, dpr }, async ({ page }) => {
      const { backing, box } = await layout(page);
      assert.deepEqual(backing, [width * dpr, height * dpr], 'the backing store in device pixels');
      assert.deepEqual(box, [0, 0, width, height], 'the canvas in CSS pixels');
      const picture = await programPixels(page, factor);
      assert.equal(picture.mixed, null, `the square of program pixel ${picture.mixed}`);
      assertSamePixels(picture, shot, `the About box at ${how}`);
    });
  });
}

for (const [width, height] of [[360, 640], [1920, 1080]]) {
  test(`the desktop fills a ${width} x ${height} viewport`, async () => {
    const { dump, shot } = reference([]);
    const desktop = shot.data.readUInt32BE(0);
    await site.play(QUERY, { width, height }, async ({ page }) => {
      const { backing, box, scroll } = await layout(page);
      assert.deepEqual(backing, [width, height], 'the backing store');
      assert.deepEqual(box, [0, 0, width, height], 'the canvas in the page');
      assert.deepEqual(scroll, [0, 0], 'what scrolls past the viewport');
      const picture = await programPixels(page, 1);
      const corners = [[0, 0], [width - 1, 0], [0, height - 1], [width - 1, height - 1]];
      for (const [x, y] of corners)
        assert.equal(picture.data.readUInt32BE((y * width + x) * 4), desktop, `the desktop at ${x}, ${y}`);
      assert.equal(await title(page), titleOf(dump), 'the About box is up');
    });
  });
}
