// "Check yourself": a switch in the page, off unless the lesson's state
// says `quiz`, that gives each pane a question before its blocks 2 and 3
// (quiz-form.js), drawn from the programs' reference run with the lesson's
// seed, so that a class sharing a link is asked alike. Where the address
// says `quiz`, a script in index.html has marked the page data-quiz before
// its first frame, so that the forms' room is there from the start and
// nothing moves later.
import { Disposables } from '../base/disposables.js';
import { t } from '../base/words.js';
import { isolate } from '../base/code-words.js';
import { QuizForm } from './quiz-form.js';
import { questionAbout, questionCount } from './quiz-plan.js';
import { WrittenWords } from './written-words.js';

const pickSeed = () => 1 + Math.floor(Math.random() * 9999);

const twoDigits = (number) => String(number).padStart(2, '0');

// 'rowlay and collay · seed 7 · 3 of 4 right · 2026-12-13': what a learner
// hands in, which a teacher checks against the answer key of its seed; in
// the learner's language, its seed and date as the page writes code.
export function resultLine({ seed, right, asked, date }) {
  const day = `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;
  return t('result.complete', { seed: isolate(seed), right, asked, date: isolate(day) });
}

/**
 * @typedef {object} CheckYourselfOptions
 * @property {Document} root with the .quiz-switch checkbox and the .new-questions button
 * @property {Map<string, import('../run/program-pane.js').ProgramPane>} panes by program
 * @property {import('./lesson-state.js').LessonState} lesson
 * @property {import('./lesson-sync.js').LessonSync} sync no question is asked while the page is
 *   brought to an address
 * @property {import('./reference-run.js').ReferenceRun} reference the page's
 * @property {(value: number | null) => void} pin pins a byte
 * @property {boolean} focusFirst whether a question may take the focus from no one
 */

export class CheckYourself {
  /** @param {CheckYourselfOptions} options */
  constructor({ root, panes, lesson, sync, reference, pin, focusFirst }) {
    Object.assign(this, { lesson, sync, reference });
    /** @type {HTMLInputElement} */
    this.toggle = root.querySelector('.quiz-switch');
    this.result = {
      line: root.querySelector('.quiz-result'),
      total: root.querySelector('.quiz-total'),
      copy: root.querySelector('.copy-result'),
      status: root.querySelector('.copy-result-status'),
    };
    /** @type {Map<string, import('./reference-run.js').Listing> | null} */
    this.listings = null;
    this.on = false;
    this.disposables = new Disposables();
    this.words = this.disposables.add(new WrittenWords());
    // The day the result was complete, kept for its line in another language.
    /** @type {Date | null} */
    this.completedOn = null;
    const mayTakeFocus = () => focusFirst && document.activeElement === document.body;
    this.forms = [...panes.values()].map((pane) =>
      this.disposables.add(new QuizForm(pane, { quiz: this, pin, mayTakeFocus })));
    this.disposables.listen(this.toggle, 'change', () => this.switched(this.toggle.checked));
    this.disposables.listen(root.querySelector('.new-questions'), 'click', () => {
      let seed = lesson.state.seed;
      while (seed === lesson.state.seed) seed = pickSeed();
      lesson.change({ seed });
    });
    this.disposables.listen(this.result.copy, 'click', () => this.copyResult());
    this.disposables.add(() => {
      this.result.total.textContent = this.result.status.textContent = '';
      this.result.line.removeAttribute('data-complete');
    });
    this.disposables.add(lesson.watch((state) => this.follow(state)));
    this.disposables.add(sync.watchSettled(() => this.refresh()));
    this.follow(lesson.state);
  }

  // The switch, by the learner: a seed is picked where there is none.
  /** @param {boolean} on */
  switched(on) {
    this.lesson.change({ quiz: on, seed: this.lesson.state.seed ?? (on ? pickSeed() : null) });
  }

  // The lesson's state, from a link or the page: questions on or off, and
  // asked afresh from a new seed.
  /** @param {import('./address-format.js').LessonStateData} state */
  follow({ quiz, seed }) {
    if (quiz && seed === null) {
      this.lesson.change({ seed: pickSeed() });
      return;
    }
    if (quiz === this.on && seed === this.seed) return;
    const turned = quiz !== this.on;
    Object.assign(this, { on: quiz, seed });
    this.toggle.checked = quiz;
    document.documentElement.toggleAttribute('data-quiz', quiz);
    if (turned && quiz && this.listings === null) {
      this.reference.listings().then((listings) => {
        this.listings = listings;
        this.refresh();
      });
    }
    this.refresh();
  }

  refresh() {
    for (const form of this.forms) form.refresh();
    this.counted();
  }

  // How many questions `program` asks in a run: one before each block
  // after its first; null until the reference run is in.
  /** @param {string} program @returns {number | null} */
  questionsFor(program) {
    return this.listings === null ? null : questionCount(this.listings.get(program));
  }

  // The total over both panes, told after each verdict and each new run;
  // once every question is settled, the result a learner can hand in.
  counted() {
    if (this.forms === undefined) return;
    const total = { right: 0, settled: 0 };
    let asked = 0;
    for (const form of this.forms) {
      total.right += form.count?.right ?? 0;
      total.settled += (form.count?.answered ?? 0) + (form.count?.skipped ?? 0);
      asked += this.questionsFor(form.pane.name) ?? 0;
    }
    const complete = this.on && asked > 0 && total.settled === asked;
    this.result.line.toggleAttribute('data-complete', complete);
    this.words.write(this.result.status, () => '');
    if (!complete) this.completedOn = null;
    else this.completedOn ??= new Date();
    const { seed, completedOn } = this;
    this.words.write(this.result.total, () => (completedOn !== null
      ? resultLine({ seed, right: total.right, asked, date: completedOn })
      : total.settled > 0 ? t('result.soFar', { right: total.right, settled: total.settled }) : ''));
  }

  // The result to the clipboard; where it is refused, selected on screen.
  async copyResult() {
    const { total, status } = this.result;
    try {
      await navigator.clipboard.writeText(total.textContent);
      this.words.write(status, () => t('result.copied'));
    } catch {
      getSelection()?.selectAllChildren(total);
      this.words.write(status, () => t('result.selected'));
    }
  }

  // Whether questions can be asked now.
  ready() {
    return this.on && !this.sync.restoring && this.listings !== null;
  }

  // Whether `program` has questions to ask: until its reference run is in,
  // they are on their way.
  /** @param {string} program */
  hasQuestions(program) {
    const count = this.questionsFor(program);
    return count === null || count > 0;
  }

  // The question about block `number` of `program`, or null where its
  // reference run has no such block.
  /** @param {string} program @param {number} number @returns {import('./quiz-questions.js').Question | null} */
  draw(program, number) {
    return questionAbout(this.listings.get(program), { seed: this.seed, program, number });
  }

  dispose() {
    this.on = false;
    this.disposables.dispose();
    document.documentElement.removeAttribute('data-quiz');
  }
}
