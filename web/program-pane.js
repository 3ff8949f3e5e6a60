// One program in one terminal: runs the module, shows what it prints and
// what is typed, tells the byte strip about each listing line, and starts
// the program again on request.
import { Terminal } from './xterm/xterm.js';
import { LineDiscipline } from './line-discipline.js';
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
  // `elements`: { terminal, status, restart, grid } of this pane in the
  // page (grid: its ArrayGrid), and
  // report(sentence), told why the module did not load, or null once it has.
  constructor(name, moduleUrl, suspending, elements, strip) {
    this.name = name;
    this.moduleUrl = moduleUrl;
    this.suspending = suspending;
    this.elements = elements;
    this.strip = strip;
    this.run = 0;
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
    this.terminal.open(elements.terminal);
    // Marks for bench/web-timing.mjs: the terminal drawn, and later the
    // program's first listing drawn with the program waiting for keys.
    requestAnimationFrame(() => performance.mark(`${name}-terminal-ready`));
    this.terminal.textarea.setAttribute('aria-label', `${name} terminal`);
    this.discipline = new LineDiscipline((text) => this.show(text));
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
  // strip with the terminal line it landed on.
  printed(bytes) {
    const text = decoder.decode(bytes);
    const listed = this.splitter.push(text).map(parseListingLine);
    this.show(text, () => {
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

  markFirstPause() {
    this.firstPauseMarked = true;
    this.terminal.write('', () => {
      requestAnimationFrame(() => performance.mark(`${this.name}-first-pause`));
    });
  }

  async start() {
    const run = ++this.run;
    this.discipline.reset();
    this.splitter.reset();
    for (const { marker } of this.lineMarkers.values()) marker.dispose();
    this.lineMarkers.clear();
    this.strip.forget(this.name);
    this.elements.grid.clear();
    this.terminal.reset();
    this.atLineStart = true;
    this.setStatus('running', 'running');
    const console = {
      write: (fd, bytes) => {
        if (run === this.run) this.printed(bytes);
      },
      read: (limit) => {
        // A run that was started over waits for good.
        if (run !== this.run) return new Promise(() => {});
        if (run === 1 && !this.firstPauseMarked) this.markFirstPause();
        // A pause: the block printed before it is complete.
        this.elements.grid.settle();
        return this.discipline.read(limit);
      },
    };
    let module;
    try {
      module = await loadModule(this.moduleUrl);
      this.elements.report(null);
    } catch (error) {
      if (run !== this.run) return;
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
      if (run !== this.run) return;
      this.discipline.close();
      this.show(`${this.atLineStart ? '' : '\n'}[${this.name} could not run: ${error.message}]\n`);
      this.setStatus('failed', 'could not run');
      return;
    }
    if (run !== this.run) return;
    this.elements.grid.settle();
    this.discipline.close();
    this.show(`${this.atLineStart ? '' : '\n'}[${this.name} ended with status ${status}]\n`);
    this.setStatus('ended', `ended, status ${status}`);
  }
}
