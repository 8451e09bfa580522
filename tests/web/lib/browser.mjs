// Debian's Chromium driven by puppeteer-core, and the page of the game in
// it: opened in a browser context of its own (its own IndexedDB), waited
// on through the page's `zandorix-idle` event, its canvas read back.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { paths } from './site.mjs';

const require = createRequire(join(paths.modules, '..', '..', 'package.json'));
const puppeteer = require('puppeteer-core');
export const instrument = readFileSync(new URL('./instrument.js', import.meta.url), 'utf8');

// A browser whose screen has `dpr` device pixels a CSS pixel, as a phone's
// has: what the page measures in device pixels (devicePixelContentBoxSize)
// follows the screen, which a viewport's emulated deviceScaleFactor alone
// does not change.
export async function launchBrowser({ dpr = 1 } = {}) {
  // Chromium's sandbox refuses to start as root; as anyone else it stays on.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  if (dpr !== 1) args.push(`--force-device-scale-factor=${dpr}`);
  return puppeteer.launch({ executablePath: paths.chromium, headless: true, args });
}

// Opens `url` in a new context with the viewport { width, height, dpr,
// touch } and the instrumentation's options (instrument.js), and waits
// for the program's first idle. `before(page)` runs before the navigation.
export async function openGame(browser, url, options = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openTab(context, url, options);
    return { page, context, close: () => context.close() };
  } catch (error) {
    await context.close();
    throw error;
  }
}

// The same in a new tab of `context`, beside its others (which share its
// IndexedDB): the page, waited out to its first idle.
export async function openTab(context, url, { width = 1024, height = 768, dpr = 1, touch = false,
  before, ...options } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch });
  await page.evaluateOnNewDocument(`${instrument}\nzandorixInstrument(${JSON.stringify(options)});`);
  if (before) await before(page);
  await page.goto(url);
  await settle(page);
  return page;
}

// How long a page may take to answer before the test fails: far beyond
// any wait the program has, so that only a page that never answers
// reaches it.
const LIMIT_MS = 30000;

// `promise`, or a failure saying that `what` did not happen in time.
export async function within(promise, what) {
  let timer;
  const limit = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} within ${LIMIT_MS} ms`)), LIMIT_MS);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

// Waits until the program has gone idle after the last input the page was
// given (the first idle of the program when none was), or fails at once
// when the page says it could not start.
export async function settle(page) {
  await within(idleAfterInput(page), 'the program did not go idle after the last input');
}

function idleAfterInput(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const root = document.documentElement;
    const failed = () => root.dataset.zandorix === 'error';
    const done = () => (window.zandorixIdle ?? 0) > window.zandorixTest.inputIdle;
    const watch = new MutationObserver(check);
    function check() {
      if (failed()) reject(new Error(`the page failed: ${document.getElementById('error')?.textContent}`));
      else if (done()) resolve();
      else return;
      watch.disconnect();
      window.removeEventListener('zandorix-idle', check);
    }
    watch.observe(root, { attributes: true });
    window.addEventListener('zandorix-idle', check);
    check();
  }));
}

// The canvas's backing store as { width, height, data } (RGBA), the
// rectangle [x, y, w, h] of it when given.
export async function canvasPixels(page, rect) {
  const { width, height, base64 } = await page.evaluate((rect) => {
    const canvas = document.getElementById('desktop');
    const [x, y, w, h] = rect ?? [0, 0, canvas.width, canvas.height];
    const bytes = canvas.getContext('2d').getImageData(x, y, w, h).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: w, height: h, base64: btoa(text) };
  }, rect ?? null);
  return { width, height, data: Buffer.from(base64, 'base64') };
}

// Where program pixel (x, y) of the desktop is in the page's CSS pixels,
// at `factor` device pixels a program pixel: the middle of its square.
export async function pageAt(page, { x, y }, factor = 1) {
  return page.evaluate(({ x, y, factor }) => {
    const canvas = document.getElementById('desktop');
    const box = canvas.getBoundingClientRect();
    const cssPerDevice = box.width / canvas.width;
    return {
      x: box.left + (x * factor + factor / 2) * cssPerDevice,
      y: box.top + (y * factor + factor / 2) * cssPerDevice,
    };
  }, { x, y, factor });
}

// A click (or, with `touch`, a tap) on program pixel `at`, waited out.
export async function clickAt(page, at, { factor = 1, touch = false } = {}) {
  const { x, y } = await pageAt(page, at, factor);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await settle(page);
}

// Keys as puppeteer names them ('Enter', 'Alt+s'), each waited out.
export async function press(page, ...keys) {
  for (const key of keys) {
    const parts = key.split('+');
    const last = parts.pop();
    for (const held of parts) await page.keyboard.down(held);
    await page.keyboard.press(last);
    for (const held of parts.reverse()) await page.keyboard.up(held);
    await settle(page);
  }
}

// Text typed a character at a time. A character beyond the US layout comes
// as a key press whose key is that character, as from a keyboard that has it.
export async function typeText(page, text) {
  const client = await page.createCDPSession();
  try {
    for (const ch of text) {
      if (/^[\x20-\x7e]$/.test(ch)) {
        await page.keyboard.type(ch);
      } else {
        await client.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
        await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
      }
      await settle(page);
    }
  } finally {
    await client.detach();
  }
}

// The page's title as the page set it: the title element's text, which
// keeps the caption's blanks (document.title collapses runs of them).
export const title = (page) => page.evaluate(() => document.querySelector('title')?.textContent);

// The canvas at `factor` device pixels a program pixel, read back as the
// program's picture: { width, height, data } with one pixel a square, and
// `mixed`, the first square [x, y] whose device pixels are not all alike
// (null when every square is uniform). The backing store's width and
// height must be whole squares.
export async function programPixels(page, factor) {
  const { width, height, base64, mixed } = await page.evaluate((f) => {
    const canvas = document.getElementById('desktop');
    const store = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const width = Math.floor(canvas.width / f), height = Math.floor(canvas.height / f);
    const words = new Uint32Array(store.data.buffer);
    const out = new Uint32Array(width * height);
    let mixed = null;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const first = words[y * f * canvas.width + x * f];
        out[y * width + x] = first;
        for (let dy = 0; dy < f && mixed === null; ++dy)
          for (let dx = 0; dx < f; ++dx)
            if (words[(y * f + dy) * canvas.width + x * f + dx] !== first) { mixed = [x, y]; break; }
      }
    }
    const bytes = new Uint8Array(out.buffer);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width, height, base64: btoa(text), mixed };
  }, factor);
  return { width, height, data: Buffer.from(base64, 'base64'), mixed };
}

// The canvas's backing size, its box in CSS pixels, and what of the page
// scrolls past the viewport.
export async function layout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('desktop');
    const box = canvas.getBoundingClientRect();
    const scroller = document.scrollingElement;
    return {
      backing: [canvas.width, canvas.height],
      box: [box.left, box.top, box.width, box.height],
      viewport: [innerWidth, innerHeight],
      scroll: [scroller.scrollWidth - innerWidth, scroller.scrollHeight - innerHeight],
      ratio: devicePixelRatio,
    };
  });
}
