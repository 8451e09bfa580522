// A minimised window comes back: the page shows the game minimised from its
// system menu as its icon at the bottom of the desktop with its title under
// it, as the driver draws it, and a double click or a double tap on it
// restores the game as it was.
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt, layout, pageAt, press, settle } = await import('./lib/browser.mjs');
const { CALENDAR } = await import('./lib/reference.mjs');
const { assertLikeDriverAt, desktopAt, factorOf } = await import('./lib/screen.mjs');

const site = useSite();

// The main window's system-menu box, in the caption's left corner.
const SYSTEM_MENU = { x: 16 + 4 + 9, y: 16 + 4 + 9 };

const ways = [
  { how: 'a double tap on a phone', screen: { width: 390, height: 844, dpr: 3, touch: true },
    twice: async (page, { x, y }) => {
      await page.touchscreen.tap(x, y);
      await page.touchscreen.tap(x, y);
    } },
  { how: 'a double click on a laptop', screen: { width: 1366, height: 768, dpr: 1 },
    twice: (page, { x, y }) => page.mouse.click(x, y, { clickCount: 2 }) },
];

for (const { how, screen, twice } of ways) {
  test(`the game minimised is its icon on the desktop, and ${how} on it restores it`, async () => {
    await site.play(CALENDAR, { holdClock: true, ...screen }, async ({ page }) => {
      await press(page, 'Enter');
      const factor = await factorOf(page);
      const start = ['time 1000000000', 'key Enter'];
      await clickAt(page, SYSTEM_MENU, { factor, touch: screen.touch });
      await press(page, 'n');
      await assertLikeDriverAt(page, factor, [...start, 'minimize'], 'minimised');
      const [, height] = desktopAt((await layout(page)).backing, factor);
      const icon = await pageAt(page, { x: 21 + 16, y: height - 56 + 16 }, factor);
      await twice(page, icon);
      await settle(page);
      await assertLikeDriverAt(page, factor, [...start, 'minimize', 'restore'], 'restored');
    });
  });
}
