// One colour per byte, as in the layout diagram: blue to orange, the same
// in the strip, the grids and the handout.
export function byteHue(value) {
  return (0.58 - (0.5 * value) / 23) * 360;
}
