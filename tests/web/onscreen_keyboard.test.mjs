// An on-screen keyboard over the foot of a phone's page: while it covers
// part of the page and a text field has the focus, the window holding the
// field shows whole in the part that is seen, at a lower factor only where
// it would not fit there, every program pixel a whole square of the screen
// and the backing store the driver's picture; once the keyboard has gone,
// the canvas is back in place.
//
// Headless Chromium shows no on-screen keyboard, and neither CDP's
// Emulation.setVisibleSize (no effect there) nor a smaller height in
// Emulation.setDeviceMetricsOverride (which shrinks the layout viewport as
// well, as a keyboard that resizes the content does) leaves the visual
// viewport alone shorter. So the test gives the page's real visualViewport
// the height and offset that a phone's keyboard leaves and dispatches the
// viewport's own resize event, as the browser does when a keyboard comes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, pageAt, press, programPixels, settle } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { runDriver, tileCentre } = await import('./lib/driver.mjs');
const { decodePng } = await import('./lib/png.mjs');
const { controlOf, crop, desktopAt, factorOf, locate } = await import('./lib/screen.mjs');

const site = useSite();

// A board of one pair, won at once: its two tiles make a high score.
const SIZED = ['key Enter', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2', 'key Enter'];
const WON = [...SIZED, 'tile 0', 'tile 1', 'key Enter'];

// A keyboard `covered` CSS pixels high at the foot of the screen, with the
// visual viewport scrolled down by `offset` (as Safari scrolls it); none
// when `covered` is 0.
const keyboard = (page, covered, offset = 0) => page.evaluate(({ covered, offset }) => {
  const view = window.visualViewport;
  delete view.height;
  delete view.offsetTop;
  if (covered) {
    const height = view.height - covered;
    Object.defineProperty(view, 'height', { configurable: true, get: () => height });
    Object.defineProperty(view, 'offsetTop', { configurable: true, get: () => offset });
  }
  view.dispatchEvent(new Event('resize'));
}, { covered, offset });

// The canvas's place, the visual viewport's rows and the ratio, in CSS pixels.
const view = (page) => page.evaluate(() => {
  const box = document.getElementById('desktop').getBoundingClientRect();
  return { top: box.top, left: box.left, seen: [visualViewport.offsetTop, visualViewport.offsetTop + visualViewport.height],
           ratio: devicePixelRatio };
});

// The screen's device pixels, as the browser shows them.
const screenPixels = async (page) => decodePng(await page.screenshot({ type: 'png' }));

// The rows [from, to) of a picture.
const rows = (picture, from, to) =>
  picture.data.subarray(from * picture.width * 4, to * picture.width * 4);

// The page, upright or sideways, at the name dialog of a high score, its
// name field focused: the driver's dump of it on the page's desktop.
async function atNameDialog(page, phone) {
  await press(page, 'Enter', 'Alt+s', 'c', '1', 'Tab', '2', 'Enter');
  const board = runDriver([`time 1000000000`, ...SIZED, 'dump'],
    { desktop: await desktopOf(page) }).dumps.at(-1);
  for (const tile of [0, 1])
    await clickAt(page, tileCentre(board, tile), { factor: await factorOf(page), touch: true });
  await press(page, 'Enter');
  assert.equal(await page.evaluate(() => document.getElementById('keyboard').inputMode), 'text',
    `${phone}: the name field has the focus`);
}

const desktopOf = async (page) => desktopAt(await page.evaluate(() => {
  const canvas = document.getElementById('desktop');
  return [canvas.width, canvas.height];
}), await factorOf(page));

// The topmost window of the driver's picture after `lines` on the page's
// desktop (the name dialog) shows whole on the canvas, every program pixel
// a whole square, and whole within the seen rows of the screen, each screen
// pixel there the backing store's, moved by whole device pixels. Gives
// where the canvas has it, as assertTopWindowWhole does.
async function assertDialogSeen(page, lines, what) {
  const factor = await factorOf(page);
  const picture = await programPixels(page, factor);
  assert.equal(picture.mixed, null, `${what}: a square not whole at ${picture.mixed}`);
  const run = runDriver(['time 1000000000', ...lines, 'dump', 'shot desktop.png'],
    { desktop: await desktopOf(page) });
  const dump = run.dumps.at(-1);
  const [l, t, r, b] = dump.windows[0].rect;
  const at = locate(picture, crop(run.shots['desktop.png'], [l, t, r - l, b - t]));
  assert.ok(at, `${what}: "${dump.windows[0].text}" is not whole on the canvas`);
  const { top, left, seen, ratio } = await view(page);
  const rowsOf = [at[1] * factor, (at[1] + b - t) * factor];
  const [cssTop, cssBottom] = rowsOf.map((row) => top + row / ratio);
  assert.ok(cssTop >= seen[0] - 1e-6 && cssBottom <= seen[1] + 1e-6,
    `${what}: "${dump.windows[0].text}" from ${cssTop} to ${cssBottom} CSS px, the rows seen ${seen}`);
  assert.equal(left, 0, `${what}: the canvas moves up or down only`);
  const shift = -top * ratio;
  assert.ok(Math.abs(shift - Math.round(shift)) < 0.01, `${what}: the canvas moved ${shift} device pixels`);
  const screen = await screenPixels(page);
  const store = await page.evaluate(([from, to]) => {
    const canvas = document.getElementById('desktop');
    const bytes = canvas.getContext('2d').getImageData(0, from, canvas.width, to - from).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, rowsOf);
  assert.ok(rows(screen, rowsOf[0] - Math.round(shift), rowsOf[1] - Math.round(shift))
    .equals(Buffer.from(store, 'base64')),
  `${what}: the screen shows the dialog's rows of the backing store, moved ${shift} device pixels`);
  return { dump, factor, at, offset: { x: at[0] - l, y: at[1] - t } };
}

const phones = [
  // A phone's keyboard with its row of suggestions.
  { phone: 'a phone upright', width: 390, height: 844, covered: 336 },
  // Safari scrolls the visual viewport as well.
  { phone: 'a phone upright, its view scrolled', width: 390, height: 844, covered: 300, offset: 60 },
  // The keyboard leaves less than half the screen, too little for the
  // dialog at the board's factor.
  { phone: 'a phone sideways', width: 844, height: 390, covered: 210, lowered: true },
];

for (const { phone, width, height, covered, offset, lowered } of phones) {
  test(`on ${phone}, the name dialog shows above the on-screen keyboard, and back in place once it goes`,
    async () => {
      await site.play(CALENDAR, { holdClock: true, width, height, dpr: 3, touch: true },
        async ({ page }) => {
          await atNameDialog(page, phone);
          const home = await assertDialogSeen(page, WON, `${phone}, no keyboard`);
          await keyboard(page, covered, offset);
          // The player types, as they would once the keyboard is up.
          await press(page, 'Z');
          const up = await assertDialogSeen(page, [...WON, 'type Z'], `${phone}, keyboard up`);
          assert.equal(up.factor < home.factor, !!lowered,
            `${phone}: the factor ${home.factor} became ${up.factor}`);
          assert.deepEqual(up.at, home.at, `${phone}: the program keeps its window where it was`);
          // A tap on the quote field, where the page shows it, reaches it.
          await clickAt(page, controlOf(up, 851), { factor: up.factor, touch: true });
          await press(page, 'Q');
          const typed = [...WON, 'type Z', 'press 851', 'type Q'];
          await assertDialogSeen(page, typed, `${phone}, the quote typed`);
          await keyboard(page, 0);
          await press(page, 'Backspace');
          const back = await assertDialogSeen(page, [...typed, 'key Backspace'], `${phone}, keyboard gone`);
          assert.equal(back.factor, home.factor, `${phone}: the factor once the keyboard has gone`);
          assert.deepEqual(back.at, home.at, `${phone}: the dialog back where it was`);
          assert.equal((await view(page)).top, 0, `${phone}: the canvas back in place`);
        });
    });
}

test('a keyboard left up once no field has the focus moves nothing', async () => {
  await site.play(CALENDAR, { holdClock: true, width: 390, height: 844, dpr: 3, touch: true },
    async ({ page }) => {
      await atNameDialog(page, 'a phone');
      await keyboard(page, 336);
      await press(page, 'Z');
      assert.notEqual((await view(page)).top, 0, 'the canvas moved for the name field');
      await press(page, 'Enter');
      assert.equal((await view(page)).top, 0, 'the canvas back in place with the table shown');
    });
});

// The canvas stays put while the player drags the dialog: moving it with
// the window would move the finger's place on the desktop with it.
test('a dialog dragged above the on-screen keyboard follows the finger, and the canvas stays', async () => {
  await site.play(CALENDAR, { holdClock: true, width: 390, height: 844, dpr: 3, touch: true },
    async ({ page }) => {
      await atNameDialog(page, 'a phone');
      await keyboard(page, 336);
      await press(page, 'Z');
      const lines = [...WON, 'type Z'];
      const before = await assertDialogSeen(page, lines, 'keyboard up');
      const { top } = await view(page);
      const [l, t, r] = before.dump.windows[0].rect;
      const caption = { x: before.at[0] + ((r - l) >> 1), y: before.at[1] + 6 };
      const from = await pageAt(page, caption, before.factor);
      // 12 program pixels up, in four steps of 3 (CSS pixels at the ratio 3).
      const step = 3 * before.factor / 3;
      await page.touchscreen.touchStart(from.x, from.y);
      await settle(page);
      for (let i = 1; i <= 4; ++i) {
        await page.touchscreen.touchMove(from.x, from.y - i * step);
        await settle(page);
      }
      await page.touchscreen.touchEnd();
      await settle(page);
      const after = await assertDialogSeen(page, lines, 'dragged');
      assert.deepEqual(after.at, [before.at[0], before.at[1] - 12], 'the dialog moved as the finger did');
      assert.equal((await view(page)).top, top, 'the canvas where it was');
    });
});
