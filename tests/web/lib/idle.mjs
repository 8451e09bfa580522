// What the page does while nobody touches it: the timer, message and idle
// callbacks and the animation frames that ran (instrument.js counts them)
// over `seconds` of the page's own clock.
export async function idleCalls(page, seconds) {
  const start = await page.evaluate(() => {
    window.zandorixTest.calls = 0;
    window.zandorixTest.frames = 0;
    return performance.now();
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const end = await page.evaluate(() => ({ ...window.zandorixTest, now: performance.now() }));
  return { calls: end.calls, frames: end.frames, seconds: (end.now - start) / 1000 };
}
