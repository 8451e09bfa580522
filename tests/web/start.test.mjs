// The start of a visit: the About box is the first thing on the canvas,
// and Enter or a click on its OK button closes it.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY, reference } = await import('./lib/reference.mjs');
const { controlCentre } = await import('./lib/driver.mjs');

const site = useSite();

test('the About box is the first thing on the canvas, over the desktop as the driver shows it', async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await assertLikeDriver(page, [], 'at the first idle');
  });
});

const closings = [
  { how: 'Enter', act: (page) => press(page, 'Enter'), lines: ['key Enter'] },
  { how: 'a click on OK', act: (page, ok) => clickAt(page, ok), lines: ['press 1'] },
];

for (const { how, act, lines } of closings) {
  test(`${how} closes the About box`, async () => {
    const ok = controlCentre(reference([]).dump, 1);
    await site.play(QUERY, { holdClock: true }, async ({ page }) => {
      await act(page, ok);
      await assertLikeDriver(page, lines, `after ${how}`);
    });
  });
}
