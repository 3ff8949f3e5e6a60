// What a pane says of its run: its status line, in the language shown (and
// again in each one chosen), and its terminal's data-state (which the
// page's style and its tests read) and, where a run ends, why, on the
// terminal itself, in English words broken at spaces: a terminal draws no
// right-to-left text.
import { onLanguage, t } from '../base/words.js';

export class PaneStatus {
  // `section`: the pane's element, with its .terminal and .status, and its
  // data-waiting, what the program waits for at a pause (index.html's,
  // in the language shown).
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
    this.section = section;
    // What the line says, written again whenever the language changes.
    /** @type {() => string} */
    this.words = () => '';
    this.language = onLanguage(() => this.write());
  }

  /** @param {string} state @param {() => string} words */
  set(state, words) {
    this.terminal.dataset.state = state;
    this.words = words;
    this.write();
  }

  write() {
    this.line.textContent = this.words();
  }

  running() {
    this.set('running', () => t('run.running'));
  }

  waiting() {
    this.set('waiting', () => this.section.dataset.waiting ?? '');
  }

  // A pause that only a question's answer, or Skip, ends: what is typed in
  // the terminal goes to the answer.
  asking() {
    this.set('waiting', () => t('run.asking'));
  }

  // A run's end (see program-run.js). The pane says the run has finished
  // once its last words are on screen, unless it was run again by then.
  /** @param {import('./program-run.js').ProgramRun} run @param {any} outcome */
  ended(run, { outcome, status, error }) {
    if (outcome === 'unloaded') {
      this.view.say(`[${this.name} could not load ${this.moduleUrl}: ${error.message}]`);
      this.set('failed', () => t('run.couldNotLoad'));
    } else if (outcome === 'stopped') {
      this.set('stopped', () => t('run.stopped'));
    } else if (outcome === 'failed') {
      this.view.say(`[${this.name} could not run: ${error.message}]`);
      this.set('failed', () => t('run.couldNotRun'));
    } else {
      this.view.say(`[${this.name} ended with status ${status}]`, () => {
        if (!run.signal.aborted) this.set('ended', () => t('run.finished', { status: String(status) }));
      });
    }
  }

  dispose() {
    this.language.dispose();
    this.words = () => '';
    this.line.textContent = '';
    delete this.terminal.dataset.state;
  }
}
