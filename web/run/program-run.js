// One run of a program: its module loaded, its instance made and started,
// its own line discipline for the keys typed while it runs, and an
// AbortController. "Run again" aborts a run, which stops at its next step
// (once its module has loaded, at a read, at a write) and never starts its
// program after that. A run makes its instance only once the run before it
// has ended, so that a pane has at most one instance alive.
import { InputStopped, LineDiscipline } from './line-discipline.js';
import { loadModule, runProgram } from './wasi-host.js';

// What a program that writes after its run was abandoned is stopped with.
class RunAbandoned extends Error {}

/**
 * @typedef {object} ProgramRunOptions
 * @property {string} moduleUrl the module to run
 * @property {boolean} suspending it waits through Promise Integration (see wasi-host.js)
 * @property {(text: string) => void} echo the line discipline's echo
 * @property {(bytes: Uint8Array) => void} output what the program wrote
 * @property {(typedAhead: boolean) => void} pausing the program reads; `typedAhead`: a line waits for it already
 * @property {() => void} resumed the read was answered
 * @property {() => void} loaded the module is in
 */

/**
 * How a run finished; it never rejects.
 * @typedef {{ outcome: 'ended', status: number } | { outcome: 'stopped' }
 *   | { outcome: 'unloaded' | 'failed', error: Error } | { outcome: 'abandoned' }} RunOutcome
 */

/** @type {RunOutcome} */
const ABANDONED = { outcome: 'abandoned' };

export class ProgramRun {
  /** @param {ProgramRun | null} after the run before this one in the pane @param {ProgramRunOptions} options */
  constructor(after, options) {
    this.options = options;
    this.controller = new AbortController();
    this.stopped = false;
    // Whether its program's instance was made, and is alive now: a pane's
    // runs follow one another, so that at most one is.
    this.started = false;
    this.live = false;
    this.input = new LineDiscipline(options.echo, () => this.stop());
    this.abandoned = new Promise((resolve) => {
      this.resolveAbandoned = resolve;
    });
    /** @type {Promise<RunOutcome>} */
    this.finished = this.run(after);
  }

  get signal() {
    return this.controller.signal;
  }

  abort() {
    this.controller.abort();
    this.input.close();
    this.resolveAbandoned(ABANDONED);
  }

  // Ctrl-C: the input is closed, so the waiting read is refused and the
  // program's stack unwinds.
  stop() {
    this.stopped = true;
    this.input.close();
  }

  /** @param {ProgramRun | null} after @returns {Promise<RunOutcome>} */
  async run(after) {
    try {
      await after?.finished;
      return await this.loadAndRun();
    } finally {
      this.input.close();
    }
  }

  /** @returns {Promise<RunOutcome>} */
  async loadAndRun() {
    let module;
    try {
      module = await Promise.race([loadModule(this.options.moduleUrl), this.abandoned]);
    } catch (error) {
      return this.signal.aborted ? ABANDONED : { outcome: 'unloaded', error };
    }
    if (this.signal.aborted) return ABANDONED;
    this.options.loaded();
    try {
      const status = await runProgram(module, this.stdio(), {
        suspending: this.options.suspending,
        starting: () => this.starting(),
      });
      return this.signal.aborted ? ABANDONED : { outcome: 'ended', status };
    } catch (error) {
      if (this.signal.aborted) return ABANDONED;
      return this.stopped ? { outcome: 'stopped' } : { outcome: 'failed', error };
    } finally {
      this.live = false;
    }
  }

  // The instance is made: the program starts, unless the run was aborted.
  starting() {
    this.signal.throwIfAborted();
    this.started = true;
    this.live = true;
  }

  // The program's standard streams.
  /** @returns {import('./wasi-host.js').Stdio} */
  stdio() {
    return {
      write: (fd, bytes) => {
        if (this.signal.aborted) throw new RunAbandoned('the run was abandoned');
        this.options.output(bytes);
      },
      read: (limit) => {
        if (this.signal.aborted || this.stopped) return Promise.reject(new InputStopped());
        this.options.pausing(this.input.hasInput());
        return this.input.read(limit).then((bytes) => {
          if (!this.signal.aborted) this.options.resumed();
          return bytes;
        });
      },
    };
  }
}
