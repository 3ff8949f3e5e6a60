// What a run prints, taken to every place that shows it: the terminal, the
// transcript a screen reader reads, and, line by line, the run's progress,
// the strip, the grid and the terminal's markers.
import { LineSplitter, parseListingLine } from '../base/listing-lines.js';

const decoder = new TextDecoder('latin1');

export class PaneOutput {
  // `strip` and `grid`: where listing lines are drawn.
  /**
   * @param {object} options
   * @param {string} options.name the program's
   * @param {import('./program-terminal.js').ProgramTerminal} options.view the pane's terminal
   * @param {Element} options.transcript its transcript
   * @param {import('./run-progress.js').RunProgress} options.progress its run's progress
   * @param {import('../drawing/byte-strip.js').ByteStrip} options.strip
   * @param {import('../drawing/array-grid.js').ArrayGrid} options.grid
   */
  constructor({ name, view, transcript, progress, strip, grid }) {
    Object.assign(this, { name, view, transcript, progress, strip, grid });
    this.splitter = new LineSplitter();
    this.lineWatchers = new Set();
  }

  // See ProgramPane.watchLines.
  watchLines(listener) {
    this.lineWatchers.add(listener);
    return { dispose: () => this.lineWatchers.delete(listener) };
  }

  // Everything a run before showed, gone.
  reset() {
    this.splitter.reset();
    this.strip.forget(this.name);
    this.grid.clear();
    this.view.reset();
    this.transcript.replaceChildren();
  }

  // The terminal's markers are set once it has written the text, unless
  // the run was abandoned by then.
  /** @param {Uint8Array} bytes @param {import('./program-run.js').ProgramRun} run */
  printed(bytes, run) {
    const text = decoder.decode(bytes);
    this.transcript.append(text);
    const listed = this.splitter.push(text).map(parseListingLine);
    this.view.show(text, () => {
      if (!run.signal.aborted) this.view.noteLines(listed);
    });
    const lines = listed.filter((line) => line !== null);
    for (const listener of [...this.lineWatchers]) listener(lines, run);
    this.progress.listed(lines);
    this.strip.show(this.name, lines);
    this.grid.add(lines);
  }

  dispose() {
    this.lineWatchers.clear();
    this.transcript.replaceChildren();
  }
}
