// A program's terminal: the widget in the colours of the reader's scheme,
// Tab left to the page, Ctrl-C copying a selection, text shown as a
// terminal's output processing makes it, and a marker on each listing line
// so that a byte's line can be marked. The mark is a decoration: the
// selection and the scrolling are the reader's own.
import { Terminal } from './xterm/xterm.js';
import { Disposables } from './disposables.js';

function themeFor(dark) {
  return dark
    ? { background: '#0d1117', foreground: '#e6edf3', cursor: '#e6edf3',
        selectionBackground: '#264f78', selectionInactiveBackground: '#264f78' }
    : { background: '#ffffff', foreground: '#1f2328', cursor: '#1f2328',
        selectionBackground: '#b6d7ff', selectionInactiveBackground: '#b6d7ff' };
}

// The marked line's colour, the page's focus colour washed out: decorations
// take #RRGGBB only.
const markColour = (dark) => (dark ? '#5c4800' : '#ffe58f');

// Ctrl-C (or Ctrl-Shift-C) while text is selected copies it, as Windows
// consoles do; without a selection it reaches the program.
const isCopyChord = (event) => event.type === 'keydown' && event.ctrlKey && !event.altKey &&
  !event.metaKey && event.key.toLowerCase() === 'c';

export class ProgramTerminal {
  // `onKeys(keys)`: what is typed or pasted.
  constructor({ onKeys }) {
    this.disposables = new Disposables();
    const scheme = matchMedia('(prefers-color-scheme: dark)');
    this.terminal = this.disposables.add(new Terminal({
      cols: 17,
      rows: 27,
      scrollback: 2000,
      fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
      fontSize: 14,
      theme: themeFor(scheme.matches),
      // registerDecoration is still a proposed call in this version.
      allowProposedApi: true,
    }));
    this.dark = scheme.matches;
    this.disposables.listen(scheme, 'change', (event) => {
      this.dark = event.matches;
      this.terminal.options.theme = themeFor(event.matches);
      this.markLine(this.marked);
    });
    this.disposables.add(this.terminal.onData(onKeys));
    this.terminal.attachCustomKeyEventHandler((event) => {
      if (isCopyChord(event) && this.terminal.hasSelection()) {
        event.preventDefault();
        this.copySelection();
        return false;
      }
      // Tab moves on to the next control, so that the keyboard alone can
      // leave a terminal; neither program reads a tab.
      return !(event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey);
    });
    // The byte whose line is marked, and the decoration that marks it.
    this.marked = null;
    this.mark = null;
    // Byte value to { marker, length } of the line that names it.
    this.lines = new Map();
    this.atLineStart = true;
    this.opened = new Promise((resolve) => {
      this.resolveOpened = resolve;
    });
    this.disposables.add(() => this.forgetLines());
  }

  // Draws the widget in the page, with all that was written before.
  // Its font is as large as the page's style makes the container's.
  open(container, label) {
    const size = parseFloat(getComputedStyle(container).fontSize);
    if (size > 0) this.terminal.options.fontSize = size;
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
    // The marked byte's line may be new, and its old marker gone.
    if (listed.some((line) => line?.value === this.marked)) this.markLine(this.marked);
  }

  forgetLines() {
    for (const { marker } of this.lines.values()) marker.dispose();
    this.lines.clear();
    this.mark?.dispose();
    this.mark = null;
  }

  // The selection to the clipboard; where the browser has no clipboard
  // for the page (a page from a file, an older browser), the copy event
  // the widget answers with its selection.
  copySelection() {
    const text = this.terminal.getSelection();
    const byCommand = () => document.execCommand('copy');
    if (navigator.clipboard?.writeText) navigator.clipboard.writeText(text).catch(byCommand);
    else byCommand();
  }

  // Marks the subscripts on the line that names byte `value` (null: none).
  // A line scrolled out of the terminal's view stays out of it: each block
  // fits the terminal, and a reader who scrolled back chose what to see.
  markLine(value) {
    this.marked = value;
    this.mark?.dispose();
    this.mark = null;
    if (!this.isOpen) return;
    const found = value === null ? undefined : this.lines.get(value);
    if (found === undefined || found.marker.isDisposed) return;
    const mark = this.terminal.registerDecoration({
      marker: found.marker,
      x: 0,
      width: found.length,
      backgroundColor: markColour(this.dark),
    });
    if (mark === undefined) return;
    mark.onRender((element) => element.classList.add('line-mark'));
    this.mark = mark;
  }

  dispose() {
    this.disposables.dispose();
  }
}
