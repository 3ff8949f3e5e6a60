// One colour per byte, as in the layout diagram: blue to orange, the same
// in the strip, the grids, the handout and the figures saved from them.
export function byteHue(value) {
  return (0.58 - (0.5 * value) / 23) * 360;
}

// The saturation and lightness of a byte's colour in the light scheme
// (layouts.css: hsl(var(--hue) 75% var(--value-lightness))).
const SATURATION = 0.75;
const LIGHTNESS = 0.86;

// A byte's colour in the light scheme as '#rrggbb', for what carries no
// stylesheet: the figures (figure-svg.js), which slide programs read too.
/** @param {number} value @returns {string} */
export function byteColour(value) {
  const hue = byteHue(value);
  const reach = SATURATION * Math.min(LIGHTNESS, 1 - LIGHTNESS);
  // CSS Color 4's conversion of hsl() to sRGB.
  const channel = (n) => {
    const k = (n + hue / 30) % 12;
    const level = LIGHTNESS - reach * Math.max(-1, Math.min(k - 3, 9 - k, 1));
    return Math.round(level * 255).toString(16).padStart(2, '0');
  };
  return `#${channel(0)}${channel(8)}${channel(4)}`;
}
