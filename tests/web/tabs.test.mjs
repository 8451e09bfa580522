// Two tabs of the site keep one table: each save reads the stored table as
// it is at that moment, under a lock that both tabs take, and places its row
// there. A tab that saves after another (each loaded before either saved),
// or both at the same moment, keeps both rows.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { openTab, press } = await import('./lib/browser.mjs');
const { QUERY } = await import('./lib/reference.mjs');
const { notice } = await import('./lib/faults.mjs');
const { names, rows, smallBoard, win, winToName } = await import('./lib/scores.mjs');
const { readRecord } = await import('./lib/store.mjs');

const site = useSite();

// Two tabs of one browser profile, each at its name dialog or ready to
// play, given to `body`.
async function twoTabs(body) {
  await site.play(QUERY, { holdClock: true }, async ({ page, context }) => {
    const other = await openTab(context, site.url(QUERY), { holdClock: true });
    await smallBoard(page);
    await smallBoard(other);
    await body(page, other);
    for (const tab of [page, other]) assert.equal(await notice(tab), null, 'the page says nothing');
  });
}

test('a tab that saves after another keeps the other\'s row', async () => {
  await twoTabs(async (first, second) => {
    await win(first, 'Ann');
    await win(second, 'Ben');
    assert.deepEqual(rows(await readRecord(first)).slice(0, 3), [[50, 'Ann'], [50, 'Ben'], [0, '']]);
  });
});

test('two tabs saving at the same moment keep both rows', async () => {
  await twoTabs(async (first, second) => {
    await winToName(first, 'Ann');
    await winToName(second, 'Ben');
    await Promise.all([press(first, 'Enter'), press(second, 'Enter')]);
    assert.deepEqual(names(await readRecord(first)).sort(), ['Ann', 'Ben']);
  });
});
