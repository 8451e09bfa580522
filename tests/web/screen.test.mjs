// The factor fills the screen: the largest whole factor at which the main
// window, with the desktop's margin before it, fits the viewport in device
// pixels, on phones, tablets and laptops (at fractional ratios too), each
// program pixel a whole square of device pixels; chosen anew at a rotation.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { press, settle } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { assertLikeDriverAt } = await import('./lib/screen.mjs');

const site = useSite();

// The main window of the default board is 208 x 271, placed 16 pixels from
// the desktop's corner: 224 x 287 program pixels.
const screens = [
  { name: 'a small phone', width: 360, height: 640, dpr: 2, factor: 3 },
  { name: 'a phone', width: 390, height: 844, dpr: 3, factor: 5 },
  { name: 'a phone held sideways', width: 844, height: 390, dpr: 3, factor: 4 },
  { name: 'a tablet', width: 820, height: 1180, dpr: 2, factor: 7 },
  { name: 'a laptop', width: 1366, height: 768, dpr: 1, factor: 2 },
  { name: 'a large screen', width: 2560, height: 1440, dpr: 2, factor: 8 },
  { name: 'an Android phone at 2.625', width: 412, height: 915, dpr: 2.625, factor: 4 },
  { name: 'a laptop at 1.25', width: 1366, height: 768, dpr: 1.25, factor: 3 },
  // 150 % zoom on a screen of ratio 1 is a ratio of 1.5 to the page.
  { name: '150 % zoom on a 1920 x 1080 screen', width: 1280, height: 720, dpr: 1.5, factor: 3 },
];

for (const { name, width, height, dpr, factor } of screens) {
  test(`on ${name} (${width} x ${height} at ${dpr}) the board is at factor ${factor}`, async () => {
    await site.play(CALENDAR, { holdClock: true, width, height, dpr, touch: dpr > 1 },
      async ({ page }) => {
        await press(page, 'Enter');
        await assertLikeDriverAt(page, factor, ['key Enter'], name);
      });
  });
}

test('a phone turned sideways and back chooses the factor anew', async () => {
  await site.play(CALENDAR, { holdClock: true, width: 390, height: 844, dpr: 3, touch: true },
    async ({ page }) => {
      await press(page, 'Enter');
      await assertLikeDriverAt(page, 5, ['key Enter'], 'upright');
      for (const [what, width, height, factor] of [['sideways', 844, 390, 4], ['upright again', 390, 844, 5]]) {
        const before = await page.evaluate(() => window.zandorixIdle);
        await page.setViewport({ width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
        await page.waitForFunction((n) => window.zandorixIdle > n, {}, before);
        await settle(page);
        await assertLikeDriverAt(page, factor, ['key Enter'], what);
      }
    });
});

test('a browser without ResizeObserver gets the same desktop from its ratio', async () => {
  const before = (page) => page.evaluateOnNewDocument('delete window.ResizeObserver;');
  await site.play(CALENDAR, { holdClock: true, width: 390, height: 844, dpr: 3, touch: true, before },
    async ({ page }) => {
      await press(page, 'Enter');
      await assertLikeDriverAt(page, 5, ['key Enter'], 'without ResizeObserver');
    });
});
