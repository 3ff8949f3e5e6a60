// How far a pane's run has got, told to whoever watches it (the lesson's
// state, the questions): { run, blocks: arrays begun in its listing,
// pauses: pauses reached with no key typed ahead, waiting: at such a
// pause, endedBy: who ended the last pause ('learner', 'link' or
// 'question'; null before the first), over: the run has ended, in any way }.
import { beginsBlock } from '../base/listing-lines.js';

/**
 * @typedef {object} Progress
 * @property {import('./program-run.js').ProgramRun | null} run
 * @property {number} blocks arrays begun in its listing
 * @property {number} pauses pauses reached with no key typed ahead
 * @property {boolean} waiting at such a pause
 * @property {'learner' | 'link' | 'question' | null} endedBy who ended the last pause
 * @property {boolean} over the run has ended, in any way
 */

/** @type {Progress} */
const START = { run: null, blocks: 0, pauses: 0, waiting: false, endedBy: null, over: false };

export class RunProgress {
  constructor() {
    this.state = START;
    this.watchers = new Set();
    this.lastLine = null;
  }

  // Tells `watcher(state)` now and at each change. Disposable.
  /** @param {(state: Progress) => void} watcher @returns {import('../base/disposables.js').Disposable} */
  watch(watcher) {
    this.watchers.add(watcher);
    watcher(this.state);
    return { dispose: () => this.watchers.delete(watcher) };
  }

  // A new run, from its start.
  begin(run) {
    this.lastLine = null;
    this.set({ ...START, run });
  }

  // Listing lines printed: a block begins where the array changes.
  /** @param {import('../base/listing-lines.js').ListingLine[]} lines */
  listed(lines) {
    let { blocks } = this.state;
    for (const line of lines) {
      if (beginsBlock(line, this.lastLine)) blocks += 1;
      this.lastLine = line;
    }
    if (blocks !== this.state.blocks) this.set({ blocks });
  }

  paused() {
    this.set({ pauses: this.state.pauses + 1, waiting: true });
  }

  /** @param {Progress['endedBy']} by */
  resumed(by) {
    if (this.state.waiting) this.set({ waiting: false, endedBy: by });
  }

  ended() {
    this.set({ waiting: false, over: true });
  }

  /** @param {Partial<Progress>} change */
  set(change) {
    this.state = { ...this.state, ...change };
    for (const watcher of [...this.watchers]) watcher(this.state);
  }

  dispose() {
    this.watchers.clear();
  }
}
