// Playing: clicks and taps turn tiles, and a board size chosen from the
// menu, with the mouse or with Alt and a letter, gives the main window that
// board. Each step is held against the driver after the same inputs.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press } = await import('./lib/browser.mjs');
const { assertLikeDriver, chooseFromMenu, clickControl, NEW_GAME, newGame, QUERY, reference } =
  await import('./lib/reference.mjs');
const { tileCentre } = await import('./lib/driver.mjs');

const site = useSite();
const dealt = reference(NEW_GAME).dump;

// Two tiles of different pictures and a third, on the same deal as the driver's.
const [first, second] = [0, dealt.tiles.findIndex(([icon]) => icon !== dealt.tiles[0][0])];

for (const touch of [false, true]) {
  const how = touch ? 'taps (touch emulated)' : 'clicks';
  test(`${how} turn tiles: one, then a miss`, async () => {
    await site.play(QUERY, { holdClock: true, touch }, async ({ page }) => {
      await newGame(page);
      await assertLikeDriver(page, NEW_GAME, 'the new board');
      await clickAt(page, tileCentre(dealt, first), { touch });
      await assertLikeDriver(page, [...NEW_GAME, `tile ${first}`], `after the ${how} on tile ${first}`);
      await clickAt(page, tileCentre(dealt, second), { touch });
      await assertLikeDriver(page, [...NEW_GAME, `tile ${first}`, `tile ${second}`],
        `after the ${how} on tile ${second}`);
    });
  });
}

const is3x5 = (dump) => dump.Puzzle_X === 3 && dump.Puzzle_Y === 5;
const sizes = [
  {
    how: 'the mouse: Setup, then 3x5',
    act: async (page) => {
      await clickControl(page, [], 1);
      await chooseFromMenu(page, 1, is3x5, ['menu 106']);
    },
    lines: ['press 1', 'menu 105'],
  },
  {
    how: 'the keys Alt+S, then 6',
    act: (page) => press(page, 'Enter', 'Alt+s', '6'),
    lines: ['key Enter', 'key Alt+S', 'key 6'],
  },
];

for (const { how, act, lines } of sizes) {
  test(`a board size chosen with ${how} gives the main window its size`, async () => {
    await site.play(QUERY, { holdClock: true }, async ({ page }) => {
      await act(page);
      const { dump } = await assertLikeDriver(page, lines, `after ${how}`);
      // The driver took the same inputs as a size change, not as nothing.
      if (dump.Puzzle_X === dealt.Puzzle_X && dump.Puzzle_Y === dealt.Puzzle_Y)
        throw new Error(`the driver's board is still ${dump.Puzzle_X} x ${dump.Puzzle_Y}`);
    });
  });
}
