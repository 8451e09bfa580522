// The web build's budgets, in Debian's headless Chromium against the local
// server (tools/serve-web.py, which compresses and answers 304), with the
// browser tests' harness, and beside the game's page a floor page (floor/:
// one canvas, a 1 KB script), measured in the same run:
// - the download: zandorix.wasm and zandorix.js, each gzip -9, summed;
// - navigation start to the About box's pixels in the canvas (the first
//   idle, every paint presented), first visit (a new browser context: no
//   cache, no service worker) and repeat visit (the same context again),
//   unthrottled and on a throttled phone (CPU 4x slower, 150 ms round
//   trip, 1.6 Mbit/s down, 750 kbit/s up); the floor page's the same way;
// - the bytes a first visit transfers: the page's and its service
//   worker's requests, headers and bodies as they crossed the network;
// - the main thread's task time of an idle tab over IDLE_SECONDS (from
//   SETTLE_SECONDS after the start), with the About box up and in play,
//   against the floor page's;
// - the longest task before the About box is drawn and the main thread's
//   task time until then, first and repeat visit, against the floor's;
// - a pointerdown on a tile of the 4x7 board (its timeStamp) to the end of
//   the putImageData that put the turned tile in the canvas;
// - idle in play: wake-ups a second and animation frames.
// Prints the figures and an "ok:" or "FAIL:" line per budget; exits 1 when
// any budget is not met.
import { spawnSync } from 'node:child_process';
import { get } from 'node:http';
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

const VISITS = 9, PHONE_VISITS = 5, CLICKS = 50, IDLE_SECONDS = 10, SETTLE_SECONDS = 2;
const FLOOR = new URL('./floor/', import.meta.url).pathname;

// The throttled phone, as puppeteer emulates it on one page.
async function asPhone(page) {
  await page.emulateCPUThrottling(4);
  await page.emulateNetworkConditions({ download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 });
}
const GS_NEW = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(1)} to ${Math.max(...xs).toFixed(1)}`;

function gzipped(file) {
  const run = spawnSync('gzip', ['-9', '-c', file], { maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`gzip ${file}: ${run.stderr}`);
  return run.stdout.length;
}

// Navigation start to the first idle of a page opened in `context`, on the
// throttled phone with `phone`.
async function visit(context, url, phone = false) {
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  if (phone) await asPhone(page);
  await page.evaluateOnNewDocument(`${instrument}\nzandorixInstrument(${JSON.stringify({ timing: true })});`);
  await page.goto(url);
  await settle(page);
  const { ms, wasm } = await page.evaluate(() => ({
    ms: window.zandorixTest.firstIdle,
    wasm: performance.getEntriesByType('resource').find((e) => e.name.endsWith('/zandorix.wasm'))?.responseEnd,
  }));
  return { page, ms, wasm };
}

// The bytes of `url` as the server sends it to a browser: its headers and
// its compressed body.
function sent(url) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': 'br, gzip' } }, (res) => {
      let bytes = res.rawHeaders.join(': ').length + 20;
      res.on('data', (chunk) => { bytes += chunk.length; });
      res.on('end', () => resolve(bytes));
    }).on('error', reject);
  });
}

// The bytes that crossed the network for the page, and for its service
// worker (whose own requests the page does not see), as their resource
// timing entries count them (headers and compressed bodies), and the
// worker's script, which no entry counts.
async function transferred(context, page) {
  const sum = (entries) => entries.reduce((bytes, size) => bytes + size, 0);
  const sizes = () => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map((entry) => entry.transferSize);
  const own = sum(await page.evaluate(sizes));
  const target = await within(context.waitForTarget((t) => t.type() === 'service_worker'), 'no service worker');
  const worker = await target.worker();
  return own + sum(await worker.evaluate(sizes)) + await sent(new URL('sw.js', page.url()).href);
}

// First and repeat visits of `url`, `visits` of each, on the throttled
// phone with `phone`; with `aboutShot`, the first visit's canvas must be
// the About box and the service worker is waited for (and its transfer
// counted) before the repeat visit.
async function startup(browser, url, { aboutShot, phone = false, visits = VISITS } = {}) {
  const first = [], repeat = [], firstWasm = [], repeatWasm = [], bytes = [];
  for (let i = 0; i < visits; ++i) {
    const context = await browser.createBrowserContext();
    try {
      const { page, ms, wasm } = await visit(context, url, phone);
      if (aboutShot) {
        const why = difference(await canvasPixels(page), aboutShot);
        if (why) throw new Error(`the first visit's canvas is not the About box: ${why}`);
      }
      first.push(ms);
      firstWasm.push(wasm);
      if (aboutShot) {
        await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined)),
          'no service worker became active');
        bytes.push(await transferred(context, page));
      }
      await page.close();
      const again = await visit(context, url, phone);
      repeat.push(again.ms);
      repeatWasm.push(again.wasm);
      await again.page.close();
    } finally {
      await context.close();
    }
  }
  return { first, repeat, firstWasm, repeatWasm, bytes };
}

// The main thread's task time (ms) of the page at `url` over IDLE_SECONDS,
// once its service worker is ready (with `worker`: it has stored the site
// and is out of the way), `ready(page)` has run and SETTLE_SECONDS more
// have passed: what the browser finishes of a start in its first seconds
// (the module's optimized code, the caches written) is the start's, not
// the idle tab's.
async function idleTaskTime(browser, url, { worker = false, ready = async () => {} } = {}) {
  const { page, close } = await openGame(browser, url, {});
  try {
    if (worker) {
      await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined)),
        'no service worker became active');
    }
    await ready(page);
    await new Promise((resolve) => setTimeout(resolve, SETTLE_SECONDS * 1000));
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const taskTime = async () => (await client.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value * 1000;
    const before = await taskTime();
    await new Promise((resolve) => setTimeout(resolve, IDLE_SECONDS * 1000));
    return (await taskTime()) - before;
  } finally {
    await close();
  }
}

// The tasks of the main thread of the page's renderer from navigation
// start to the first idle, from a trace: the longest and their sum (ms).
async function tasksToIdle(page, url) {
  await page.tracing.start({ categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline'] });
  await page.goto(url);
  await settle(page);
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  const events = trace.traceEvents;
  const mains = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const byThread = new Map();
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (e.name !== 'RunTask' || e.ph !== 'X' || !mains.has(thread)) continue;
    if (!byThread.has(thread)) byThread.set(thread, []);
    byThread.get(thread).push(e.dur / 1000);
  }
  // The page's thread is the one that worked the most.
  const tasks = [...byThread.values()].sort((a, b) => b.reduce((x, y) => x + y, 0) - a.reduce((x, y) => x + y, 0))[0] ?? [];
  return { longest: Math.max(0, ...tasks), total: tasks.reduce((x, y) => x + y, 0) };
}

// tasksToIdle of a first visit and of a repeat visit, `visits` times each;
// with `worker`, the repeat visit once the page's service worker is ready.
async function startTasks(browser, url, { worker = false, visits = 5 } = {}) {
  const first = [], repeat = [];
  for (let i = 0; i < visits; ++i) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(`${instrument}\nzandorixInstrument({});`);
      first.push(await tasksToIdle(page, url));
      if (worker) {
        await within(page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined)),
          'no service worker became active');
      }
      const again = await context.newPage();
      await again.evaluateOnNewDocument(`${instrument}\nzandorixInstrument({});`);
      repeat.push(await tasksToIdle(again, url));
    } finally {
      await context.close();
    }
  }
  const summary = (runs) => ({ longest: median(runs.map((r) => r.longest)), total: median(runs.map((r) => r.total)) });
  return { first: summary(first), repeat: summary(repeat) };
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
const floor = await startServer(FLOOR);
const browser = await launchBrowser();
try {
  // At factor 1 the page's desktop is the driver's, whose About box and
  // board the measurements are held against.
  const url = new URL('?scale=1', server.url).href;
  const aboutShot = reference([]).shot;
  const game = await startup(browser, url, { aboutShot });
  const bare = await startup(browser, floor.url);
  console.log(`navigation start to the About box, ${VISITS} visits: first ${median(game.first).toFixed(1)} ms ` +
    `(${spread(game.first)}), repeat ${median(game.repeat).toFixed(1)} ms (${spread(game.repeat)}); ` +
    `zandorix.wasm received by ${median(game.firstWasm).toFixed(1)} and ${median(game.repeatWasm).toFixed(1)} ms`);
  console.log(`the floor page drawn: first ${median(bare.first).toFixed(1)} ms (${spread(bare.first)}), ` +
    `repeat ${median(bare.repeat).toFixed(1)} ms (${spread(bare.repeat)})`);
  const phone = await startup(browser, url, { aboutShot, phone: true, visits: PHONE_VISITS });
  const phoneFloor = await startup(browser, floor.url, { phone: true, visits: PHONE_VISITS });
  console.log(`on the throttled phone, ${PHONE_VISITS} visits: first ${median(phone.first).toFixed(1)} ms ` +
    `(${spread(phone.first)}), repeat ${median(phone.repeat).toFixed(1)} ms (${spread(phone.repeat)}); ` +
    `the floor page first ${median(phoneFloor.first).toFixed(1)} ms, repeat ${median(phoneFloor.repeat).toFixed(1)} ms`);
  const bytes = median([...game.bytes, ...phone.bytes]);
  console.log(`a first visit transfers ${bytes} bytes (${spread([...game.bytes, ...phone.bytes])})`);

  const tasks = await startTasks(browser, url, { worker: true });
  const floorTasks = await startTasks(browser, floor.url);
  for (const which of ['first', 'repeat']) {
    const g = tasks[which], f = floorTasks[which];
    console.log(`${which} visit to the About box: longest task ${g.longest.toFixed(1)} ms ` +
      `(the floor's ${f.longest.toFixed(1)}, ${(g.longest / f.longest).toFixed(2)}x), main-thread tasks ` +
      `${g.total.toFixed(1)} ms (the floor's ${f.total.toFixed(1)}, ${(g.total / f.total).toFixed(2)}x)`);
  }

  const aboutIdle = await idleTaskTime(browser, url, { worker: true });
  const playIdle = await idleTaskTime(browser, url, { worker: true, ready: async (page) => {
    await clickControl(page, [], 1);
    await clickAt(page, tileCentre(reference(['press 1']).dump, 0));
  } });
  const floorIdle = await idleTaskTime(browser, floor.url);
  console.log(`idle for ${IDLE_SECONDS} s, main-thread task time: the About box up ${aboutIdle.toFixed(2)} ms, ` +
    `in play ${playIdle.toFixed(2)} ms, the floor page ${floorIdle.toFixed(2)} ms`);

  const clicks = await tileLatency(browser, url);
  console.log(`pointerdown on a 4x7 tile to the turned tile in the canvas, ${CLICKS} clicks: ` +
    `${median(clicks).toFixed(2)} ms (${spread(clicks)})`);
  const idle = await idleInPlay(browser, url);
  const rate = idle.calls / idle.seconds;
  console.log(`idle in play, ${idle.seconds.toFixed(1)} s: ${rate.toFixed(2)} wake-ups a second, ` +
    `${idle.frames} animation frames`);

  check(`download at most 250,000 bytes (${wasm + js})`, wasm + js <= 250000);
  check(`first visit to the About box at most 200 ms (${median(game.first).toFixed(1)})`, median(game.first) <= 200);
  check(`repeat visit to the About box at most 200 ms (${median(game.repeat).toFixed(1)})`, median(game.repeat) <= 200);
  check(`repeat visit at most twice the floor page's (${median(game.repeat).toFixed(1)} against ` +
    `${median(bare.repeat).toFixed(1)})`, median(game.repeat) <= 2 * median(bare.repeat));
  check(`on the phone, first visit at most 1,200 ms (${median(phone.first).toFixed(1)})`, median(phone.first) <= 1200);
  check(`on the phone, repeat visit at most 500 ms (${median(phone.repeat).toFixed(1)})`, median(phone.repeat) <= 500);
  check(`a first visit transfers at most 180 KB (${bytes} bytes)`, bytes <= 180 * 1024);
  // A quiet tab's task time over 10 s is a millisecond or so of noise.
  check(`idle with the About box up, no more task time than the floor page, within 1 ms ` +
    `(${aboutIdle.toFixed(2)} against ${floorIdle.toFixed(2)})`, aboutIdle <= floorIdle + 1);
  check(`a tile turned within 16 ms of its pointerdown (${median(clicks).toFixed(2)})`, median(clicks) <= 16);
  // A window of S seconds catches at most the ceiling of S once-a-second wake-ups.
  check(`at most 1 wake-up a second in play (${rate.toFixed(2)})`, idle.calls <= Math.ceil(idle.seconds));
  check(`no animation frames in play (${idle.frames})`, idle.frames === 0);
} finally {
  await browser.close();
  await server.close();
  await floor.close();
}
process.exit(status);
