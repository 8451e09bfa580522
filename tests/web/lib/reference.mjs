// The browser's page held against the native driver: the same calendar
// (`?time=` and the driver's `time`), the clock held still on both sides,
// the same inputs, and the driver's dump and screenshot afterwards.
import assert from 'node:assert/strict';
import { canvasPixels, title } from './browser.mjs';
import { runDriver, titleOf } from './driver.mjs';
import { assertSamePixels } from './pixels.mjs';

export const TIME = 1000000000;
export const QUERY = `?time=${TIME}`;
// Closes the About box and deals anew with the calendar set: the deal at
// start comes before the driver's `time` is taken.
export const NEW_GAME = ['key Enter', 'menu 101'];
export const NEW_GAME_KEYS = ['Enter', 'Alt+g', 'n'];

// The driver's dump and desktop after `lines` (the calendar set first).
export function reference(lines, options) {
  const run = runDriver([`time ${TIME}`, ...lines, 'dump', 'shot desktop.png'], options);
  return { dump: run.dumps.at(-1), shot: run.shots['desktop.png'], dumps: run.dumps };
}

// The page shows what the driver shows after `lines`: every pixel and the title.
export async function assertLikeDriver(page, lines, what, options) {
  const { dump, shot } = reference(lines, options);
  assertSamePixels(await canvasPixels(page), shot, what);
  assert.equal(await title(page), titleOf(dump), `${what}: the title`);
  return dump;
}
