// Pictures as RGBA rows: read from PNG and written back, cut square for
// the page's icons, and the checks the native picture tests make on them
// (how much of a colour a region shows).
import { crc32, deflateSync, inflateSync } from 'node:zlib';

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

// Encodes { width, height, rgba } as an 8-bit RGBA PNG.
export function encodePng({ width, height, rgba }) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA, deflate, no filter, no interlace
  const stride = width * 4;
  const raw = Buffer.alloc((stride + 1) * height); // each row's filter byte stays 0 (none)
  for (let y = 0; y < height; ++y) rgba.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The square of `size` picture pixels centred on (x, y), scaled to `pixels`
// a side by averaging the picture pixels under each; outside the picture it
// takes the colour of the picture's nearest edge.
export function square(picture, { x, y, size }, pixels) {
  const rgba = Buffer.alloc(pixels * pixels * 4);
  const step = size / pixels, left = x - size / 2, top = y - size / 2;
  const clamp = (value, most) => Math.min(most, Math.max(0, value));
  for (let row = 0; row < pixels; ++row)
    for (let col = 0; col < pixels; ++col) {
      const sum = [0, 0, 0, 0];
      let count = 0;
      for (let sy = Math.floor(top + row * step); sy < Math.ceil(top + (row + 1) * step); ++sy)
        for (let sx = Math.floor(left + col * step); sx < Math.ceil(left + (col + 1) * step); ++sx) {
          const i = (clamp(sy, picture.height - 1) * picture.width + clamp(sx, picture.width - 1)) * 4;
          for (let c = 0; c < 4; ++c) sum[c] += picture.rgba[i + c];
          ++count;
        }
      for (let c = 0; c < 4; ++c) rgba[(row * pixels + col) * 4 + c] = Math.round(sum[c] / count);
    }
  return { width: pixels, height: pixels, rgba };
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
