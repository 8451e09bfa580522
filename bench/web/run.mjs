// The web build's budgets, in Debian's headless Chromium against the local
// server (tools/serve-web.py), with the browser tests' harness:
// - the download: zandorix.wasm and zandorix.js, each gzip -9, summed;
// - navigation start to the About box's pixels in the canvas (the first
//   idle, every paint presented), first visit (a new browser context: no
//   cache, no service worker) and repeat visit (the same context again);
// - a pointerdown on a tile of the 4x7 board (its timeStamp) to the end of
//   the putImageData that put the turned tile in the canvas;
// - idle in play: wake-ups a second and animation frames.
// Prints the figures and an "ok:" or "FAIL:" line per budget; exits 1 when
// any budget is not met.
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { paths, skipUnlessReady } from '../../tests/web/lib/site.mjs';

skipUnlessReady();
const { canvasPixels, clickAt, instrument, launchBrowser, openGame, pageAt, settle, within } =
  await import('../../tests/web/lib/browser.mjs');
const { startServer } = await import('../../tests/web/lib/server.mjs');
const { chooseFromMenu, clickControl, reference } = await import('../../tests/web/lib/reference.mjs');
const { tileCentre } = await import('../../tests/web/lib/driver.mjs');
const { difference } = await import('../../tests/web/lib/pixels.mjs');
const { idleCalls } = await import('../../tests/web/lib/idle.mjs');

const VISITS = 9, CLICKS = 50, IDLE_SECONDS = 10;
const GS_NEW = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(1)} to ${Math.max(...xs).toFixed(1)}`;

function gzipped(file) {
  const run = spawnSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`gzip ${file}: ${run.stderr}`);
  return run.stdout.length;
}

// Navigation start to the first idle of a page opened in `context`.
async function visit(context, url) {
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(`${instrument}\nzandorixInstrument(${JSON.stringify({ timing: true })});`);
  await page.goto(url);
  await settle(page);
  const { ms, wasm } = await page.evaluate(() => ({
    ms: window.zandorixTest.firstIdle,
    wasm: performance.getEntriesByType('resource').find((e) => e.name.endsWith('/zandorix.wasm'))?.responseEnd,
  }));
  return { page, ms, wasm };
}

async function startup(browser, url, aboutShot) {
  const first = [], repeat = [], firstWasm = [], repeatWasm = [];
  for (let i = 0; i < VISITS; ++i) {
    const context = await browser.createBrowserContext();
    try {
      const { page, ms, wasm } = await visit(context, url);
      const why = difference(await canvasPixels(page), aboutShot);
      if (why) throw new Error(`the first visit's canvas is not the About box: ${why}`);
      first.push(ms);
      firstWasm.push(wasm);
      await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined)),
        'no service worker became active');
      await page.close();
      const again = await visit(context, url);
      repeat.push(again.ms);
      repeatWasm.push(again.wasm);
      await again.page.close();
    } finally {
      await context.close();
    }
  }
  return { first, repeat, firstWasm, repeatWasm };
}

// pointerdown on tile 0 of a new 4x7 board to the last put before the
// program went idle, CLICKS times, a new game dealt between.
async function tileLatency(browser, url) {
  const board = reference(['press 1']).dump;
  const { page, close } = await openGame(browser, url, { timing: true });
  try {
    await clickControl(page, [], 1);
    const centre = tileCentre(board, 0);
    const at = await pageAt(page, centre);
    const tile = [centre.x - 16, centre.y - 16, 32, 32];
    const samples = [];
    for (let i = 0; i < CLICKS; ++i) {
      const covered = await canvasPixels(page, tile);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await settle(page);
      const { downAt, lastPut } = await page.evaluate(() => window.zandorixTest);
      const turned = await canvasPixels(page, tile);
      if (!difference(turned, covered)) throw new Error('the click did not turn the tile');
      if (!(lastPut > downAt)) throw new Error('no put after the pointerdown');
      samples.push(lastPut - downAt);
      await page.mouse.up();
      await settle(page);
      await chooseFromMenu(page, 0, (d) => d.Game_State === GS_NEW, ['tile 0']);
    }
    return samples;
  } finally {
    await close();
  }
}

async function idleInPlay(browser, url) {
  const board = reference(['press 1']).dump;
  const { page, close } = await openGame(browser, url, { count: true });
  try {
    await clickControl(page, [], 1);
    await clickAt(page, tileCentre(board, 0));
    return await idleCalls(page, IDLE_SECONDS);
  } finally {
    await close();
  }
}

let status = 0;
function check(description, met) {
  console.log(`${met ? 'ok:  ' : 'FAIL:'} ${description}`);
  if (!met) status = 1;
}

const wasm = gzipped(join(paths.site, 'zandorix.wasm'));
const js = gzipped(join(paths.site, 'zandorix.js'));
console.log(`download, gzip -9: zandorix.wasm ${wasm} bytes, zandorix.js ${js} bytes, ${wasm + js} in all`);

const server = await startServer();
const browser = await launchBrowser();
try {
  // At factor 1 the page's desktop is the driver's, whose About box and
  // board the measurements are held against.
  const url = new URL('?scale=1', server.url).href;
  const { first, repeat, firstWasm, repeatWasm } = await startup(browser, url, reference([]).shot);
  console.log(`navigation start to the About box, ${VISITS} visits: first ${median(first).toFixed(1)} ms ` +
    `(${spread(first)}), repeat ${median(repeat).toFixed(1)} ms (${spread(repeat)}); ` +
    `zandorix.wasm received by ${median(firstWasm).toFixed(1)} and ${median(repeatWasm).toFixed(1)} ms`);
  const clicks = await tileLatency(browser, url);
  console.log(`pointerdown on a 4x7 tile to the turned tile in the canvas, ${CLICKS} clicks: ` +
    `${median(clicks).toFixed(2)} ms (${spread(clicks)})`);
  const idle = await idleInPlay(browser, url);
  const rate = idle.calls / idle.seconds;
  console.log(`idle in play, ${idle.seconds.toFixed(1)} s: ${rate.toFixed(2)} wake-ups a second, ` +
    `${idle.frames} animation frames`);

  check(`download at most 250,000 bytes (${wasm + js})`, wasm + js <= 250000);
  check(`first visit to the About box at most 200 ms (${median(first).toFixed(1)})`, median(first) <= 200);
  check(`repeat visit to the About box at most 200 ms (${median(repeat).toFixed(1)})`, median(repeat) <= 200);
  check(`a tile turned within 16 ms of its pointerdown (${median(clicks).toFixed(2)})`, median(clicks) <= 16);
  // A window of S seconds catches at most the ceiling of S once-a-second wake-ups.
  check(`at most 1 wake-up a second in play (${rate.toFixed(2)})`, idle.calls <= Math.ceil(idle.seconds));
  check(`no animation frames in play (${idle.frames})`, idle.frames === 0);
} finally {
  await browser.close();
  await server.close();
}
process.exit(status);
