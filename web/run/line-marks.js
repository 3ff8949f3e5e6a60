// A marker on each listing line a terminal has written, so that the line
// that names a byte can be marked. The mark is a decoration: the selection
// and the scrolling stay the reader's own.

// The marked line's colour, the page's focus colour washed out: decorations
// take #RRGGBB only.
const markColour = (dark) => (dark ? '#5c4800' : '#ffe58f');

export class LineMarks {
  // `terminal`: the xterm Terminal, opened or not yet.
  constructor(terminal, dark) {
    this.terminal = terminal;
    this.dark = dark;
    // Byte value to { marker, length } of the line that names it.
    this.lines = new Map();
    // The byte whose line is marked, and the decoration that marks it.
    this.marked = null;
    this.decoration = null;
  }

  // The listing lines just written (null for other lines), the last ending
  // where the cursor's row begins: each gets a marker.
  note(listed) {
    listed.forEach((line, index) => {
      if (line === null) return;
      const marker = this.terminal.registerMarker(index - listed.length);
      this.lines.get(line.value)?.marker.dispose();
      if (marker) this.lines.set(line.value, { marker, length: line.element.length });
    });
    // The marked byte's line may be new, and its old marker gone.
    if (listed.some((line) => line?.value === this.marked)) this.show(this.marked);
  }

  recolour(dark) {
    this.dark = dark;
    this.show(this.marked);
  }

  // Marks the subscripts on the line that names byte `value` (null: none).
  // A line scrolled out of the terminal's view stays out of it: each block
  // fits the terminal, and a reader who scrolled back chose what to see.
  show(value) {
    this.marked = value;
    this.decoration?.dispose();
    this.decoration = null;
    if (this.terminal.element === undefined) return;
    const found = value === null ? undefined : this.lines.get(value);
    if (found === undefined || found.marker.isDisposed) return;
    const decoration = this.terminal.registerDecoration({
      marker: found.marker,
      x: 0,
      width: found.length,
      backgroundColor: markColour(this.dark),
    });
    if (decoration === undefined) return;
    decoration.onRender((element) => element.classList.add('line-mark'));
    this.decoration = decoration;
  }

  // Every marker gone, with the screen they stood on; the marked byte is
  // kept for the lines to come.
  forget() {
    for (const { marker } of this.lines.values()) marker.dispose();
    this.lines.clear();
    this.decoration?.dispose();
    this.decoration = null;
  }

  dispose() {
    this.forget();
  }
}
