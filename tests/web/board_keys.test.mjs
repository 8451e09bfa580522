// The board by the keyboard in the browser: the arrow keys show and move the
// cursor, Space turns the tile under it, Tab gives the keys to Pause/Go,
// each step the driver's pixels after the same keys.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { press } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY } = await import('./lib/reference.mjs');

const site = useSite();

test('the keys move the cursor, turn a tile and press Pause, as in the driver', async () => {
  // Game / New by its keys, so that both deal with the calendar set.
  const steps = [
    { what: 'the cursor shown on the first tile', keys: ['Enter', 'Alt+g', 'n', 'ArrowRight'],
      lines: ['key Enter', 'key Alt+G', 'key n', 'key Right'] },
    { what: 'the tile under the cursor turned by Space', keys: ['ArrowDown', 'ArrowRight', 'Space'],
      lines: ['key Down', 'key Right', 'key Space'] },
    { what: 'Tab and Space on Pause/Go', keys: ['Tab', 'Space'], lines: ['key Tab', 'key Space'] },
    { what: 'Tab back to the board, End and Enter', keys: ['Tab', 'End', 'Enter'],
      lines: ['key Tab', 'key End', 'key Enter'] },
  ];
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    let lines = [];
    for (const { what, keys, lines: more } of steps) {
      await press(page, ...keys);
      lines = [...lines, ...more];
      await assertLikeDriver(page, lines, what);
    }
  });
});
