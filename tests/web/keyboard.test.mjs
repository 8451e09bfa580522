// The on-screen keyboard on a touch screen: the page's keyboard field asks
// for a text keyboard (inputmode "text") and has the focus while one of the
// program's edit fields has it, as the name of a high score is typed, and
// asks for none once the focus has left the fields. A tap into the dialog
// while text is wanted focuses the field anew, which is when a phone shows
// a keyboard that was put away.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press } = await import('./lib/browser.mjs');
const { QUERY, reference } = await import('./lib/reference.mjs');
const { controlCentre, tileCentre } = await import('./lib/driver.mjs');

const site = useSite();

// The keyboard field's input mode, whether it is read-only (no caret
// blinks in it), whether it has the focus, and how often it has gained it
// since watchFocus.
const keyboard = (page) => page.evaluate(() => {
  const field = document.getElementById('keyboard');
  return { inputmode: field.getAttribute('inputmode'), readOnly: field.readOnly,
           focused: document.activeElement === field, focuses: window.keyboardFocuses };
});

const watchFocus = (page) => page.evaluate(() => {
  window.keyboardFocuses = 0;
  document.getElementById('keyboard').addEventListener('focus', () => ++window.keyboardFocuses);
});

async function assertKeyboard(page, inputmode, what) {
  const now = await keyboard(page);
  assert.equal(now.inputmode, inputmode, `${what}: the input mode`);
  // A caret blinks only where text is wanted: its blinking costs the tab.
  assert.equal(now.readOnly, inputmode === 'none', `${what}: read-only`);
  assert.ok(now.focused, `${what}: the keyboard field has the focus`);
  return now;
}

test('with touch emulated, the keyboard field asks for text while an edit field has the focus', async () => {
  const sized = ['key Enter', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2', 'key Enter'];
  const board = reference(sized).dump;
  const entry = reference([...sized, 'tile 0', 'tile 1', 'key Enter']).dump;
  assert.equal(entry.windows[0].text, 'Excellent...A High Score!', "the driver's name dialog");
  await site.play(QUERY, { holdClock: true, touch: true }, async ({ page }) => {
    await watchFocus(page);
    await assertKeyboard(page, 'none', 'the About box');
    await press(page, 'Enter', 'Alt+s', 'c');
    await assertKeyboard(page, 'text', 'Custom Size, its first field focused');
    await press(page, '1', 'Tab', '2', 'Enter');
    await assertKeyboard(page, 'none', 'the board dealt');
    await clickAt(page, tileCentre(board, 0), { touch: true });
    await clickAt(page, tileCentre(board, 1), { touch: true });
    await assertKeyboard(page, 'none', 'the game won, its box shown');
    await press(page, 'Enter');
    await assertKeyboard(page, 'text', 'the name dialog, its name field focused');
    await press(page, 'Tab', 'Tab');
    await assertKeyboard(page, 'none', 'the OK button focused');
    await press(page, 'Tab');
    const before = await assertKeyboard(page, 'text', 'the name field focused again');
    await clickAt(page, controlCentre(entry, 851), { touch: true });
    const tapped = await assertKeyboard(page, 'text', 'the quote field tapped');
    assert.ok(tapped.focuses > before.focuses, 'the tap focused the keyboard field anew');
    await press(page, 'Enter');
    await assertKeyboard(page, 'none', 'the table, after OK');
  });
});
