// One pane's question form for "Check yourself": while its program waits at
// a pause, a question about the block it prints next. The pause ends only
// through the question: an answer the form can read, or Skip; keys typed in
// the terminal meanwhile go to the answer's field. Once the block has
// printed, the printed line judges the answer. A pause ended for a link is
// no learner's: its question is withdrawn, unjudged. The form is the pane's
// own (index.html), shown while the questions are on; it keeps its room
// while no question stands, so nothing moves when one appears. Its words
// are written again in the language the reader picks, the question and
// the answer typed kept as they are.
import { Disposables } from '../base/disposables.js';
import { onLanguage, t } from '../base/words.js';
import { answerWanted, readAnswer } from './quiz-answers.js';
import { judge, questionHint, questionLabel, verdictText } from './quiz-questions.js';

// What typed keys put into a field: characters, not the terminal's
// escape sequences or control keys.
// eslint-disable-next-line no-control-regex -- control keys are what it takes out
const charactersOf = (keys) => keys.replace(/\x1b(\[[\x20-\x3f]*[\x40-\x7e]?|O.|.)?/gs, '').replace(/[\x00-\x1f\x7f]/g, '');

/** @typedef {import('./quiz-questions.js').Question} Question */
/** @typedef {import('./quiz-answers.js').Reading} Reading */

export class QuizForm {
  /**
   * @param {import('../run/program-pane.js').ProgramPane} pane its pane
   * @param {object} options
   * @param {import('./check-yourself.js').CheckYourself} options.quiz what draws the questions
   * @param {(value: number) => void} options.pin pins the byte a verdict is about
   * @param {() => boolean} options.mayTakeFocus whether a question may take the focus from no one
   */
  constructor(pane, { quiz, pin, mayTakeFocus }) {
    Object.assign(this, { pane, quiz, pin, mayTakeFocus });
    const form = this.form = pane.section.querySelector('form.quiz');
    const find = (selector) => form.querySelector(selector);
    Object.assign(this, {
      verdict: find('.quiz-verdict'),
      score: find('.quiz-score'),
      asking: find('.quiz-question'),
      label: find('.quiz-question label'),
      input: find('.quiz-question input'),
      skip: find('.quiz-question .skip'),
      hint: find('.quiz-hint'),
    });
    /** @type {Question | null} */
    this.question = null;
    // Whether the answer given to the question could not be read.
    this.unread = false;
    // What the verdict line tells: the last question settled, how to be
    // asked again, or nothing.
    /** @type {{ question: Question, answer: Reading | null } | 'fromStart' | null} */
    this.told = null;
    const disposables = this.disposables = new Disposables();
    disposables.add(() => {
      pane.takeKeys(null);
      this.ask(null);
      this.tell(null);
    });
    disposables.add(onLanguage(() => this.writeWords()));
    disposables.listen(form, 'submit', (event) => {
      event.preventDefault();
      this.answer(this.input.value);
    });
    disposables.listen(this.skip, 'click', () => this.answer(null));
    disposables.add(pane.watchLines((lines, run) => {
      if (run === this.run) this.printed.push(...lines);
    }));
    disposables.add(pane.watch((progress) => this.follow(progress)));
  }

  // A question is asked afresh at the pause the program waits at.
  refresh() {
    this.pending = null;
    this.askedAt = null;
    this.ask(null);
    this.follow(this.pane.progress);
  }

  /** @param {import('../run/run-progress.js').Progress} progress */
  follow(progress) {
    if (progress.run !== this.run) {
      Object.assign(this, { run: progress.run, printed: [], pending: null, askedAt: null });
      this.count = { right: 0, answered: 0, skipped: 0 };
      this.tell(null);
      this.ask(null);
      this.quiz.counted();
    }
    const { pending } = this;
    if (pending && (progress.waiting || progress.over) && progress.blocks >= pending.question.number) {
      this.pending = null;
      this.settle(pending);
    }
    // A pause ended otherwise than through the question: for a link, it is
    // withdrawn; a learner's way past it is a skip.
    if (this.question && !progress.waiting) {
      const { question } = this;
      this.ask(null);
      if (progress.endedBy !== 'link') this.pending = { question, answer: null };
    }
    if (progress.waiting && this.askedAt !== progress.pauses && this.quiz.ready()) {
      this.askedAt = progress.pauses;
      this.ask(this.quiz.draw(this.pane.name, progress.blocks + 1));
    }
    this.claimKeys(progress);
  }

  // While a question is still to come in this run, the terminal's keys
  // are the question's: none reaches the program and passes it over.
  /** @param {import('../run/run-progress.js').Progress} progress */
  claimKeys(progress) {
    const coming = this.quiz.on && progress.run !== null && !progress.over && progress.blocks < 3 &&
      this.quiz.hasQuestions(this.pane.name);
    this.pane.takeKeys(coming ? (keys) => this.typedInTerminal(keys) : null);
    // Switched on past the last question, the form says how to be asked.
    const past = this.quiz.on && progress.run !== null && progress.blocks >= 3 && this.pending === null;
    if (past && this.told === null) this.tell('fromStart');
  }

  // Keys typed in the terminal while a question waits go to its field,
  // which takes the focus; before it shows, they wait for nothing.
  /** @param {string} keys */
  typedInTerminal(keys) {
    if (this.question === null) return;
    this.input.value += charactersOf(keys);
    this.input.focus();
  }

  // Shows `question`, or keeps its room empty (null).
  /** @param {Question | null} question */
  ask(question) {
    this.question = question;
    this.asking.classList.toggle('idle', question === null);
    this.input.disabled = this.skip.disabled = question === null;
    this.input.value = '';
    this.input.removeAttribute('aria-invalid');
    this.unread = false;
    this.writeQuestion();
    if (question === null) return;
    this.pane.status.asking();
    // A learner at work in this pane is taken to the question, kept in
    // view above the strip at the window's foot (layouts.css); the first
    // question of a run takes the focus where the page stands, so that a
    // page opened with its questions stays at its top.
    const inPane = this.pane.section.contains(document.activeElement);
    if (inPane || this.mayTakeFocus()) this.input.focus({ preventScroll: true });
    if (inPane && this.pane.progress.pauses > 1) this.form.scrollIntoView({ block: 'nearest' });
  }

  // The answer's text, or null for Skip. An answer the form cannot read
  // says what it wants, and the pause stays; otherwise the program goes
  // on, and the terminal has the focus again.
  /** @param {string | null} text */
  answer(text) {
    const { question } = this;
    if (question === null) return;
    const reading = text === null ? null : readAnswer(question, text);
    if (reading !== null && !reading.ok) {
      this.unread = true;
      this.writeQuestion();
      this.input.setAttribute('aria-invalid', 'true');
      this.input.focus();
      return;
    }
    const inForm = this.form.contains(document.activeElement);
    this.ask(null);
    this.pending = { question, answer: reading };
    if (inForm) this.pane.view.focus();
    this.pane.continue({ by: 'question' });
  }

  // The verdict, once the block asked about has printed.
  /** @param {{ question: Question, answer: Reading | null }} pending */
  settle({ question, answer }) {
    const printed = this.printed.filter((line) => line.array === question.array);
    const verdict = judge(question, answer, printed);
    // A program that did not print the element asked about is not judged.
    if (verdict.line === null) return;
    const { count } = this;
    if (answer === null) count.skipped += 1;
    else count.answered += 1;
    if (verdict.right) count.right += 1;
    this.tell({ question, answer });
    this.quiz.counted();
    this.pin(verdict.line.value);
    // In view for a learner at work in this pane, above the strip.
    if (this.pane.section.contains(document.activeElement)) this.verdict.scrollIntoView({ block: 'nearest' });
  }

  // The question and its hint (or what an answer is, where the one given
  // could not be read), in the language shown.
  writeQuestion() {
    const { question } = this;
    this.label.textContent = question === null ? '' : t('question.numbered', {
      number: question.number - 1, total: this.quiz.questionsFor(this.pane.name) ?? '', question: questionLabel(question),
    });
    this.hint.textContent = question === null ? '' : this.unread ? answerWanted(question) : questionHint(question);
  }

  // Tells `told` on the verdict line, and the pane's score with it.
  /** @param {{ question: Question, answer: Reading | null } | 'fromStart' | null} told */
  tell(told) {
    this.told = told;
    this.writeVerdict();
  }

  // The verdict, judged again from the question, the answer and the lines
  // printed, so that its every sentence is in the language shown; and the score.
  writeVerdict() {
    const { told, count } = this;
    if (told === null || told === 'fromStart') {
      this.verdict.textContent = told === null ? '' : t('question.fromStart');
    } else {
      const { question, answer } = told;
      const verdict = judge(question, answer, this.printed.filter((line) => line.array === question.array));
      this.verdict.textContent = verdictText(question, verdict, { program: this.pane.name, answered: answer?.text ?? null });
    }
    const skipped = count?.skipped ?? 0;
    const answered = count?.answered ?? 0;
    const values = { right: count?.right ?? 0, answered, skipped };
    this.score.textContent = answered === 0 && skipped === 0 ? ''
      : t(answered === 0 ? 'verdict.scoreSkipped' : skipped === 0 ? 'verdict.score' : 'verdict.scoreBoth', values);
  }

  writeWords() {
    this.writeQuestion();
    this.writeVerdict();
  }

  dispose() {
    this.disposables.dispose();
  }
}
