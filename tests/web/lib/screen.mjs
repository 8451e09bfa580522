// The canvas as the screen shows it: its size in device pixels as the
// browser measures it (a ResizeObserver of the test's own), and the page's
// picture read back at a factor and held against the driver's at the same
// desktop.
import assert from 'node:assert/strict';
import { clickAt, layout, programPixels } from './browser.mjs';
import { controlCentre, runDriver } from './driver.mjs';
import { assertSamePixels } from './pixels.mjs';

// The canvas's content box in device pixels, as the browser reports it
// (where the page has no ResizeObserver, its CSS size at the ratio).
export const devicePixels = (page) => page.evaluate(() => new Promise((resolve) => {
  if (!window.ResizeObserver) {
    resolve([innerWidth, innerHeight].map((side) => Math.round(side * devicePixelRatio)));
    return;
  }
  const observer = new ResizeObserver((entries) => {
    observer.disconnect();
    const [box] = entries[0].devicePixelContentBoxSize;
    resolve([box.inlineSize, box.blockSize]);
  });
  observer.observe(document.getElementById('desktop'), { box: 'device-pixel-content-box' });
}));

// The desktop that a backing store of `backing` device pixels leaves at `factor`.
export const desktopAt = ([width, height], factor) =>
  [Math.floor(width / factor), Math.floor(height / factor)];

// The canvas fills the viewport, its backing store is its size in device
// pixels, and at `factor` every program pixel is a uniform square: the
// picture it shows, which is returned with the desktop it makes.
export async function assertWholeSquares(page, factor, what) {
  const { backing, box, viewport, scroll, ratio } = await layout(page);
  assert.deepEqual(backing, await devicePixels(page), `${what}: the backing store in device pixels`);
  // The canvas fills the viewport, to the device pixel the browser snaps it to.
  assert.deepEqual(box.slice(0, 2), [0, 0], `${what}: the canvas at the viewport's corner`);
  for (const i of [0, 1]) {
    assert.ok(Math.abs(backing[i] - viewport[i] * ratio) <= 1, `${what}: ${backing} device pixels at ${ratio}`);
    assert.ok(Math.abs(box[2 + i] - viewport[i]) * ratio <= 1, `${what}: the canvas ${box} in ${viewport}`);
  }
  assert.deepEqual(scroll, [0, 0], `${what}: nothing scrolls`);
  const picture = await programPixels(page, factor);
  assert.equal(picture.mixed, null, `${what}: the square of program pixel ${picture.mixed}`);
  return { picture, desktop: desktopAt(backing, factor) };
}

// The page shows at `factor` what the driver shows after `lines` on the
// same desktop (given from the start), every pixel of it.
export async function assertLikeDriverAt(page, factor, lines, what) {
  const { picture, desktop } = await assertWholeSquares(page, factor, what);
  const run = runDriver([...lines, 'shot desktop.png'], { desktop });
  assertSamePixels(picture, run.shots['desktop.png'], what);
}

// The factor the page shows the desktop at (the canvas's data-factor).
export const factorOf = (page) =>
  page.evaluate(() => Number(document.getElementById('desktop').dataset.factor));

// The part [x, y, w, h] of a picture ({ width, height, data }, RGBA).
export function crop(picture, [x, y, w, h]) {
  const data = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row)
    picture.data.copy(data, row * w * 4, ((y + row) * picture.width + x) * 4, ((y + row) * picture.width + x + w) * 4);
  return { width: w, height: h, data };
}

// Where `part` shows whole in `picture`, every pixel: its top-left corner
// [x, y], or null where it does not.
export function locate(picture, part) {
  const middle = Math.floor(part.height / 2);
  const rowOf = (img, y, x = 0, w = img.width) => img.data.subarray((y * img.width + x) * 4, (y * img.width + x + w) * 4);
  const key = rowOf(part, middle);
  for (let y = middle; y + part.height - middle <= picture.height; ++y) {
    const row = rowOf(picture, y);
    for (let at = row.indexOf(key); at >= 0; at = row.indexOf(key, at + 1)) {
      if (at % 4) continue;
      const x = at / 4, top = y - middle;
      let same = true;
      for (let r = 0; r < part.height && same; ++r)
        same = rowOf(picture, top + r, x, part.width).equals(rowOf(part, r));
      if (same) return [x, top];
    }
  }
  return null;
}

// The topmost window shows whole on the page, every pixel as the driver
// draws it on the page's desktop after `lines` (the calendar set first),
// wherever the page has it. Gives the driver's dump, the page's factor, and
// how far the page has the window from where the driver has it.
export async function assertTopWindowWhole(page, lines, what) {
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

// The page point of control `id` of the topmost window that
// assertTopWindowWhole found.
export function controlOf({ dump, offset }, id) {
  const c = controlCentre(dump, id);
  return { x: c.x + offset.x, y: c.y + offset.y };
}

// A click on that control.
export const clickControlOf = (page, found, id) => clickAt(page, controlOf(found, id), { factor: found.factor });
