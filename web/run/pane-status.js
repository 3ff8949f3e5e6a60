// What a pane says of its run: its status line and its terminal's
// data-state (which the page's style and its tests read) and, where a run
// ends, why, on the terminal itself, in words broken at spaces.
export class PaneStatus {
  // `section`: the pane's element, with its .terminal and .status, and its
  // data-waiting, what the program waits for at a pause.
  /**
   * @param {object} options
   * @param {string} options.name @param {string} options.moduleUrl
   * @param {HTMLElement} options.section
   * @param {import('./program-terminal.js').ProgramTerminal} options.view the pane's terminal
   */
  constructor({ name, moduleUrl, section, view }) {
    Object.assign(this, { name, moduleUrl, view });
    /** @type {HTMLElement} */
    this.terminal = section.querySelector('.terminal');
    this.line = section.querySelector('.status');
    this.waitingFor = section.dataset.waiting;
  }

  set(state, text) {
    this.terminal.dataset.state = state;
    this.line.textContent = text;
  }

  running() {
    this.set('running', 'running');
  }

  waiting() {
    this.set('waiting', this.waitingFor);
  }

  // A pause that only a question's answer, or Skip, ends: what is typed in
  // the terminal goes to the answer.
  asking() {
    this.set('waiting', 'type the answer below, or Skip');
  }

  // A run's end (see program-run.js). The pane says the run has finished
  // once its last words are on screen, unless it was run again by then.
  /** @param {import('./program-run.js').ProgramRun} run @param {any} outcome */
  ended(run, { outcome, status, error }) {
    if (outcome === 'unloaded') {
      this.view.say(`[${this.name} could not load ${this.moduleUrl}: ${error.message}]`);
      this.set('failed', 'could not load');
    } else if (outcome === 'stopped') {
      this.set('stopped', 'stopped');
    } else if (outcome === 'failed') {
      this.view.say(`[${this.name} could not run: ${error.message}]`);
      this.set('failed', 'could not run');
    } else {
      this.view.say(`[${this.name} ended with status ${status}]`, () => {
        if (!run.signal.aborted) this.set('ended', `finished, exit status ${status}`);
      });
    }
  }

  dispose() {
    this.line.textContent = '';
    delete this.terminal.dataset.state;
  }
}
