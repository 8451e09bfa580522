// What a browser and a search engine read of the site: a manifest that
// Chromium parses without error, with an id and an icon a launcher may
// crop to its own shape, a description of the page, and a 16-pixel icon
// drawn for that size.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { paths, skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { decodePng } = await import('./lib/png.mjs');

const site = useSite();
const png = (file) => decodePng(readFileSync(join(paths.site, file)));
const pixel = (image, x, y) => image.data.readUInt32BE((y * image.width + x) * 4);

test('Chromium reads the manifest without error, with its id and a maskable icon', async () => {
  await site.play('', {}, async ({ page }) => {
    const client = await page.createCDPSession();
    const { errors, data } = await client.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const { appId } = await client.send('Page.getAppId');
    assert.equal(appId, site.url(''), 'the app is the site, whatever its start address');
    const manifest = JSON.parse(data);
    const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
    assert.equal(maskable.length, 1);
    for (const icon of manifest.icons) {
      const image = png(icon.src);
      assert.equal(`${image.width}x${image.height}`, icon.sizes, icon.src);
    }
    await client.detach();
  });
});

test('the maskable icon shows all of the tile inside the circle a launcher keeps', () => {
  const image = png('icon-maskable-512.png');
  const side = image.width, teal = 0x008080ff, radius = side * 0.4;
  let tile = 0;
  for (let y = 0; y < side; ++y) {
    for (let x = 0; x < side; ++x) {
      const p = pixel(image, x, y);
      if (p === teal) continue;
      ++tile;
      const distance = Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2);
      assert.ok(distance <= radius, `a pixel of the tile at ${x},${y}, outside the safe circle`);
    }
  }
  assert.ok(tile > side * side / 4, `the tile is ${tile} pixels, not a fair part of the icon`);
});

test('the page describes itself and offers a 16-pixel icon drawn for that size', async () => {
  await site.play('', {}, async ({ page }) => {
    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      icons: [...document.querySelectorAll('link[rel="icon"]')].map((l) => [l.getAttribute('sizes'), l.getAttribute('href')]),
    }));
    assert.match(head.description, /memory game/);
    assert.ok(head.description.length >= 50 && head.description.length <= 160, head.description);
    const sixteen = head.icons.find(([sizes]) => sizes === '16x16');
    assert.ok(sixteen, `the page's icons: ${JSON.stringify(head.icons)}`);
    const small = png(sixteen[1]);
    assert.equal(small.width, 16);
    assert.equal(small.height, 16);
    // Drawn for 16 pixels: not the 32-pixel icon shrunk, and in a few
    // solid colours.
    const big = png('icon-32.png');
    let differ = 0;
    const colours = new Set();
    for (let y = 0; y < 16; ++y) {
      for (let x = 0; x < 16; ++x) {
        differ += pixel(small, x, y) !== pixel(big, x * 2, y * 2);
        colours.add(pixel(small, x, y));
      }
    }
    assert.ok(differ > 32, `only ${differ} pixels differ from the 32-pixel icon shrunk`);
    assert.ok(colours.size <= 4, `${colours.size} colours`);
  });
});
