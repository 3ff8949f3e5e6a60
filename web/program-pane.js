// One program in one terminal: runs the module, shows what it prints and
// what is typed, tells the byte strip about each listing line, and starts
// the program again on request.
import { Terminal } from './xterm/xterm.js';
import { InputStopped, LineDiscipline } from './line-discipline.js';
import { LineSplitter, parseListingLine } from './listing-lines.js';
import { loadModule, runProgram } from './wasi-host.js';

const decoder = new TextDecoder('latin1');

function themeFor(dark) {
  return dark
    ? { background: '#0d1117', foreground: '#e6edf3', cursor: '#e6edf3',
        selectionBackground: '#6e5a0080', selectionInactiveBackground: '#6e5a0080' }
    : { background: '#ffffff', foreground: '#1f2328', cursor: '#1f2328',
        selectionBackground: '#ffd33d80', selectionInactiveBackground: '#ffd33d80' };
}

export class ProgramPane {
  // `elements`: { terminal, status, restart, transcript, grid } of this
  // pane in the page (grid: its ArrayGrid), and report(sentence), told why
  // the module did not load, or null once it has. The transcript is a log,
  // out of sight, of what the program printed in this run: the terminal
  // draws its rows for the eye alone, and the widget's own screen-reader
  // mode ignores text that a phone's keyboard or a pasting tool inserts.
  // `waiting`: the status while the program waits for input.
  constructor(name, moduleUrl, suspending, elements, strip, waiting) {
    this.name = name;
    this.moduleUrl = moduleUrl;
    this.suspending = suspending;
    this.elements = elements;
    this.strip = strip;
    this.waiting = waiting;
    // The current run: { stopped }; a run that is no longer current is
    // abandoned, and nothing of it reaches the terminal or the strip.
    this.current = null;
    this.atLineStart = true;
    this.lineMarkers = new Map();
    this.splitter = new LineSplitter();

    const scheme = matchMedia('(prefers-color-scheme: dark)');
    this.terminal = new Terminal({
      cols: 30,
      rows: 27,
      scrollback: 2000,
      fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
      fontSize: 14,
      theme: themeFor(scheme.matches),
    });
    scheme.addEventListener('change', (event) => {
      this.terminal.options.theme = themeFor(event.matches);
    });
    // The widget is drawn in the page by open(), which may come after the
    // program's first block: what it printed waits in the widget's buffer.
    this.isOpen = false;
    this.opened = new Promise((resolve) => {
      this.resolveOpened = resolve;
    });
    this.discipline = new LineDiscipline((text) => this.show(text), () => this.stop());
    this.terminal.onData((keys) => this.discipline.receive(keys));
    // Tab moves on to the next control, so that the keyboard alone can
    // leave a terminal; neither program reads a tab.
    this.terminal.attachCustomKeyEventHandler(
      (event) => !(event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey));
    elements.restart.addEventListener('click', () => {
      this.start();
      this.terminal.focus();
    });
  }

  // Draws the terminal in the page, with all that its program has printed.
  open() {
    this.terminal.open(this.elements.terminal);
    this.terminal.textarea.setAttribute('aria-label', `${this.name} terminal`);
    this.isOpen = true;
    // A mark for bench/web-timing.mjs: the terminal drawn.
    requestAnimationFrame(() => performance.mark(`${this.name}-terminal-ready`));
    this.resolveOpened();
  }

  // Text on the terminal; lone line feeds become CR LF, as a terminal's
  // output processing makes them.
  show(text, done) {
    if (!text) return;
    this.atLineStart = text.endsWith('\n');
    this.terminal.write(text.replace(/\r?\n/g, '\r\n'), done);
  }

  setStatus(state, text) {
    this.elements.terminal.dataset.state = state;
    this.elements.status.textContent = text;
  }

  // What the program printed: shown, and each listing line handed to the
  // strip with the terminal line it landed on, unless the run was
  // abandoned before the terminal wrote it.
  printed(bytes, run) {
    const text = decoder.decode(bytes);
    this.elements.transcript.append(text);
    const listed = this.splitter.push(text).map(parseListingLine);
    this.show(text, () => {
      if (run !== this.current) return;
      listed.forEach((line, index) => {
        if (line === null) return;
        // The cursor is on the row after the last whole line.
        const marker = this.terminal.registerMarker(index - listed.length);
        this.lineMarkers.get(line.value)?.marker.dispose();
        if (marker) this.lineMarkers.set(line.value, { marker, length: line.element.length });
      });
    });
    this.strip.show(this.name, listed.filter((line) => line !== null));
    this.elements.grid.add(listed.filter((line) => line !== null));
  }

  // Selects the line that names byte `value`, scrolled into view; null
  // clears the selection.
  markLine(value) {
    if (!this.isOpen) return;
    const found = value === null ? undefined : this.lineMarkers.get(value);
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

  // A mark for bench/web-timing.mjs: the program waits at its first pause
  // with block 1 drawn, once its terminal is open and has taken the block.
  markFirstPause() {
    this.firstPauseMarked = true;
    const taken = new Promise((resolve) => this.terminal.write('', resolve));
    Promise.all([this.opened, taken]).then(() => {
      requestAnimationFrame(() => performance.mark(`${this.name}-first-pause`));
    });
  }

  // Ctrl-C: the run's input is closed, so its waiting read is refused and
  // the program's stack unwinds; the pane then says it was stopped.
  stop() {
    if (this.current === null) return;
    this.current.stopped = true;
    this.discipline.close();
  }

  // Abandons the run there is, if any, and starts the program afresh.
  async start() {
    const run = { stopped: false };
    const first = this.current === null;
    this.current = run;
    // The old run's waiting read is refused, so that it unwinds and leaves
    // nothing behind.
    this.discipline.reset();
    this.splitter.reset();
    for (const { marker } of this.lineMarkers.values()) marker.dispose();
    this.lineMarkers.clear();
    this.strip.forget(this.name);
    this.elements.grid.clear();
    // The reset goes through the terminal's write queue, after whatever of
    // the old run it still holds: nothing written before it shows after it.
    this.terminal.write('\x1bc');
    this.elements.transcript.replaceChildren();
    this.atLineStart = true;
    this.setStatus('running', 'running');
    const console = {
      write: (fd, bytes) => {
        if (run === this.current) this.printed(bytes, run);
      },
      read: (limit) => {
        if (run !== this.current || run.stopped) return Promise.reject(new InputStopped());
        if (first && !this.firstPauseMarked) this.markFirstPause();
        // A pause: the block printed before it is complete.
        this.elements.grid.settle();
        if (!this.discipline.hasInput()) this.setStatus('waiting', this.waiting);
        return this.discipline.read(limit).then((bytes) => {
          if (run === this.current) this.setStatus('running', 'running');
          return bytes;
        });
      },
    };
    let module;
    try {
      module = await loadModule(this.moduleUrl);
      this.elements.report(null);
    } catch (error) {
      if (run !== this.current) return;
      this.discipline.close();
      this.elements.report(
        `${this.name} cannot run: its module ${this.moduleUrl} did not load (${error.message}).`);
      this.show(`[${this.name} could not load ${this.moduleUrl}: ${error.message}]\n`);
      this.setStatus('failed', 'could not load');
      return;
    }
    let status;
    try {
      status = await runProgram(module, console, this.suspending);
    } catch (error) {
      if (run !== this.current) return;
      this.discipline.close();
      if (run.stopped) {
        this.setStatus('stopped', 'stopped');
        return;
      }
      this.show(`${this.atLineStart ? '' : '\n'}[${this.name} could not run: ${error.message}]\n`);
      this.setStatus('failed', 'could not run');
      return;
    }
    if (run !== this.current) return;
    this.elements.grid.settle();
    this.discipline.close();
    // The pane says the run has finished once its last words are on screen.
    this.show(`${this.atLineStart ? '' : '\n'}[${this.name} ended with status ${status}]\n`, () => {
      if (run === this.current) this.setStatus('ended', `finished, exit status ${status}`);
    });
  }
}
