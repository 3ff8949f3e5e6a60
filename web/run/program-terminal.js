// A program's terminal: the widget in the colours of the reader's scheme,
// Tab left to the page, Ctrl-C copying a selection (copy-chord.js), text
// shown as a terminal's output processing makes it, and the line that names
// a byte marked (line-marks.js).
import { Terminal } from '../xterm/xterm.js';
import { copySelection, isCopyChord } from './copy-chord.js';
import { Disposables } from '../base/disposables.js';
import { LineMarks } from './line-marks.js';
import { keepTerminalRoom } from './terminal-room.js';
import { onLanguage } from '../base/words.js';
import { wrapWords } from '../base/word-wrap.js';

const FONT_FAMILY = 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace';

function themeFor(dark) {
  return dark
    ? { background: '#0d1117', foreground: '#e6edf3', cursor: '#e6edf3',
        selectionBackground: '#264f78', selectionInactiveBackground: '#264f78' }
    : { background: '#ffffff', foreground: '#1f2328', cursor: '#1f2328',
        selectionBackground: '#b6d7ff', selectionInactiveBackground: '#b6d7ff' };
}

export class ProgramTerminal {
  /** @param {{ onKeys: (keys: string) => void }} options told what is typed or pasted */
  constructor({ onKeys }) {
    this.disposables = new Disposables();
    const scheme = matchMedia('(prefers-color-scheme: dark)');
    this.terminal = this.disposables.add(new Terminal({
      cols: 17,
      rows: 27,
      scrollback: 2000,
      fontFamily: FONT_FAMILY,
      fontSize: 14,
      theme: themeFor(scheme.matches && !document.documentElement.hasAttribute('data-present')),
      // registerDecoration is still a proposed call in this version.
      allowProposedApi: true,
    }));
    this.scheme = scheme;
    this.lineMarks = this.disposables.add(new LineMarks(this.terminal, this.dark));
    this.disposables.listen(scheme, 'change', () => this.recolour());
    this.disposables.add(this.terminal.onData(onKeys));
    this.terminal.attachCustomKeyEventHandler((event) => {
      if (isCopyChord(event) && this.terminal.hasSelection()) {
        event.preventDefault();
        copySelection(this.terminal);
        return false;
      }
      // Tab moves on to the next control, so that the keyboard alone can
      // leave a terminal; neither program reads a tab.
      return !(event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey);
    });
    this.atLineStart = true;
    this.opened = new Promise((resolve) => {
      this.resolveOpened = resolve;
    });
  }

  // Keeps the room the widget will take in `container`, before it opens;
  // `pane`: the element whose style sizes it.
  keepRoom(pane, container) {
    keepTerminalRoom(pane, container, FONT_FAMILY);
  }

  // Dark where the reader's scheme is, unless the page is shown for a room
  // (the projector mode), which is light whatever the scheme.
  get dark() {
    return this.scheme.matches && !document.documentElement.hasAttribute('data-present');
  }

  recolour() {
    this.terminal.options.theme = themeFor(this.dark);
    this.lineMarks.recolour(this.dark);
  }

  // The page's style has changed the terminal's font or colours (the
  // projector mode on or off): the widget and its room follow.
  restyle(pane, container) {
    this.keepRoom(pane, container);
    const size = parseFloat(getComputedStyle(container).fontSize);
    if (size > 0) this.terminal.options.fontSize = size;
    this.recolour();
  }

  // Draws the widget in the page, with all that was written before.
  // Its font is as large as the page's style makes the container's.
  // `label`: its input's name, in the language shown (and again in each
  // one chosen).
  /** @param {any} container @param {() => string} label */
  open(container, label) {
    const size = parseFloat(getComputedStyle(container).fontSize);
    if (size > 0) this.terminal.options.fontSize = size;
    this.terminal.open(container);
    const name = () => this.terminal.textarea.setAttribute('aria-label', label());
    name();
    this.disposables.add(onLanguage(name));
    this.resolveOpened();
  }

  // Text on the terminal; lone line feeds become CR LF.
  show(text, done) {
    if (!text) return;
    this.atLineStart = text.endsWith('\n');
    this.terminal.write(text.replace(/\r?\n/g, '\r\n'), done);
  }

  // The page's own words, on lines of their own, broken at spaces to the
  // terminal's width.
  /** @param {string} words @param {() => void} [done] */
  say(words, done) {
    this.showOnItsLine(`${wrapWords(words, this.terminal.cols).join('\n')}\n`, done);
  }

  // Text that begins on a line of its own.
  showOnItsLine(text, done) {
    this.show(`${this.atLineStart ? '' : '\n'}${text}`, done);
  }

  // Clears the screen and the scrollback. The reset goes through the
  // widget's write queue, after whatever it still holds: nothing written
  // before it shows after it.
  reset() {
    this.lineMarks.forget();
    this.terminal.write('\x1bc');
    this.atLineStart = true;
  }

  focus() {
    this.terminal.focus();
  }

  // Calls `then` once the terminal is open and has drawn all written so far.
  whenDrawn(then) {
    /** @type {Promise<void>} */
    const taken = new Promise((resolve) => this.terminal.write('', resolve));
    Promise.all([this.opened, taken]).then(() => requestAnimationFrame(then));
  }

  // The listing lines just written (null for other lines): see line-marks.js.
  noteLines(listed) {
    this.lineMarks.note(listed);
  }

  // Marks the line that names byte `value` (null: none).
  markLine(value) {
    this.lineMarks.show(value);
  }

  dispose() {
    this.disposables.dispose();
  }
}
