// The browser's page held against the native driver: the same calendar
// (`?time=` and the driver's `time`), the clock held still on both sides,
// the same inputs, and the driver's dump and screenshot afterwards.
import assert from 'node:assert/strict';
import { canvasPixels, clickAt, title } from './browser.mjs';
import { controlCentre, runDriver, titleOf } from './driver.mjs';
import { popupRow } from './menus.mjs';
import { assertSamePixels } from './pixels.mjs';

const TIME = 1000000000;
// The calendar alone; QUERY adds the factor 1, at which the page's desktop
// is its viewport, as the driver's is 1024 x 768 for a page of that size.
export const CALENDAR = `?time=${TIME}`;
export const QUERY = `${CALENDAR}&scale=1`;
// Closes the About box with its OK button and deals anew with Game / New,
// with the calendar set: the driver's deal at start comes before its
// `time` is taken. The page does the same with the mouse.
export const NEW_GAME = ['press 1', 'menu 101'];
const GS_NEW = 5;

export async function newGame(page) {
  await clickControl(page, [], 1);
  // The row of Game's popup that deals anew: a game in play becomes a new one.
  const { bar, row } = popupRow(['press 1', 'tile 0'], 0, (d) => d.Game_State === GS_NEW, ['tile 0']);
  await clickAt(page, bar);
  await clickAt(page, row);
}

// The driver's dump, desktop and high-score file after `lines` (the
// calendar set first); `options.scores` plants a file before the start.
export function reference(lines, options) {
  const run = runDriver([`time ${TIME}`, ...lines, 'dump', 'shot desktop.png'], options);
  return { dump: run.dumps.at(-1), shot: run.shots['desktop.png'], scores: run.scores };
}

// The page shows what the driver shows after `lines`: every pixel and the
// title. Gives the driver's dump and high-score file.
export async function assertLikeDriver(page, lines, what, options) {
  const { dump, shot, scores } = reference(lines, options);
  assertSamePixels(await canvasPixels(page), shot, what);
  assert.equal(await title(page), titleOf(dump), `${what}: the title`);
  return { dump, scores };
}

// Chooses with the mouse the row of bar item `index` whose choice makes
// `happened(dump)` true (see popupRow), on the main window at start.
export async function chooseFromMenu(page, index, happened, undo) {
  const { bar, row } = popupRow(['press 1'], index, happened, undo);
  await clickAt(page, bar);
  await clickAt(page, row);
}

// A click on control `id` of the topmost window the driver has after `lines`.
export async function clickControl(page, lines, id) {
  await clickAt(page, controlCentre(reference(lines).dump, id));
}

export const isTable = (d) => d.windows[0].text.startsWith('Zandorix High Scores');

// Closes the About box with its OK button and opens Game / High Scores
// with the mouse; the driver's lines for the same are TABLE.
export const TABLE = ['press 1', 'menu 130'];
export async function openTable(page) {
  await clickControl(page, [], 1);
  await chooseFromMenu(page, 0, isTable, ['press 1']);
}
