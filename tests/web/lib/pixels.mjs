// Pictures held against each other: every pixel, and the first that differs named.
import assert from 'node:assert/strict';

// Null when equal, else what differs: the sizes, or the first pixel and the count.
export function difference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `${actual.width} x ${actual.height} against ${expected.width} x ${expected.height}`;
  let first = -1, count = 0;
  for (let i = 0; i < actual.data.length; i += 4) {
    if (actual.data.readUInt32BE(i) !== expected.data.readUInt32BE(i)) {
      if (first < 0) first = i / 4;
      ++count;
    }
  }
  if (count === 0) return null;
  const x = first % actual.width, y = Math.floor(first / actual.width);
  const hex = (img) => img.data.subarray(first * 4, first * 4 + 4).toString('hex');
  return `${count} pixels differ, the first at ${x}, ${y}: ${hex(actual)} against ${hex(expected)}`;
}

export function assertSamePixels(actual, expected, what) {
  const why = difference(actual, expected);
  assert.equal(why, null, `${what}: ${why}`);
}
