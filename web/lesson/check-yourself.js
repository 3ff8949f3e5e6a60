// "Check yourself": a switch in the page, off unless the address says
// `quiz`, that gives each pane a question before its blocks 2 and 3
// (quiz-form.js), drawn from the programs' reference run with the seed of
// `seed=S`, so that a class sharing a link is asked alike. The two keys
// live in the fragment beside the page's state (page-address.js), which
// keeps them as they are. Where the address says `quiz`, a script in
// index.html has marked the page data-quiz before its first frame, so
// that the forms' room is there from the start and nothing moves later.
import { isAnchor, paramsOf } from './address-format.js';
import { Disposables } from '../base/disposables.js';
import { QuizForm } from './quiz-form.js';
import { drawQuestion } from './quiz-questions.js';

const pickSeed = () => 1 + Math.floor(Math.random() * 9999);

// The fragment's parameters; none for an anchor (`#bytes`).
const fragmentParams = () => paramsOf(location.hash, isAnchor);

export class CheckYourself {
  // `root`: the document, with the .quiz-switch checkbox and the
  // .new-questions button; `panes`: the ProgramPanes by program; `marks`;
  // `reference`: the page's ReferenceRun; `restored`: resolves once the
  // page stands as its address said (no question is asked before);
  // `focusFirst`: whether a question may take the focus from no one.
  constructor({ root, panes, marks, reference, restored, focusFirst }) {
    const toggle = root.querySelector('.quiz-switch');
    this.reference = reference;
    this.listings = null;
    this.restoring = true;
    const params = fragmentParams();
    // A seed given twice is no seed, as with the page's own keys.
    const seeds = params.getAll('seed');
    const seed = seeds.length === 1 ? seeds[0] : null;
    this.seed = /^\d{1,9}$/.test(seed) ? Number(seed) : pickSeed();
    this.disposables = new Disposables();
    const mayTakeFocus = (section) => section.contains(document.activeElement) ||
      (focusFirst && document.activeElement === document.body);
    this.forms = [...panes.values()].map((pane) =>
      this.disposables.add(new QuizForm(pane, { quiz: this, marks, mayTakeFocus })));
    this.disposables.listen(toggle, 'change', () => this.turn(toggle.checked));
    this.disposables.listen(root.querySelector('.new-questions'), 'click', () => {
      const before = this.seed;
      while (this.seed === before) this.seed = pickSeed();
      this.write();
      this.refresh();
    });
    restored.then(() => {
      this.restoring = false;
      this.refresh();
    });
    toggle.checked = params.has('quiz');
    this.turn(toggle.checked);
  }

  turn(on) {
    this.on = on;
    document.documentElement.toggleAttribute('data-quiz', on);
    if (on) {
      this.reference.listings().then((listings) => {
        this.listings = listings;
        this.refresh();
      });
    }
    this.write();
    this.refresh();
  }

  refresh() {
    for (const form of this.forms) form.refresh();
  }

  // Whether questions can be asked now.
  ready() {
    return this.on && !this.restoring && this.listings !== null;
  }

  // The question about block `number` of `program`, or null where its
  // reference run has no such block.
  draw(program, number) {
    const block = this.listings.get(program).blocks?.[number - 1];
    return block ? drawQuestion(block, { seed: this.seed, program, number }) : null;
  }

  // The other program's name and its reference block of `array`.
  other(program, array) {
    const name = [...this.listings.keys()].find((other) => other !== program);
    return { name, block: this.listings.get(name)?.blocks?.find((block) => block.array === array) };
  }

  // `quiz` and `seed=S` after the other keys, kept as they were written;
  // switched off, `quiz` goes and the seed stays for next time.
  write() {
    const params = fragmentParams();
    if (!this.on && !params.has('quiz')) return;
    const kept = params.size ? location.hash.slice(1).split('&').filter((part) => !/^(quiz|seed)(=|$)/.test(part)) : [];
    if (this.on) kept.push('quiz');
    if (this.on || params.has('seed')) kept.push(`seed=${this.seed}`);
    // Written on, the seed stays: the fragment is never left empty.
    const fragment = `#${kept.join('&')}`;
    if (fragment !== location.hash) history.replaceState(history.state, '', fragment);
  }

  dispose() {
    this.on = false;
    this.disposables.dispose();
    document.documentElement.removeAttribute('data-quiz');
  }
}
