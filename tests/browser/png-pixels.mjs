// A PNG's size and pixels, read in node with nothing but zlib: 8 bits a
// channel, RGB or RGBA, not interlaced, which is what rsvg-convert and the
// browsers' canvases write. Anything else is refused with its reason.
import { inflateSync } from 'node:zlib';

export const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The chunks in order: { type, data }.
function chunksOf(bytes) {
  if (!bytes.subarray(0, 8).equals(PNG_SIGNATURE)) throw new Error('no PNG signature');
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const size = bytes.readUInt32BE(at);
    chunks.push({ type: bytes.toString('latin1', at + 4, at + 8), data: bytes.subarray(at + 8, at + 8 + size) });
    at += 12 + size;
  }
  return chunks;
}

// Its header: { width, height, depth, colour, interlace }.
export function pngHeader(bytes) {
  const [first] = chunksOf(bytes);
  if (first?.type !== 'IHDR') throw new Error('the PNG does not begin with its header');
  const { data } = first;
  return { width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8], colour: data[9], interlace: data[12] };
}

const paeth = (left, up, upLeft) => {
  const guess = left + up - upLeft;
  const [a, b, c] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - upLeft)];
  return a <= b && a <= c ? left : b <= c ? up : upLeft;
};

// { width, height, pixel(x, y) }: pixel gives [red, green, blue, alpha].
export function readPng(bytes) {
  const header = pngHeader(bytes);
  const channels = { 2: 3, 6: 4 }[header.colour];
  if (header.depth !== 8 || channels === undefined || header.interlace !== 0) {
    throw new Error(`a PNG of depth ${header.depth}, colour type ${header.colour}, interlace ${header.interlace} is not read here`);
  }
  const packed = inflateSync(Buffer.concat(chunksOf(bytes).filter(({ type }) => type === 'IDAT').map(({ data }) => data)));
  const stride = header.width * channels;
  const pixels = Buffer.alloc(stride * header.height);
  for (let row = 0; row < header.height; row++) {
    const filter = packed[row * (stride + 1)];
    const line = packed.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    for (let at = 0; at < stride; at++) {
      const left = at >= channels ? pixels[row * stride + at - channels] : 0;
      const up = row > 0 ? pixels[(row - 1) * stride + at] : 0;
      const upLeft = row > 0 && at >= channels ? pixels[(row - 1) * stride + at - channels] : 0;
      const base = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (base === undefined) throw new Error(`row ${row} has an unknown filter ${filter}`);
      pixels[row * stride + at] = (line[at] + base) & 0xff;
    }
  }
  return {
    width: header.width,
    height: header.height,
    pixel(x, y) {
      const at = y * stride + x * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2], channels === 4 ? pixels[at + 3] : 255];
    },
  };
}
