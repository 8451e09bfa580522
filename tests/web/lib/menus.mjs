// Where the program's menus lie, asked of the native driver: the same
// layer lays them out in the browser at the same place, so a test can
// click there. Bar items are found by clicking along the menu bar and
// reading which popup opens; a popup's row by clicking down the popup
// until the command it carries has happened.
import { mainWindow, runDriver } from './driver.mjs';

const BAR_Y = -8; // a row of the menu bar, in the main window's client coordinates
const popupsOf = (dump) => dump.windows.filter((w) => w.class === '#32768');

// The centre of the menu bar's item `index` (0 Game, 1 Setup, 2 Help) and
// the popup it opens, in screen coordinates, after the lines of `start`.
export function barItem(start, index) {
  const client = mainWindow(runDriver([...start, 'dump']).dumps[0]).client;
  const width = client[2] - client[0];
  const lines = [...start];
  for (let x = 1; x < width; x += 2) lines.push(`click ${x} ${BAR_Y}`, 'dump', 'key Escape', 'key Escape');
  const opened = runDriver(lines).dumps.map((d, i) => ({ x: 1 + 2 * i, popup: popupsOf(d)[0] }));
  const lefts = [...new Set(opened.filter((o) => o.popup).map((o) => o.popup.rect[0]))];
  const xs = opened.filter((o) => o.popup && o.popup.rect[0] === lefts[index]).map((o) => o.x);
  if (xs.length === 0) throw new Error(`no menu bar item ${index}`);
  const x = Math.floor((xs[0] + xs[xs.length - 1]) / 2);
  const popup = opened.find((o) => o.x === xs[0]).popup.rect;
  return { x: client[0] + x, y: client[1] + BAR_Y, popup, client };
}

// The centre of the row of bar item `index`'s popup whose choice makes
// `happened(dump)` true, in screen coordinates; `undo` are the lines that
// take back the choice before the next click. The row is the first run of
// clicks down the popup that made it happen.
export function popupRow(start, index, happened, undo) {
  const bar = barItem(start, index);
  const [left, top, , bottom] = bar.popup;
  const toClient = (x, y) => `${x - bar.client[0]} ${y - bar.client[1]}`;
  const lines = [...start];
  const ys = [];
  for (let y = top + 1; y < bottom; y += 1) {
    ys.push(y);
    lines.push(`click ${toClient(bar.x, bar.y)}`, `click ${toClient(left + 20, y)}`, 'dump');
    lines.push('key Escape', 'key Escape', 'key Escape', ...undo);
  }
  // An undo that does not apply (nothing to take back) is refused, and harmless.
  const dumps = runDriver(lines, { refusals: true }).dumps;
  const first = dumps.findIndex(happened);
  if (first < 0) throw new Error(`no row of popup ${index} does that`);
  let last = first;
  while (last + 1 < dumps.length && happened(dumps[last + 1])) ++last;
  const y = Math.floor((ys[first] + ys[last]) / 2);
  return { bar, row: { x: left + 20, y } };
}
