// The panes and the marks kept in step with the lesson's state, both ways:
// a link (the address the page opened at, or one typed or followed later)
// brings each program to its block through its pauses and pins its byte
// (address-restore.js); a learner's Enter and "Run again" are told to the
// state, which writes them into the address.
import { restoreState } from './address-restore.js';
import { Disposables } from '../base/disposables.js';

// The block a pane's program stands at: 1 until its second block begins.
/** @param {import('../run/program-pane.js').ProgramPane} pane */
const blockOf = (pane) => Math.max(1, pane.progress.blocks);

export class LessonSync {
  /**
   * @param {object} options
   * @param {import('./lesson-state.js').LessonState} options.lesson
   * @param {Map<string, import('../run/program-pane.js').ProgramPane>} options.panes by program
   * @param {import('../drawing/marks.js').Marks} options.marks
   */
  constructor({ lesson, panes, marks }) {
    Object.assign(this, { lesson, panes, marks });
    /** @type {Set<() => void>} */
    this.settledWatchers = new Set();
    // The bringing of the page to an address under way, if any: while it
    // goes, the state already says where the page goes, and the panes'
    // steps on the way are not the learner's.
    /** @type {AbortController | null} */
    this.bringing = null;
    this.disposables = new Disposables();
    this.disposables.add(() => this.bringing?.abort());
    this.current = this.bring(lesson.state);
    for (const [name, pane] of panes) {
      this.disposables.add(pane.watch(() => {
        if (this.bringing === null) lesson.change({ blocks: { [name]: blockOf(pane) } });
      }));
    }
    this.disposables.add(lesson.watch((state, cause) => {
      if (cause === 'link') this.current = this.bring(state);
    }));
  }

  // Resolves once the page stands as the last address gone to says.
  get restored() {
    return this.current;
  }

  // Whether the page is being brought to an address now.
  get restoring() {
    return this.bringing !== null;
  }

  // Tells `watcher()` each time the page has been brought to an address.
  // Disposable.
  /** @param {() => void} watcher @returns {import('../base/disposables.js').Disposable} */
  watchSettled(watcher) {
    this.settledWatchers.add(watcher);
    return { dispose: () => this.settledWatchers.delete(watcher) };
  }

  // Brings the page to `wanted`: each program that has gone past its
  // block, or ended, runs again. A newer address ends the bringing to an
  // older one. Where a program could not get there (its run ended), the
  // state is told where it stands.
  /** @param {import('./address-format.js').LessonStateData} wanted */
  async bring(wanted) {
    this.bringing?.abort();
    const bringing = new AbortController();
    this.bringing = bringing;
    for (const [name, pane] of this.panes) {
      const { run, over } = pane.progress;
      if (run !== null && (blockOf(pane) > wanted.blocks[name] || over)) pane.start();
    }
    try {
      await restoreState(wanted, { panes: this.panes, marks: this.marks, signal: bringing.signal });
    } finally {
      if (this.bringing === bringing) this.bringing = null;
    }
    if (bringing.signal.aborted) return;
    /** @type {Record<string, number>} */
    const blocks = {};
    for (const [name, pane] of this.panes) blocks[name] = blockOf(pane);
    this.lesson.change({ blocks });
    for (const watcher of [...this.settledWatchers]) watcher();
  }

  // Pins byte `value` (null: none) for the page, marked and kept in the state.
  /** @param {number | null} value */
  pin(value) {
    this.marks.pin(value);
    this.lesson.change({ byte: value });
  }

  // "Start over": both programs again from block 1, no byte pinned, a new
  // count for the questions (each run counts its own).
  startOver() {
    this.bringing?.abort();
    this.bringing = null;
    for (const pane of this.panes.values()) pane.start();
    this.pin(null);
  }

  dispose() {
    this.disposables.dispose();
    this.settledWatchers.clear();
  }
}
