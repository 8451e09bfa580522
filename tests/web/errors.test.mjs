// A page that cannot start the program says so in a sentence (#error,
// and data-zandorix="error" on the document) instead of a blank canvas:
// with no WebAssembly, and when the program's files fail to download.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { QUERY } = await import('./lib/reference.mjs');

const site = useSite();

// Fails every request for a file whose name ends with `suffix`.
const failing = (suffix) => async (page) => {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.endsWith(suffix)) request.abort();
    else request.continue();
  });
};

const failures = [
  { what: 'a browser without WebAssembly', options: { noWebAssembly: true } },
  { what: 'zandorix.wasm failing to download', options: { before: failing('/zandorix.wasm') } },
  { what: 'zandorix.js failing to download', options: { before: failing('/zandorix.js') } },
];

for (const { what, options } of failures) {
  test(`${what} gets a sentence, not a blank canvas`, async () => {
    await assert.rejects(site.open(QUERY, options), /the page failed: \S.*\./);
  });
}
