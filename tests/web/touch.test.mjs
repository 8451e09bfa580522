// Touch as phones do it: one finger is the mouse, a second one ends the
// first one's press without a click (and is the browser's, for its pinch
// zoom), and the page lets the browser zoom.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { layout, pageAt, press, programPixels, settle, title } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { runDriver, tileCentre } = await import('./lib/driver.mjs');
const { assertSamePixels } = await import('./lib/pixels.mjs');
const { assertLikeDriverAt, assertTopWindowWhole, controlOf, desktopAt, factorOf } =
  await import('./lib/screen.mjs');

const site = useSite();
const phone = { holdClock: true, width: 390, height: 844, dpr: 3, touch: true };

// Fingers put down one after the other at program points `points`, then
// all lifted together, as the browser's touch events.
async function fingers(page, factor, points) {
  const at = [];
  for (const p of points) at.push(await pageAt(page, p, factor));
  const client = await page.createCDPSession();
  try {
    for (let n = 1; n <= at.length; ++n) {
      await client.send('Input.dispatchTouchEvent', {
        type: 'touchStart', touchPoints: at.slice(0, n).map(({ x, y }, id) => ({ x, y, id })),
      });
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await client.detach();
  }
  // Lifted, the fingers may have given the program nothing to do: a move of
  // the mouse, which changes nothing on the screen, is what it is woken by.
  await page.mouse.move(0, 0);
  await settle(page);
}

// The driver's dump on the page's desktop after `lines`.
async function dumpAt(page, lines) {
  const desktop = desktopAt((await layout(page)).backing, await factorOf(page));
  return runDriver(['time 1000000000', ...lines, 'dump'], { desktop }).dumps[0];
}

test('a second finger on the About box ends the first one\'s press on OK without a click', async () => {
  await site.play(CALENDAR, phone, async ({ page }) => {
    const about = await assertTopWindowWhole(page, [], 'the About box');
    const ok = controlOf(about, 1);
    const before = await programPixels(page, about.factor);
    await fingers(page, about.factor, [ok, { x: ok.x + 40, y: ok.y - 60 }]);
    assertSamePixels(await programPixels(page, about.factor), before, 'the About box after two fingers');
    await fingers(page, about.factor, [ok]);
    assert.equal(await title(page), 'Zandorix 2.1', 'one finger on OK closed the About box');
  });
});

test('of two fingers on two tiles, only the first one\'s turns', async () => {
  await site.play(CALENDAR, phone, async ({ page }) => {
    // A new deal, from the calendar that the page and the driver share.
    const dealt = ['key Enter', 'key Alt+G', 'key n'];
    await press(page, 'Enter', 'Alt+g', 'n');
    const factor = await factorOf(page);
    const board = await dumpAt(page, dealt);
    await fingers(page, factor, [tileCentre(board, 0), tileCentre(board, 5)]);
    await assertLikeDriverAt(page, factor, ['time 1000000000', ...dealt, 'tile 0'], 'the first tile turned');
  });
});

test('the browser may zoom the page: no viewport that forbids it, and the canvas lets two fingers pinch', async () => {
  await site.play(CALENDAR, phone, async ({ page }) => {
    const { viewport, canvas, body } = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name=viewport]').content,
      canvas: getComputedStyle(document.getElementById('desktop')).touchAction,
      body: getComputedStyle(document.body).touchAction,
    }));
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, 'the viewport meta');
    assert.equal(canvas, 'pinch-zoom', 'the canvas');
    assert.equal(body, 'pinch-zoom', 'the page around it');
  });
});
