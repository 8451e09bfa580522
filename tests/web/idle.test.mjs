// Idle in play: with the clock running and nothing happening for 20 s, the
// page runs no animation frame and at most 22 timer, message and idle
// callbacks in all (the game's tick is one a second).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { skipUnlessReady } from './lib/site.mjs';

skipUnlessReady();
const { useSite } = await import('./lib/fixture.mjs');
const { clickAt } = await import('./lib/browser.mjs');
const { clickControl, QUERY, reference } = await import('./lib/reference.mjs');
const { tileCentre } = await import('./lib/driver.mjs');
const { idleCalls } = await import('./lib/idle.mjs');

const site = useSite();
const GS_PICK_SECOND = 2;

test('20 s of a game in play wake the page at most 22 times and draw no animation frame', async () => {
  const started = reference(['press 1', 'tile 0']).dump;
  assert.equal(started.Game_State, GS_PICK_SECOND, "the driver's game is in play");
  await site.play(QUERY, { count: true }, async ({ page }) => {
    await clickControl(page, [], 1);
    await clickAt(page, tileCentre(started, 0));
    const { calls, frames, seconds } = await idleCalls(page, 20);
    assert.ok(seconds >= 20, `the page's clock moved ${seconds} s`);
    assert.equal(frames, 0, 'animation frames');
    assert.ok(calls <= 22, `${calls} callbacks in ${seconds.toFixed(1)} s`);
    // The game's tick must be seen, or the page's callbacks escape the count.
    assert.ok(calls >= 10, `only ${calls} callbacks counted in ${seconds.toFixed(1)} s of play`);
  });
});
