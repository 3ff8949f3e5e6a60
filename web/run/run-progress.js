// How far a pane's run has got, told to whoever watches it (the lesson's
// state, the questions): { run, blocks: arrays begun in its listing,
// pauses: pauses reached with no key typed ahead, waiting: at such a
// pause, endedBy: who ended the last pause ('learner', 'link' or
// 'question'; null before the first), over: the run has ended, in any way }.
import { beginsBlock } from '../base/listing-lines.js';

const START = { run: null, blocks: 0, pauses: 0, waiting: false, endedBy: null, over: false };

export class RunProgress {
  constructor() {
    this.state = START;
    this.watchers = new Set();
    this.lastLine = null;
  }

  // Tells `watcher(state)` now and at each change. Disposable.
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

  resumed(by) {
    if (this.state.waiting) this.set({ waiting: false, endedBy: by });
  }

  ended() {
    this.set({ waiting: false, over: true });
  }

  set(change) {
    this.state = { ...this.state, ...change };
    for (const watcher of [...this.watchers]) watcher(this.state);
  }

  dispose() {
    this.watchers.clear();
  }
}
