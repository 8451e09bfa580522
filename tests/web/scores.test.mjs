// The high-score table across visits: a won game's row is in the table and
// in IndexedDB as the 540 bytes the driver writes, and is there after a
// reload; records of the wrong size are read as the desktop program reads
// such files; with no IndexedDB at all the game still plays, and the page
// says that it keeps no scores.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, press, settle, typeText } = await import('./lib/browser.mjs');
const { assertLikeDriver, NEW_GAME, newGame, openTable, QUERY, reference, TABLE } =
  await import('./lib/reference.mjs');
const { tileCentre } = await import('./lib/driver.mjs');
const { pattern, readRecord, writeRecord } = await import('./lib/store.mjs');
const { notice } = await import('./lib/faults.mjs');

const site = useSite();

// The page's reload, waited out to the program's first idle.
async function reload(page) {
  await page.reload();
  await settle(page);
}

test('a won 1x2 game with "Zoë" typed shows the row, and keeps it over a reload', async () => {
  const lines = ['key Enter', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2', 'key Enter'];
  const board = reference(lines).dump;
  const won = [...lines, 'tile 0', 'tile 1', 'key Enter', 'type Zoë', 'key Enter'];
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await press(page, 'Enter', 'Alt+s', 'c', '1', 'Tab', '2', 'Enter');
    await clickAt(page, tileCentre(board, 0));
    await clickAt(page, tileCentre(board, 1));
    await press(page, 'Enter');
    await typeText(page, 'Zoë');
    await press(page, 'Enter');
    const { dump, scores } = await assertLikeDriver(page, won, 'the table after the win');
    assert.deepEqual(dump.Hiscores[0].slice(0, 2), [50, 'Zoë'], "the driver's own row");
    const record = await readRecord(page);
    assert.equal(record?.length, 540, 'the stored record');
    assert.deepEqual(record, scores, "the stored record against the driver's file");

    await reload(page);
    await openTable(page);
    await assertLikeDriver(page, TABLE, 'the table after a reload', { scores });
  });
});

for (const size of [0, 100, 600]) {
  test(`a stored record of ${size} bytes is read as the desktop program reads such a file`, async () => {
    const planted = pattern(size);
    await site.play(QUERY, { holdClock: true }, async ({ page }) => {
      await writeRecord(page, planted);
      await reload(page);
      await openTable(page);
      await assertLikeDriver(page, TABLE, `the table from ${size} bytes`, { scores: planted });
      assert.deepEqual(await readRecord(page), planted, 'the record, which reading leaves as it was');
    });
  });
}

test('with IndexedDB removed before the page runs, the game starts and plays, and the page says so', async () => {
  const dealt = reference(NEW_GAME).dump;
  await site.play(QUERY, { holdClock: true, noIndexedDB: true }, async ({ page }) => {
    assert.equal(await page.evaluate(() => typeof indexedDB), 'undefined');
    assert.match(await notice(page) ?? '', /keeps no scores/, 'the page says so');
    await assertLikeDriver(page, [], 'the About box');
    await newGame(page);
    await clickAt(page, tileCentre(dealt, 0));
    await assertLikeDriver(page, [...NEW_GAME, 'tile 0'], 'a turned tile');
  });
});
