// The start of a visit: the About box is the first thing on the canvas,
// and Enter or a click on its OK button closes it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY, reference } = await import('./lib/reference.mjs');
const { controlCentre } = await import('./lib/driver.mjs');

const site = useSite();

test('the About box is the first thing on the canvas, over the desktop as the driver shows it', async () => {
  const desktop = reference([]).shot.data.readUInt32LE(0);
  await site.play(QUERY, { holdClock: true, snapshots: true }, async ({ page }) => {
    await assertLikeDriver(page, [], 'at the first idle');
    // Every canvas put before then showed the desktop's colour or the
    // About box's pixels where they ended up: nothing else came first.
    const { puts, strays } = await page.evaluate((desktop) => {
      const canvas = document.getElementById('desktop');
      const now = new Uint32Array(canvas.getContext('2d')
        .getImageData(0, 0, canvas.width, canvas.height).data.buffer);
      const strays = window.zandorixTest.snapshots.map((shot) => {
        const then = new Uint32Array(shot.data.buffer);
        if (then.length !== now.length) return -1;
        return then.reduce((n, pixel, i) => n + (pixel !== desktop && pixel !== now[i]), 0);
      });
      return { puts: strays.length, strays };
    }, desktop);
    assert.ok(puts > 0, 'no put before the first idle');
    assert.deepEqual(strays, Array(puts).fill(0), 'pixels neither desktop nor About box, put by put');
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
