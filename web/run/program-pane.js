// One program's pane: its terminal, its status, the transcript a screen
// reader reads, its array's grid and its "Run again" button. Each run (see
// program-run.js) replaces the one before; what a run prints goes where
// pane-output.js takes it, and what the pane says of it is pane-status.js's.
import { Disposables } from '../base/disposables.js';
import { PaneOutput } from './pane-output.js';
import { PaneStatus } from './pane-status.js';
import { ProgramRun } from './program-run.js';
import { ProgramTerminal } from './program-terminal.js';
import { RunProgress } from './run-progress.js';
import { isolate } from '../base/code-words.js';
import { t } from '../base/words.js';

/**
 * @typedef {object} ProgramPaneOptions
 * @property {string} name the program's
 * @property {string} moduleUrl its module
 * @property {boolean} suspending it waits through Promise Integration
 * @property {HTMLElement} section the pane's element in the page, with its .terminal, .status,
 *   .next-block, .restart, .transcript and .array
 * @property {import('../drawing/array-grid.js').ArrayGrid} grid its array's grid
 * @property {import('../drawing/byte-strip.js').ByteStrip} strip the byte strip
 * @property {(sentence: (() => string) | null) => void} report told why the module did not load (the
 *   sentence in the language shown), or null once it has
 */

export class ProgramPane {
  // The transcript is a log, out of sight, of what the program printed in
  // this run: the terminal draws its rows for the eye alone, and the
  // widget's own screen-reader mode ignores text that a phone's keyboard or
  // a pasting tool inserts.
  /** @param {ProgramPaneOptions} options */
  constructor({ name, moduleUrl, suspending, section, grid, strip, report }) {
    Object.assign(this, { name, moduleUrl, suspending, section, grid, strip, report });
    this.elements = {
      terminal: section.querySelector('.terminal'),
      restart: section.querySelector('.restart'),
      /** @type {HTMLButtonElement} */
      next: section.querySelector('.next-block'),
      transcript: section.querySelector('.transcript'),
    };
    /** @type {ProgramRun | null} */
    this.run = null;
    this.runs = 0;
    this.disposables = new Disposables();
    this.runProgress = this.disposables.add(new RunProgress());
    // Who ends the pause the program waits at, where the page ends it.
    /** @type {import('./run-progress.js').Progress['endedBy']} */
    this.endingBy = null;
    // Where the keys typed in the terminal go instead of the run, if anywhere.
    /** @type {((keys: string) => void) | null} */
    this.keysTaken = null;
    this.view = this.disposables.add(new ProgramTerminal({
      onKeys: (keys) => (this.keysTaken ? this.keysTaken(keys) : this.run?.input.receive(keys)),
    }));
    this.output = this.disposables.add(new PaneOutput({
      name, view: this.view, transcript: this.elements.transcript, progress: this.runProgress, strip, grid,
    }));
    this.status = this.disposables.add(new PaneStatus({ name, moduleUrl, section, view: this.view }));
    this.view.keepRoom(section, this.elements.terminal);
    this.disposables.listen(this.elements.restart, 'click', () => {
      this.start();
      this.view.focus();
    });
    // "Next block" ends a pause as Enter does, where no keyboard shows
    // (a phone), unless a question is to end it.
    this.disposables.listen(this.elements.next, 'click', () => this.continue({ by: 'learner' }));
    this.disposables.add(this.watch(() => this.offerNext()));
  }

  offerNext() {
    this.elements.next.disabled = !this.progress.waiting || this.keysTaken !== null;
  }

  // Draws the terminal in the page, with all that its program has printed.
  open() {
    this.view.open(this.elements.terminal, () => t('pane.terminal', { program: this.name }));
    // A mark for bench/web-timing.mjs: the terminal drawn.
    requestAnimationFrame(() => performance.mark(`${this.name}-terminal-ready`));
  }

  // How far the run has got (see run-progress.js), now and as it goes.
  get progress() {
    return this.runProgress.state;
  }

  /** @param {(state: import('./run-progress.js').Progress) => void} watcher */
  watch(watcher) {
    return this.runProgress.watch(watcher);
  }

  // Tells `listener(lines, run)` the listing lines ({ array, element,
  // value }) of each piece of output as the program prints it. Disposable.
  /** @param {(lines: import('../base/listing-lines.js').ListingLine[], run: ProgramRun) => void} listener */
  watchLines(listener) {
    return this.output.watchLines(listener);
  }

  // Abandons the run there is, if any, and starts the program afresh;
  // resolves once the new run is over.
  start() {
    this.run?.abort();
    this.endingBy = null;
    this.output.reset();
    this.status.running();
    this.runs += 1;
    const first = this.runs === 1;
    let paused = false;
    const run = new ProgramRun(this.run, {
      moduleUrl: this.moduleUrl,
      suspending: this.suspending,
      echo: (text) => this.view.show(text),
      output: (bytes) => this.output.printed(bytes, run),
      loaded: () => this.report(null),
      pausing: (typedAhead) => {
        // A mark for bench/web-timing.mjs: the program waits at its first
        // pause with block 1 drawn.
        if (first && !paused) this.view.whenDrawn(() => performance.mark(`${this.name}-first-pause`));
        paused = true;
        // A pause: the block printed before it is complete.
        this.grid.settle();
        if (!typedAhead) {
          this.status.waiting();
          this.runProgress.paused();
        }
      },
      resumed: () => {
        this.status.running();
        this.runProgress.resumed(this.endingBy ?? 'learner');
        this.endingBy = null;
      },
    });
    this.run = run;
    this.runProgress.begin(run);
    return run.finished.then((result) => this.finish(run, result));
  }

  /** @param {ProgramRun} run @param {import('./program-run.js').RunOutcome} result */
  finish(run, result) {
    if (result.outcome === 'abandoned') return;
    this.runProgress.ended();
    if (result.outcome === 'unloaded') {
      const { message } = result.error;
      this.report(() => t('run.notLoaded', { program: isolate(this.name), module: isolate(this.moduleUrl), error: message }));
    }
    if (result.outcome === 'ended') this.grid.settle();
    this.status.ended(run, result);
  }

  // Ends the pause the program waits at, as Enter on an empty line does:
  // the one way the page goes on for someone. `by`: 'learner' (a control
  // of the page), 'link' (the page brought to an address) or 'question'
  // (answered or skipped). Whatever was typed on the line goes (Ctrl-U),
  // so that the pause takes this Enter alone. False where none waits.
  /** @param {{ by: 'learner' | 'link' | 'question' }} how */
  continue({ by }) {
    if (!this.progress.waiting) return false;
    this.endingBy = by;
    this.run.input.receive('\x15\r');
    return true;
  }

  // Keys typed in the terminal go to `taker(keys)` instead of the run,
  // until given back (null).
  /** @param {((keys: string) => void) | null} taker */
  takeKeys(taker) {
    this.keysTaken = taker;
    this.offerNext();
  }

  // The page's style changed the terminal's font or colours.
  restyle() {
    this.view.restyle(this.section, this.elements.terminal);
  }

  // Marks the line that names byte `value` (null: none).
  /** @param {number | null} value */
  mark(value) {
    this.view.markLine(value);
  }

  dispose() {
    this.run?.abort();
    this.disposables.dispose();
    this.section.style.removeProperty('--terminal-row');
  }
}
