// One pane's question form for "Check yourself": while its program waits at
// a pause, a question about the block it prints next; answering or
// skipping ends the pause as Enter in the terminal does, and once the block
// has printed, the printed line judges the answer. The form is the pane's
// own (index.html), shown while the questions are on; it keeps its room
// while no question stands, so nothing moves when one appears.
import { Disposables } from '../base/disposables.js';
import { judge } from './quiz-questions.js';

export class QuizForm {
  // `pane`: its ProgramPane; `quiz`: the CheckYourself that draws the
  // questions; `marks`: the Marks; `mayTakeFocus()`: whether a question
  // that appears now may take the focus.
  constructor(pane, { quiz, marks, mayTakeFocus }) {
    Object.assign(this, { pane, quiz, marks, mayTakeFocus });
    // The pane's form, as index.html lays it out: the verdict, the score,
    // then the question (its label, a row of the input, "Answer" and
    // "Skip", and the hint).
    this.form = pane.section.querySelector('form.quiz');
    [this.verdict, this.score, this.asking] = this.form.children;
    const [label, row, hint] = this.asking.children;
    [this.input, , this.skip] = row.children;
    Object.assign(this, { label, hint });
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
      this.count = [0, 0, 0];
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
    if (progress.waiting && this.askedAt !== progress.pauses && this.quiz.ready()) {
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
    // A program that did not print the element asked about is not judged.
    if (line === null) return;
    // [right, answered, skipped]
    const { count } = this;
    count[right === null ? 2 : 1] += 1;
    if (right) count[0] += 1;
    const words = [right === null ? 'Skipped.' : right ? 'Right.' : 'Not right.',
      `${this.pane.name} printed ${line.element}: ${line.value}${rule && `, and ${rule}`}.`];
    if (slip) {
      words.push(`${name} puts byte ${slip.value} at the same subscripts, ${slip.element}: ` +
        'the row-versus-column slip.');
    }
    this.verdict.textContent = words.join(' ');
    this.score.textContent = [count[1] && `${count[0]} of ${count[1]} right`, count[2] && `${count[2]} skipped`]
      .filter(Boolean).join(', ');
    this.marks.hold(line.value);
  }

  dispose() {
    this.disposables.dispose();
  }
}
