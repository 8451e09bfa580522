// Close ends cleanly: once the game has ended (Close on its system menu) the
// canvas and its mirror for screen readers are gone, the page says that the
// game has ended, and its button, with the keys the game no longer takes,
// starts the game again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press, settle, title, within } = await import('./lib/browser.mjs');
const { QUERY } = await import('./lib/reference.mjs');

const site = useSite();

const SYSTEM_MENU = { x: 16 + 4 + 9, y: 16 + 4 + 9 };

// What of the page shows: the canvas's box, the note's text and its button.
const shown = (page) => page.evaluate(() => {
  const box = (id) => document.getElementById(id).getBoundingClientRect();
  const note = document.getElementById('ended');
  return {
    canvas: [box('desktop').width, box('desktop').height],
    note: note.hidden ? null : note.innerText.replace(/\s+/g, ' ').trim(),
    button: document.activeElement?.tagName === 'BUTTON' ? document.activeElement.textContent : null,
    // What a screen reader finds of the game beside the canvas.
    mirror: document.getElementById('access')?.textContent ?? null,
  };
});

test('Close hides the canvas, says the game has ended, and Enter on its button starts the game again', async () => {
  await site.play(QUERY, { holdClock: true, width: 390, height: 844 }, async ({ page }) => {
    await press(page, 'Enter');
    await clickAt(page, SYSTEM_MENU);
    await page.keyboard.press('c');
    await within(page.waitForFunction(() => !document.getElementById('ended').hidden), 'the page did not say the game ended');
    assert.deepEqual(await shown(page), {
      canvas: [0, 0], note: 'Zandorix has ended. Play again', button: 'Play again', mirror: null,
    });
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    await within(page.waitForFunction(() => window.zandorixIdle > 0), 'the game did not start again');
    await settle(page);
    assert.equal(await title(page), 'About Zandorix', 'the About box, as at every start');
    assert.deepEqual((await shown(page)).note, null);
    assert.deepEqual((await shown(page)).canvas, [390, 844]);
  });
});
