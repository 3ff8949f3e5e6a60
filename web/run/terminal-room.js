// The room a terminal's rows take, kept from the start so that nothing
// moves when the widget opens. A row is as tall as the widget makes it (its
// font's whole box, rounded up in the screen's pixels), which differs by a
// pixel between browsers; the page's style reads it as --terminal-row.
export function keepTerminalRoom(pane, container, fontFamily) {
  if (typeof OffscreenCanvas !== 'function') return;
  // eslint-disable-next-line compat/compat -- tested for above: Firefox before 105 keeps no room
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  const size = parseFloat(getComputedStyle(container).fontSize);
  if (context === null || !(size > 0)) return;
  context.font = `${size}px ${fontFamily}`;
  const { fontBoundingBoxAscent: ascent, fontBoundingBoxDescent: descent } = context.measureText('W');
  const ratio = devicePixelRatio || 1;
  const row = Math.ceil((ascent + descent) * ratio) / ratio;
  if (row > 0) pane.style.setProperty('--terminal-row', `${row}px`);
}
