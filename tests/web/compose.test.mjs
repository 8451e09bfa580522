// Composed text shows while it is composed: an input method's composition
// (as a phone's keyboard composes each word) shows in the program's edit
// field as it stands, replaced at each change, and stays once it ends; in
// the name and the quote fields of a high score, and in a field that is full.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press, settle } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY, reference } = await import('./lib/reference.mjs');
const { tileCentre } = await import('./lib/driver.mjs');

const site = useSite();

// A board of two tiles, won: the name entry comes next.
const SIZED = ['key Enter', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2', 'key Enter'];

// The input method's steps on the focused field, as CDP gives them: the
// composition as it stands, then its end with the text it gave.
async function compose(page, client, text) {
  await client.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  await settle(page);
}
async function commit(page, client, text) {
  await client.send('Input.insertText', { text });
  await settle(page);
}

test('a composition shows in the name and the quote fields as it goes, and stays once it ends', async () => {
  const board = reference(SIZED).dump;
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await press(page, 'Enter', 'Alt+s', 'c');
    await press(page, '1', 'Tab', '2', 'Enter');
    await clickAt(page, tileCentre(board, 0));
    await clickAt(page, tileCentre(board, 1));
    await press(page, 'Enter');
    let lines = [...SIZED, 'tile 0', 'tile 1', 'key Enter'];
    const client = await page.createCDPSession();
    try {
      // The name field has the focus; Tab goes to the quote.
      for (const [field, keys] of [['name', []], ['quote', ['key Tab']]]) {
        if (keys.length) await press(page, 'Tab');
        lines = [...lines, ...keys];
        const steps = [
          ['z', ['type z']],
          ['zo', ['key Backspace', 'type zo']],
          ['zoë', ['key Backspace', 'key Backspace', 'type zo\u00eb']],
          ['zo', ['key Backspace', 'key Backspace', 'key Backspace', 'type zo']],
        ];
        for (const [text, more] of steps) {
          await compose(page, client, text);
          lines = [...lines, ...more];
          await assertLikeDriver(page, lines, `the ${field} composing "${text}"`);
        }
        await commit(page, client, 'zoë');
        lines = [...lines, 'key Backspace', 'key Backspace', 'type zo\u00eb'];
        await assertLikeDriver(page, lines, `the ${field} with "zoë" committed`);
        await press(page, '!');
        lines = [...lines, 'type !'];
        await assertLikeDriver(page, lines, `the ${field} typed on after it`);
      }
      // A full field refuses what is composed, as it refuses keys; what a
      // change takes back then goes from what the field shows, as Backspace.
      const fill = 'w'.repeat(40);
      await page.keyboard.type(fill);
      await settle(page);
      lines = [...lines, `type ${fill}`];
      await assertLikeDriver(page, lines, 'the quote full');
      await compose(page, client, 'ab');
      await assertLikeDriver(page, lines, 'the quote full, "ab" composed');
      await compose(page, client, 'a');
      await commit(page, client, 'a');
      lines = [...lines, 'key Backspace'];
      await assertLikeDriver(page, lines, 'the quote full, "ab" composed and taken back to "a"');
    } finally {
      await client.detach();
    }
  });
});
