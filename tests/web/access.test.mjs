// The page's mirror of the program for assistive technology: in each state
// (the About box, the main window, a dialog, a menu open, a game won)
// Chromium's accessibility tree holds every window and control the player
// can see, with its role, name and state, and axe-core finds nothing wrong
// in the mirror; a 1x2 game is won by clicks on the mirrored cells alone,
// with the driver's pixels, and its turns are read out.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { press, settle } = await import('./lib/browser.mjs');
const { assertLikeDriver, QUERY } = await import('./lib/reference.mjs');
const { AxePuppeteer } = createRequire(import.meta.url)('@axe-core/puppeteer');

const site = useSite();

// Chromium's tree, as "role name" lines of the nodes that are not ignored
// (text and plain containers left out), with the states that hold in brackets.
async function tree(page) {
  const client = await page.createCDPSession();
  try {
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored && n.role?.value !== 'StaticText' &&
                               n.role?.value !== 'InlineTextBox' && n.role?.value !== 'generic')
      .map((n) => {
        const states = (n.properties || [])
          .filter((p) => ['checked', 'disabled', 'selected', 'hasPopup'].includes(p.name) &&
                         p.value.value && p.value.value !== 'false')
          .map((p) => p.name);
        // A row is named by its cells' texts: only its role is kept.
        const name = n.role.value === 'row' ? '' : (n.name?.value ?? '').trim();
        return `${n.role.value}${name ? ` ${name}` : ''}${states.length ? ` [${states.join(' ')}]` : ''}`;
      });
  } finally {
    await client.detach();
  }
}

async function assertNoViolations(page, what) {
  const result = await new AxePuppeteer(page).include('#access').analyze();
  assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`),
    [], `${what}: axe-core`);
}

const mainWindow = ['region Zandorix 2.1', 'menubar', 'menuitem Game [hasPopup]',
  'menuitem Setup [hasPopup]', 'menuitem Help [hasPopup]', 'grid Board', 'row', 'gridcell face down',
  'button Pause'];

const states = [
  { what: 'the About box', keys: [],
    has: ['dialog About Zandorix', 'button OK'] },
  { what: 'the main window', keys: ['Enter'], has: mainWindow },
  { what: 'a menu open', keys: ['Alt+s'],
    has: ['menu Setup', 'menuitem 3x5', 'menuitemcheckbox 4x7 [checked]', 'menuitem Tiles [hasPopup]',
      ...mainWindow] },
  { what: 'a dialog', keys: ['Escape', 'Escape', 'Alt+s', 'd', 'Tab', 'Space'],
    has: ['dialog Zandorix -- Display Time', 'textbox Enter time for tile display:',
      'checkbox Speed (click away) [checked]', 'button OK', 'button Cancel',
      'region Zandorix 2.1 [disabled]'] },
];

test('every state\'s windows and controls are in the accessibility tree, and axe finds no fault', async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    for (const { what, keys, has } of states) {
      await press(page, ...keys);
      const now = await tree(page);
      for (const line of has) assert.ok(now.includes(line), `${what}: "${line}" in\n${now.join('\n')}`);
      await assertNoViolations(page, what);
    }
  });
});

// A click on a mirrored node, as a screen reader gives it, waited out.
async function activate(page, selector, index = 0) {
  await page.evaluate((selector, index) => {
    window.zandorixTest.inputIdle = window.zandorixIdle;
    document.querySelectorAll(`#access ${selector}`)[index].click();
  }, selector, index);
  await settle(page);
}

const said = (page) => page.evaluate(() => document.querySelector('#access + [aria-live]').textContent);

test('a 1x2 game is won by clicks on the mirrored cells alone', async () => {
  const sized = ['key Enter', 'key Alt+G', 'key n', 'key Alt+S', 'key c', 'type 1', 'key Tab', 'type 2',
    'key Enter'];
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await press(page, 'Enter', 'Alt+g', 'n', 'Alt+s', 'c', '1', 'Tab', '2', 'Enter');
    await assertLikeDriver(page, sized, 'the 1x2 board');
    assert.deepEqual((await tree(page)).filter((l) => l.startsWith('gridcell')),
      ['gridcell face down', 'gridcell face down']);
    await activate(page, '[role=gridcell]', 0);
    await assertLikeDriver(page, [...sized, 'tile 0'], 'the first cell clicked');
    const turned = await said(page);
    assert.match(turned, /^Row 1, column 1: .+\.$/, 'the turn read out');
    await activate(page, '[role=gridcell]', 1);
    await assertLikeDriver(page, [...sized, 'tile 0', 'tile 1'], 'the second cell clicked');
    assert.match(await said(page), /A pair\. Score 50, points on offer 50\. Well done! The game is won with a score of 50\./);
    const won = await tree(page);
    assert.ok(won.some((l) => l.startsWith('alertdialog Zandorix 2.1')), `the message box in\n${won.join('\n')}`);
    assert.ok(won.includes('button OK'), 'its OK button');
    await assertNoViolations(page, 'a game won');
    // The mirrored OK button closes the box as a click on it does.
    await activate(page, '[role=alertdialog] [role=button]');
    await assertLikeDriver(page, [...sized, 'tile 0', 'tile 1', 'press 1'], 'the box answered');
  });
});
