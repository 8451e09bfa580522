// Pictures held against each other: every pixel, and the first that differs named.
import assert from 'node:assert/strict';

// A part [x, y, w, h] of an RGBA picture.
export function crop(image, [x, y, w, h]) {
  const data = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row)
    image.data.copy(data, row * w * 4, ((y + row) * image.width + x) * 4, ((y + row) * image.width + x + w) * 4);
  return { width: w, height: h, data };
}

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
