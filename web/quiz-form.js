// One pane's question form for "Check yourself": while its program waits at
// a pause, a question about the block it prints next; answering or
// skipping ends the pause as Enter in the terminal does, and once the block
// has printed, the printed line judges the answer. The form is the pane's
// own (index.html), shown while the questions are on; it keeps its room
// while no question stands, so nothing moves when one appears.
import { Disposables } from './disposables.js';
import { judge } from './quiz-questions.js';

export class QuizForm {
  // `pane`: its ProgramPane; `quiz`: the CheckYourself that draws the
  // questions; `marks`: the Marks; `mayTakeFocus()`: whether a question
  // that appears now may take the focus.
  constructor(pane, { quiz, marks, mayTakeFocus }) {
    Object.assign(this, { pane, quiz, marks, mayTakeFocus });
    this.form = pane.section.querySelector('form.quiz');
    const part = (selector) => this.form.querySelector(selector);
    Object.assign(this, {
      asking: part('.quiz-question'), label: part('label'), input: part('input'), skip: part('.skip'),
      hint: part('.quiz-hint'), verdict: part('[role=status]'), score: part('.quiz-score'),
    });
    this.question = null;
    this.run = null;
    const disposables = this.disposables = new Disposables();
    disposables.add(() => {
      this.ask(null);
      this.verdict.textContent = this.score.textContent = '';
    });
    disposables.listen(this.form, 'submit', (event) => {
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

  follow(progress) {
    if (progress.run !== this.run) {
      Object.assign(this, { run: progress.run, printed: [], pending: null, askedAt: null });
      this.count = { right: 0, answered: 0, skipped: 0 };
      this.verdict.textContent = '';
      this.score.textContent = '';
      this.ask(null);
    }
    const { pending } = this;
    if (pending && (progress.waiting || progress.over) && progress.blocks >= pending.question.number) {
      this.pending = null;
      this.settle(pending);
    }
    // Enter in the terminal ends the pause with no answer.
    if (this.question && !progress.waiting) this.answer(null);
    if (progress.waiting && !progress.over && this.askedAt !== progress.pauses && this.quiz.ready()) {
      this.askedAt = progress.pauses;
      this.ask(this.quiz.draw(this.pane.name, progress.blocks + 1));
    }
  }

  // Shows `question`, or keeps its room empty (null).
  ask(question) {
    this.question = question;
    this.asking.classList.toggle('idle', question === null);
    this.input.disabled = this.skip.disabled = question === null;
    this.input.value = '';
    this.label.textContent = question?.label ?? '';
    this.hint.textContent = question?.hint ?? '';
    // In view above the strip that stays at the window's foot (layouts.css).
    if (question !== null && this.mayTakeFocus(this.pane.section)) {
      this.input.focus({ preventScroll: true });
      this.form.scrollIntoView({ block: 'nearest' });
    }
  }

  // The answer's text, or null for none; the program goes on, and the
  // terminal has the focus again.
  answer(text) {
    const { question } = this;
    if (question === null) return;
    const inForm = this.form.contains(document.activeElement);
    this.ask(null);
    this.pending = { question, answer: text };
    if (inForm) this.pane.view.focus();
    if (this.pane.progress.waiting) this.pane.run.input.receive('\r');
  }

  // The verdict, once the block asked about has printed.
  settle({ question, answer }) {
    const printed = this.printed.filter((line) => line.array === question.array);
    const { name, block } = this.quiz.other(this.pane.name, question.array);
    const { right, line, rule, slip } = judge(question, answer, printed, block);
    if (line === null) {
      this.verdict.textContent = 'The block printed no such line.';
      return;
    }
    if (right === null) this.count.skipped += 1;
    else this.count.answered += 1;
    if (right) this.count.right += 1;
    const words = [right === null ? 'Skipped.' : right ? 'Right.' : 'Not right.',
      `${this.pane.name} printed ${line.element}: ${line.value}${rule && `, and ${rule}`}.`];
    if (slip) {
      words.push(`${name} puts byte ${slip.value} at the same subscripts, ${slip.element}: ` +
        'the row-versus-column slip.');
    }
    this.verdict.textContent = words.join(' ');
    const { right: rightCount, answered, skipped } = this.count;
    this.score.textContent = [answered && `${rightCount} of ${answered} right`, skipped && `${skipped} skipped`]
      .filter(Boolean).join(', ');
    this.marks.hold(line.value);
  }

  dispose() {
    this.disposables.dispose();
  }
}
