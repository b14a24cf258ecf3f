// Pictures of the page, as RGBA rows, and the checks the native picture
// tests make on them: how much of a colour a region shows.
import { inflateSync } from 'node:zlib';

// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what the browser's
// screenshots are) into { width, height, rgba }.
export function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = value & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i) for (let c = 0; c < channels; ++c) rgba[i * 4 + c] = rows[i * channels + c];
  return { width, height, rgba };
}

// How many pixels of `picture` inside `box` ({x, y, w, h}, default the
// whole picture) lie within `tolerance` (of 255, per channel) of `colour`
// (0..1 channels, as the game's palette gives them).
export function pixelsNear(picture, colour, { box, tolerance = 24 } = {}) {
  const { x = 0, y = 0, w = picture.width, h = picture.height } = box ?? {};
  const want = colour.map((c) => Math.round(c * 255));
  let count = 0;
  for (let row = Math.max(0, y); row < Math.min(picture.height, y + h); ++row)
    for (let col = Math.max(0, x); col < Math.min(picture.width, x + w); ++col) {
      const i = (row * picture.width + col) * 4;
      if (want.every((c, k) => Math.abs(picture.rgba[i + k] - c) <= tolerance)) ++count;
    }
  return count;
}

// How many distinct colours (to 4 bits a channel) the picture has.
export function distinctColours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4)
    seen.add(((picture.rgba[i] >> 4) << 8) | ((picture.rgba[i + 1] >> 4) << 4) | (picture.rgba[i + 2] >> 4));
  return seen.size;
}
