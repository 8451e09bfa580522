// The browser's storage as a disk that can fail: a request that fails while
// the page starts is tried again and never followed by a write over the
// stored table; storage that cannot be read leaves the visit a table of its
// own, and a record that cannot be read is never written over; a record of
// another shape is read as the bytes it holds; a save whose transaction
// aborts ends, the game goes on and the page says so; a connection that the
// browser closes (site data cleared, another tab deleting the database) is
// opened anew and the next save stores the whole table.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { assertLikeDriver, QUERY } = await import('./lib/reference.mjs');
const { notice, plantFaults, setFaults } = await import('./lib/faults.mjs');
const { names, nextGame, reload, smallBoard, table, win } = await import('./lib/scores.mjs');
const { plantRecord, rawRecord, readRecord, writeRecord } = await import('./lib/store.mjs');

const site = useSite();
const STORED = table([[100, 'Ann'], [70, 'Ben']]);
const UNREAD = /could not be read/;

// The stored table's names, read with every fault off.
async function storedNames(page) {
  await page.evaluate(() => { if (window.zandorixFaults) window.zandorixFaults.off = true; });
  const record = await readRecord(page);
  assert.equal(record?.length, 540, 'the stored record');
  return names(record);
}

// A page whose table is STORED (or `plant(page)`), reloaded with `faults`
// planted, given to `body`.
async function withStored(faults, body, plant = (page) => writeRecord(page, STORED)) {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await plant(page);
    await plantFaults(page, faults);
    await reload(page);
    await body(page);
  });
}

const passing = [
  { what: 'the first open of the database fails', faults: { failOpens: 1 } },
  { what: 'the first read aborts', faults: { abortReads: 1 } },
  { what: 'the first two opens fail', faults: { failOpens: 2 } },
];
for (const { what, faults } of passing) {
  test(`${what} while the page starts: it is tried again, and the table is kept`, async () => {
    await withStored(faults, async (page) => {
      assert.equal(await notice(page), null, 'the page says nothing');
      await smallBoard(page);
      await win(page, 'Cat');
      assert.deepEqual(await storedNames(page), ['Ann', 'Ben', 'Cat']);
    });
  });
}

test('storage that cannot be read at the start: the visit plays, says so, and stores nothing', async () => {
  await withStored({ failOpens: 1000 }, async (page) => {
    assert.match(await notice(page) ?? '', UNREAD);
    await smallBoard(page);
    await win(page, 'Cat');
    assert.match(await notice(page) ?? '', UNREAD, 'still said after the save');
    await page.evaluate(() => { window.zandorixFaults.off = true; });
    assert.deepEqual(await readRecord(page), STORED, 'the stored table');
  });
});

const shapes = [
  { contents: 'ArrayBuffer' },
  { contents: 'Array' },
  { mode: false },
  { timestamp: 'invalid' },
  { timestamp: 'number' },
  { timestamp: 'string' },
];
for (const shape of shapes) {
  test(`a record with ${JSON.stringify(shape)} is read, and the next save keeps its rows`, async () => {
    await withStored({}, async (page) => {
      assert.equal(await notice(page), null, 'the page says nothing');
      await smallBoard(page);
      await win(page, 'Cat');
      assert.equal(await notice(page), null, 'the page says nothing after the save');
      assert.deepEqual(await storedNames(page), ['Ann', 'Ben', 'Cat']);
    }, (page) => plantRecord(page, STORED, shape));
  });
}

test('a record without contents is never written over, and the page says so', async () => {
  await withStored({}, async (page) => {
    const planted = await rawRecord(page);
    assert.deepEqual(Object.keys(planted).sort(), ['mode', 'timestamp']);
    assert.match(await notice(page) ?? '', UNREAD);
    await smallBoard(page);
    await win(page, 'Cat');
    assert.match(await notice(page) ?? '', UNREAD);
    assert.deepEqual(await rawRecord(page), planted, 'the record as it was');
  }, (page) => plantRecord(page, STORED, { contents: 'none' }));
});

test('a save whose transaction aborts ends: the game goes on, the page says so, the next save is kept', async () => {
  const said = [];
  await site.play(QUERY, { holdClock: true, before: async (page) => {
    page.on('console', (message) => said.push(message.text()));
    await plantFaults(page, {});
  } }, async ({ page }) => {
    await smallBoard(page);
    await setFaults(page, { abortWrites: 1000 });
    await win(page, 'Cat');
    assert.match(await notice(page) ?? '', /could not be kept/);
    const lines = said.filter((line) => line.startsWith('zandorix: the high scores could not be stored'));
    assert.ok(lines.length > 0, `the console: ${JSON.stringify(said)}`);
    for (const line of lines) assert.match(line, /: AbortError: \S/);
    assert.deepEqual(await storedNames(page), [], 'the table stored before, empty');

    await setFaults(page, { abortWrites: 0, off: false });
    await nextGame(page);
    await win(page, 'Dan');
    assert.equal(await notice(page), null, 'the failure is no longer said');
    assert.ok((await storedNames(page)).includes('Dan'), 'the next save is stored');
  });
});

test('a save that cannot read the stored table first stores nothing, and the page says so', async () => {
  await site.play(QUERY, { holdClock: true, before: (page) => plantFaults(page, {}) }, async ({ page }) => {
    await smallBoard(page);
    await setFaults(page, { abortReads: 1000 });
    await win(page, 'Cat');
    assert.match(await notice(page) ?? '', /could not be kept: .*could not be read/);
    assert.deepEqual(await storedNames(page), [], 'the table stored before, empty');
  });
});

test('a first visit whose storage refuses every write shows the game and says so', async () => {
  await site.play(QUERY, { holdClock: true, before: (page) => plantFaults(page, { abortWrites: 1000 }) },
    async ({ page }) => {
      await assertLikeDriver(page, [], 'the About box');
      assert.match(await notice(page) ?? '', /could not be kept/);
    });
});

// Every stored thing of the page's origin cleared, as the browser's
// settings do.
async function clearSiteData(page, storageTypes) {
  const client = await page.createCDPSession();
  try {
    await client.send('Storage.clearDataForOrigin', { origin: new URL(page.url()).origin, storageTypes });
  } finally {
    await client.detach();
  }
}

test('site data cleared while the tab is open: the next save stores the whole table', async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await smallBoard(page);
    await win(page, 'Ann');
    await clearSiteData(page, 'all');
    assert.equal(await readRecord(page), null, 'cleared');
    await nextGame(page);
    await win(page, 'Ben');
    assert.equal(await notice(page), null, 'the page says nothing');
    assert.deepEqual(await storedNames(page), ['Ann', 'Ben']);
    await reload(page);
    assert.deepEqual(await storedNames(page), ['Ann', 'Ben'], 'after a reload');
  });
});

test("another tab's deletion of the database is not blocked, and the next save stores the whole table", async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page, context }) => {
    await smallBoard(page);
    await win(page, 'Ann');
    const other = await context.newPage();
    await other.goto(site.url('manifest.webmanifest'));
    const deletion = await other.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('/zandorix');
      request.onblocked = () => resolve('blocked');
      request.onsuccess = () => resolve('deleted');
      request.onerror = () => resolve(`failed: ${request.error}`);
    }));
    assert.equal(deletion, 'deleted');
    await other.close();
    await nextGame(page);
    await win(page, 'Ben');
    assert.equal(await notice(page), null, 'the page says nothing');
    assert.deepEqual(await storedNames(page), ['Ann', 'Ben']);
  });
});

test("another tab's upgrade of the database is not blocked, and the next save is stored there", async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page, context }) => {
    await smallBoard(page);
    await win(page, 'Ann');
    const other = await context.newPage();
    await other.goto(site.url('manifest.webmanifest'));
    const upgrade = await other.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/zandorix', 22);
      request.onblocked = () => resolve('blocked');
      request.onsuccess = () => {
        request.result.close();
        resolve('upgraded');
      };
      request.onerror = () => resolve(`failed: ${request.error}`);
    }));
    assert.equal(upgrade, 'upgraded');
    await other.close();
    await nextGame(page);
    await win(page, 'Ben');
    assert.equal(await notice(page), null, 'the page says nothing');
    assert.deepEqual(await storedNames(page), ['Ann', 'Ben']);
  });
});

test('the page asks once, after its first save, that the browser keep its storage', async () => {
  await site.play(QUERY, { holdClock: true, before: (page) => plantFaults(page, {}) }, async ({ page }) => {
    const asked = () => page.evaluate(() => window.zandorixFaults.persisted);
    // A first visit saves its empty table at once.
    assert.equal(await asked(), 1, 'after the first save');
    await smallBoard(page);
    await win(page, 'Ann');
    assert.equal(await asked(), 1, 'after the second');
  });
});
