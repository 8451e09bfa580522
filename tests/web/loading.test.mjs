// A slow load says something: from the first moment the page reads
// "Loading Zandorix…" with the kilobytes of the program received so far,
// until the program has drawn its About box; the module still compiles as
// it streams in.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { instrument, settle, within } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY } = await import('./lib/reference.mjs');

const site = useSite();

// The page's loading line, or null while it shows none.
const loadingLine = () => {
  const line = document.getElementById('loading');
  return line && !line.hidden ? line.textContent : null;
};

// A new tab of `context` on a connection of 64 kB/s, the page's console
// gathered in `said`, navigated to the game until its document is read.
async function openSlowly(context, said) {
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('console', (message) => said.push(message.text()));
  await page.evaluateOnNewDocument(`${instrument}\nzandorixInstrument(${JSON.stringify({ holdClock: true })});`);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: 64 * 1024, uploadThroughput: -1 });
  await page.goto(site.url(QUERY), { waitUntil: 'domcontentloaded' });
  return { page, client };
}

test('a load at 64 kB/s says how much has arrived until the About box is drawn', async () => {
  const context = await site.browser.createBrowserContext();
  try {
    const said = [];
    const { page, client } = await openSlowly(context, said);
    const first = await within(page.waitForFunction(loadingLine, { polling: 'mutation' }), 'no loading line');
    assert.match(await first.jsonValue(), /^Loading Zandorix…/);
    const counting = await within(page.waitForFunction(
      () => /^Loading Zandorix… [1-9]\d* KB$/.test(document.getElementById('loading')?.textContent ?? ''),
      { polling: 'mutation' }), 'no kilobytes said');
    assert.ok(counting);
    assert.equal(await page.evaluate(() => window.zandorixIdle), 0, 'said before the program ran');
    await settle(page);
    assert.equal(await page.evaluate(loadingLine), null, 'no loading line once the About box is drawn');
    await client.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await assertLikeDriver(page, [], 'the About box');
    assert.deepEqual(said.filter((line) => /streaming compile failed|falling back/.test(line)), [],
      'the module compiled as it streamed in');
  } finally {
    await context.close();
  }
});

// The module has the connection to itself: the help file, which the game
// does not need to start, is asked for only once the module has come.
test('on a slow load the help file is fetched only once the module has come', async () => {
  const context = await site.browser.createBrowserContext();
  try {
    const { page } = await openSlowly(context, []);
    await settle(page);
    await within(page.waitForFunction(() => performance.getEntriesByType('resource')
      .some((e) => e.name.endsWith('/zandorix.hlp')), { polling: 50 }), 'the help file did not come');
    const times = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
      .map((e) => [e.name.split('/').pop(), { start: e.startTime, end: e.responseEnd }])));
    assert.ok(times['zandorix.wasm'] && times['zandorix.hlp'], `both fetched: ${JSON.stringify(times)}`);
    assert.ok(times['zandorix.hlp'].start >= times['zandorix.wasm'].end,
      `the help file asked for at ${times['zandorix.hlp'].start} ms, the module in by ` +
      `${times['zandorix.wasm'].end} ms`);
  } finally {
    await context.close();
  }
});
