// Brings the page to the state a link gave: each program goes to its block
// through its pauses, ended for the link, then the byte is pinned.

/** @typedef {import('../run/program-pane.js').ProgramPane} ProgramPane */

// Resolves once the pane's terminal shows all written to it, its listing
// lines noted; or once `signal` aborts.
/** @param {ProgramPane} pane @param {AbortSignal} signal @returns {Promise<void>} */
function drawn(pane, signal) {
  return new Promise((resolve) => {
    const done = () => {
      signal.removeEventListener('abort', done);
      resolve();
    };
    signal.addEventListener('abort', done);
    pane.view.whenDrawn(done);
  });
}

// Presses Enter at each pause once the block before it is printed and
// drawn, until the program's `block` is printed. Ends early if the run
// ends, is run again, or `signal` aborts.
/** @param {ProgramPane} pane @param {number} block @param {AbortSignal} signal @returns {Promise<void>} */
function bringTo(pane, block, signal) {
  return new Promise((resolve) => {
    let run = null;
    let answered = 0;
    let watching = null;
    const done = () => {
      watching?.dispose();
      watching = { dispose() {} };
      signal.removeEventListener('abort', done);
      resolve();
    };
    signal.addEventListener('abort', done);
    watching = pane.watch((progress) => {
      run ??= progress.run;
      if (run === null) return;
      if (progress.run !== run || progress.over || (progress.blocks >= block && progress.waiting)) {
        // Told from inside watch(): ended once it has returned.
        queueMicrotask(done);
        return;
      }
      if (progress.waiting && progress.pauses > answered) {
        answered = progress.pauses;
        // Unless the learner's Enter has come first.
        drawn(pane, signal).then(() => {
          const now = pane.progress;
          if (now.run === run && now.waiting && now.pauses === answered) pane.continue({ by: 'link' });
        });
      }
    });
  });
}

/**
 * @param {Pick<import('./address-format.js').LessonStateData, 'blocks' | 'byte'>} wanted
 * @param {object} options
 * @param {Map<string, ProgramPane>} options.panes by program
 * @param {import('../drawing/marks.js').Marks} options.marks
 * @param {AbortSignal} options.signal
 */
export async function restoreState(wanted, { panes, marks, signal }) {
  await Promise.all([...panes].map(async ([name, pane]) => {
    await bringTo(pane, wanted.blocks[name], signal);
    await drawn(pane, signal);
  }));
  if (!signal.aborted) marks.pin(wanted.byte);
}
