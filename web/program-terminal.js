// A program's terminal: the widget in the colours of the reader's scheme,
// Tab left to the page, text shown as a terminal's output processing makes
// it, and a marker on each listing line so that a byte's line can be
// selected and scrolled to.
import { Terminal } from './xterm/xterm.js';
import { Disposables } from './disposables.js';

function themeFor(dark) {
  return dark
    ? { background: '#0d1117', foreground: '#e6edf3', cursor: '#e6edf3',
        selectionBackground: '#6e5a0080', selectionInactiveBackground: '#6e5a0080' }
    : { background: '#ffffff', foreground: '#1f2328', cursor: '#1f2328',
        selectionBackground: '#ffd33d80', selectionInactiveBackground: '#ffd33d80' };
}

export class ProgramTerminal {
  // `onKeys(keys)`: what is typed or pasted.
  constructor({ onKeys }) {
    this.disposables = new Disposables();
    const scheme = matchMedia('(prefers-color-scheme: dark)');
    this.terminal = this.disposables.add(new Terminal({
      cols: 30,
      rows: 27,
      scrollback: 2000,
      fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
      fontSize: 14,
      theme: themeFor(scheme.matches),
    }));
    this.disposables.listen(scheme, 'change', (event) => {
      this.terminal.options.theme = themeFor(event.matches);
    });
    this.disposables.add(this.terminal.onData(onKeys));
    // Tab moves on to the next control, so that the keyboard alone can
    // leave a terminal; neither program reads a tab.
    this.terminal.attachCustomKeyEventHandler(
      (event) => !(event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey));
    // Byte value to { marker, length } of the line that names it.
    this.lines = new Map();
    this.atLineStart = true;
    this.opened = new Promise((resolve) => {
      this.resolveOpened = resolve;
    });
    this.disposables.add(() => this.forgetLines());
  }

  // Draws the widget in the page, with all that was written before.
  open(container, label) {
    this.terminal.open(container);
    this.terminal.textarea.setAttribute('aria-label', label);
    this.resolveOpened();
  }

  get isOpen() {
    return this.terminal.element !== undefined;
  }

  // Text on the terminal; lone line feeds become CR LF.
  show(text, done) {
    if (!text) return;
    this.atLineStart = text.endsWith('\n');
    this.terminal.write(text.replace(/\r?\n/g, '\r\n'), done);
  }

  // Text that begins on a line of its own.
  showOnItsLine(text, done) {
    this.show(`${this.atLineStart ? '' : '\n'}${text}`, done);
  }

  // Clears the screen and the scrollback. The reset goes through the
  // widget's write queue, after whatever it still holds: nothing written
  // before it shows after it.
  reset() {
    this.forgetLines();
    this.terminal.write('\x1bc');
    this.atLineStart = true;
  }

  focus() {
    this.terminal.focus();
  }

  // Calls `then` once the terminal is open and has drawn all written so far.
  whenDrawn(then) {
    const taken = new Promise((resolve) => this.terminal.write('', resolve));
    Promise.all([this.opened, taken]).then(() => requestAnimationFrame(then));
  }

  // The listing lines just written (null for other lines), the last ending
  // where the cursor's row begins: each gets a marker.
  noteLines(listed) {
    listed.forEach((line, index) => {
      if (line === null) return;
      const marker = this.terminal.registerMarker(index - listed.length);
      this.lines.get(line.value)?.marker.dispose();
      if (marker) this.lines.set(line.value, { marker, length: line.element.length });
    });
  }

  forgetLines() {
    for (const { marker } of this.lines.values()) marker.dispose();
    this.lines.clear();
  }

  // Selects the line that names byte `value`, scrolled into view; null
  // clears the selection.
  selectLine(value) {
    if (!this.isOpen) return;
    const found = value === null ? undefined : this.lines.get(value);
    if (found === undefined || found.marker.isDisposed) {
      this.terminal.clearSelection();
      return;
    }
    const row = found.marker.line;
    this.terminal.select(0, row, found.length);
    const top = this.terminal.buffer.active.viewportY;
    if (row < top || row >= top + this.terminal.rows) {
      this.terminal.scrollToLine(Math.max(0, row - (this.terminal.rows >> 1)));
    }
  }

  dispose() {
    this.disposables.dispose();
  }
}
