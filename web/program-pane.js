// One program's pane: its terminal, its status, the transcript a screen
// reader reads, its array's grid and its "Run again" button. Each run (see
// program-run.js) replaces the one before; what a run prints is shown, and
// its listing lines go to the strip, the grid and the terminal's markers.
import { LineSplitter, parseListingLine } from './listing-lines.js';
import { Disposables } from './disposables.js';
import { ProgramRun } from './program-run.js';
import { ProgramTerminal } from './program-terminal.js';

const decoder = new TextDecoder('latin1');

export class ProgramPane {
  // `section`: the pane's element in the page, with its .terminal, .status,
  // .restart, .transcript and .array; `grid`: its ArrayGrid; `strip`: the
  // ByteStrip; `report(sentence)`: told why the module did not load, or
  // null once it has. The pane's data-waiting says what a program waits
  // for at a pause. The transcript is a log, out of sight, of what the
  // program printed in this run: the terminal draws its rows for the eye
  // alone, and the widget's own screen-reader mode ignores text that a
  // phone's keyboard or a pasting tool inserts.
  constructor({ name, moduleUrl, suspending, section, grid, strip, report }) {
    Object.assign(this, { name, moduleUrl, suspending, section, grid, strip, report });
    this.elements = {
      terminal: section.querySelector('.terminal'),
      status: section.querySelector('.status'),
      restart: section.querySelector('.restart'),
      transcript: section.querySelector('.transcript'),
    };
    this.run = null;
    this.runs = 0;
    // Instances of the program made, and alive now.
    this.instances = { started: 0, live: 0 };
    this.splitter = new LineSplitter();
    this.watchers = new Set();
    this.lineWatchers = new Set();
    this.progress = { run: null, blocks: 0, pauses: 0, waiting: false, over: false };
    this.disposables = new Disposables();
    this.view = this.disposables.add(new ProgramTerminal({ onKeys: (keys) => this.run?.input.receive(keys) }));
    this.disposables.listen(this.elements.restart, 'click', () => {
      this.start();
      this.view.focus();
    });
  }

  // Draws the terminal in the page, with all that its program has printed.
  open() {
    this.view.open(this.elements.terminal, `${this.name} terminal`);
    // A mark for bench/web-timing.mjs: the terminal drawn.
    requestAnimationFrame(() => performance.mark(`${this.name}-terminal-ready`));
  }

  // Tells `watcher(progress)` now and at each change of the run's
  // progress: { run, blocks: arrays begun in its listing, pauses: pauses
  // reached with no key typed ahead, waiting: at such a pause, over: the
  // run has ended (in any way) }. Disposable.
  watch(watcher) {
    this.watchers.add(watcher);
    watcher(this.progress);
    return { dispose: () => this.watchers.delete(watcher) };
  }

  // Tells `listener(lines, run)` the listing lines ({ array, element,
  // value }) of each piece of output as the program prints it. Disposable.
  watchLines(listener) {
    this.lineWatchers.add(listener);
    return { dispose: () => this.lineWatchers.delete(listener) };
  }

  setProgress(change) {
    this.progress = { ...this.progress, ...change };
    for (const watcher of [...this.watchers]) watcher(this.progress);
  }

  setStatus(state, text) {
    this.elements.terminal.dataset.state = state;
    this.elements.status.textContent = text;
  }

  // Abandons the run there is, if any, and starts the program afresh;
  // resolves once the new run is over.
  start() {
    this.run?.abort();
    this.splitter.reset();
    this.lastArray = null;
    this.strip.forget(this.name);
    this.grid.clear();
    this.view.reset();
    this.elements.transcript.replaceChildren();
    this.setStatus('running', 'running');
    this.runs += 1;
    const first = this.runs === 1;
    let paused = false;
    const run = new ProgramRun(this.run, {
      moduleUrl: this.moduleUrl,
      suspending: this.suspending,
      instances: this.instances,
      echo: (text) => this.view.show(text),
      output: (bytes) => this.printed(bytes, run),
      loaded: () => this.report(null),
      pausing: (typedAhead) => {
        // A mark for bench/web-timing.mjs: the program waits at its first
        // pause with block 1 drawn.
        if (first && !paused) this.view.whenDrawn(() => performance.mark(`${this.name}-first-pause`));
        paused = true;
        // A pause: the block printed before it is complete.
        this.grid.settle();
        if (!typedAhead) {
          this.setStatus('waiting', this.section.dataset.waiting);
          this.setProgress({ pauses: this.progress.pauses + 1, waiting: true });
        }
      },
      resumed: () => {
        this.setStatus('running', 'running');
        if (this.progress.waiting) this.setProgress({ waiting: false });
      },
    });
    this.run = run;
    this.setProgress({ run, blocks: 0, pauses: 0, waiting: false, over: false });
    return run.finished.then((result) => this.finish(run, result));
  }

  // What the program printed: shown, and each listing line handed to the
  // strip, the grid, and the terminal's markers once the terminal has
  // written it, unless the run was abandoned by then.
  printed(bytes, run) {
    const text = decoder.decode(bytes);
    this.elements.transcript.append(text);
    const listed = this.splitter.push(text).map(parseListingLine);
    this.view.show(text, () => {
      if (!run.signal.aborted) this.view.noteLines(listed);
    });
    const lines = listed.filter((line) => line !== null);
    for (const listener of [...this.lineWatchers]) listener(lines, run);
    this.countBlocks(lines);
    this.strip.show(this.name, lines);
    this.grid.add(lines);
  }

  // A block begins where the listing's array changes.
  countBlocks(lines) {
    let { blocks } = this.progress;
    for (const { array } of lines) {
      if (array !== this.lastArray) blocks += 1;
      this.lastArray = array;
    }
    if (blocks !== this.progress.blocks) this.setProgress({ blocks });
  }

  finish(run, { outcome, status, error }) {
    if (outcome === 'abandoned') return;
    this.setProgress({ waiting: false, over: true });
    if (outcome === 'unloaded') {
      this.report(`${this.name} cannot run: its module ${this.moduleUrl} did not load (${error.message}).`);
      this.view.show(`[${this.name} could not load ${this.moduleUrl}: ${error.message}]\n`);
      this.setStatus('failed', 'could not load');
    } else if (outcome === 'stopped') {
      this.setStatus('stopped', 'stopped');
    } else if (outcome === 'failed') {
      this.view.showOnItsLine(`[${this.name} could not run: ${error.message}]\n`);
      this.setStatus('failed', 'could not run');
    } else {
      this.grid.settle();
      // The pane says the run has finished once its last words are on screen.
      this.view.showOnItsLine(`[${this.name} ended with status ${status}]\n`, () => {
        if (!run.signal.aborted) this.setStatus('ended', `finished, exit status ${status}`);
      });
    }
  }

  // Marks the line that names byte `value` (null: none).
  mark(value) {
    this.view.markLine(value);
  }

  dispose() {
    this.run?.abort();
    this.watchers.clear();
    this.lineWatchers.clear();
    this.disposables.dispose();
    this.elements.transcript.replaceChildren();
    this.elements.status.textContent = '';
    delete this.elements.terminal.dataset.state;
  }
}
