// The page's mirror of the program for assistive technology: in each state
// (the About box, the main window, a dialog, a menu open, a game won)
// Chromium's accessibility tree holds every window and control the player
// can see, with its role, name and state, the program's focus is the
// keyboard field's active descendant, axe-core finds nothing wrong in the
// mirror, and the mirror lies under no pointer; a 1x2 game is won by clicks on the mirrored cells alone,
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

// A node of Chromium's tree as a "role name [states]" line.
function line(n) {
  const states = (n.properties || [])
    .filter((p) => ['checked', 'disabled', 'selected', 'hasPopup'].includes(p.name) &&
                   p.value.value && p.value.value !== 'false')
    .map((p) => p.name);
  // A row is named by its cells' texts: only its role is kept.
  const name = n.role.value === 'row' ? '' : (n.name?.value ?? '').trim();
  const description = n.description?.value ? ` (${n.description.value})` : '';
  return `${n.role.value}${name ? ` ${name}` : ''}${description}${states.length ? ` [${states.join(' ')}]` : ''}`;
}

// Chromium's tree: the lines of the nodes that are not ignored (text and
// plain containers left out), and the line of the node that is the focused
// keyboard field's active descendant (or of the field itself).
async function tree(page) {
  const client = await page.createCDPSession();
  try {
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    const shown = nodes.filter((n) => !n.ignored && !['StaticText', 'InlineTextBox', 'generic']
      .includes(n.role?.value));
    const focused = shown.find((n) => n.role.value !== 'RootWebArea' &&
      n.properties?.some((p) => p.name === 'focused' && p.value.value));
    const active = focused?.properties.find((p) => p.name === 'activedescendant')?.value.relatedNodes[0];
    const target = active ? nodes.find((n) => n.backendDOMNodeId === active.backendDOMNodeId) : focused;
    return { lines: shown.map(line), focus: target ? line(target) : null };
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
  { what: 'the About box', keys: [], focus: 'button OK',
    has: ['dialog About Zandorix', 'button OK'] },
  { what: 'the main window', keys: ['Enter'], focus: 'grid Board', has: mainWindow },
  { what: 'the board\'s cursor', keys: ['ArrowRight'], focus: 'gridcell face down [selected]',
    has: mainWindow },
  { what: 'a menu open', keys: ['Alt+s'], focus: 'menuitem 3x5',
    has: ['menu Setup', 'menuitem 3x5', 'menuitemcheckbox 4x7 [checked]', 'menuitem Tiles [hasPopup]',
      ...mainWindow] },
  { what: 'a dialog', keys: ['Escape', 'Escape', 'Alt+s', 'd', 'Tab', 'Space'],
    focus: 'checkbox Speed (click away) [checked]',
    has: ['dialog Zandorix -- Display Time', 'textbox Enter time for tile display:',
      'checkbox Speed (click away) [checked]', 'button OK', 'button Cancel',
      'region Zandorix 2.1 [disabled]'] },
  // The push button that Enter presses says so in its description.
  { what: 'a message box', keys: ['Escape', 'Alt+g', 'h', 'Enter'], focus: 'button Yes (default)',
    has: ['alertdialog Zandorix 2.1', 'button Yes (default)', 'button No',
      'dialog Zandorix High Scores [disabled]'] },
];

test('every state\'s windows and controls are in the accessibility tree, and axe finds no fault', async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    for (const { what, keys, focus, has } of states) {
      await press(page, ...keys);
      const now = await tree(page);
      for (const l of has) assert.ok(now.lines.includes(l), `${what}: "${l}" in\n${now.lines.join('\n')}`);
      assert.equal(now.focus, focus, `${what}: the focus`);
      assert.equal(await page.evaluate(() => document.elementFromPoint(0, 0)?.id), 'desktop',
        `${what}: the canvas under the pointer at the corner`);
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
    assert.deepEqual((await tree(page)).lines.filter((l) => l.startsWith('gridcell')),
      ['gridcell face down', 'gridcell face down']);
    await activate(page, '[role=gridcell]', 0);
    await assertLikeDriver(page, [...sized, 'tile 0'], 'the first cell clicked');
    const turned = await said(page);
    assert.match(turned, /^Row 1, column 1: .+\.$/, 'the turn read out');
    await activate(page, '[role=gridcell]', 1);
    await assertLikeDriver(page, [...sized, 'tile 0', 'tile 1'], 'the second cell clicked');
    assert.match(await said(page), /A pair\. Score 50, points on offer 50\. Well done! The game is won with a score of 50\./);
    const won = await tree(page);
    assert.ok(won.lines.some((l) => l.startsWith('alertdialog Zandorix 2.1')),
      `the message box in\n${won.lines.join('\n')}`);
    assert.equal(won.focus, 'button OK (default)', 'the focus on its OK button, the default one');
    await assertNoViolations(page, 'a game won');
    // The mirrored OK button closes the box as a click on it does.
    await activate(page, '[role=alertdialog] [role=button]');
    await assertLikeDriver(page, [...sized, 'tile 0', 'tile 1', 'press 1'], 'the box answered');
  });
});

// The help window's topic is a document: its text, its list and its links
// are in the tree; Tab's link is the active descendant, and a click on a
// mirrored link follows it as a click on the canvas would.
test('the help window\'s topic is read as a document whose links can be followed', async () => {
  await site.play(QUERY, { holdClock: true }, async ({ page }) => {
    await page.waitForNetworkIdle();
    await press(page, 'Enter', 'Alt+h', 'i', 'Tab');
    const contents = await tree(page);
    for (const l of ['region Zandorix Help - Zandorix Help Contents', 'button Contents',
      'document Zandorix Help Contents', 'paragraph', 'list', 'listitem', 'link Playing Zandorix',
      'link Using Help'])
      assert.ok(contents.lines.includes(l), `"${l}" in\n${contents.lines.join('\n')}`);
    assert.equal(contents.focus, 'link Playing Zandorix', 'the focus on the link Tab selected');
    await assertNoViolations(page, 'the help window');
    await activate(page, '[role=link]', 1);
    await assertLikeDriver(page, ['press 1', 'menu 115', 'key Tab', 'key Tab', 'key Enter'],
      'the link followed');
    assert.ok((await tree(page)).lines.includes('document How the Score Is Counted'),
      'the topic it went to');
  });
});
