// The page's parts put together: one pane per program with its array's
// grid, the byte strip under them, one mark across them all, and the
// printed handout, the figures of every block and the questions of "Check
// yourself", made from a run of each program to its end. Disposing
// the page ends every run and releases all that its parts started.
import { ArrayGrid } from '../drawing/array-grid.js';
import { ByteStrip } from '../drawing/byte-strip.js';
import { CheckYourself } from '../lesson/check-yourself.js';
import { CopyLink } from '../lesson/copy-link.js';
import { Disposables } from '../base/disposables.js';
import { FigureMenu } from '../lesson/figure-menu.js';
import { FrameHeight } from './frame-height.js';
import { GuideButton } from './guide-button.js';
import { Handout } from '../lesson/handout.js';
import { LessonState, anchorIn } from '../lesson/lesson-state.js';
import { LessonSync } from '../lesson/lesson-sync.js';
import { Marks } from '../drawing/marks.js';
import { nextTask } from '../base/next-task.js';
import { PageLanguage } from './page-language.js';
import { ProgramPane } from '../run/program-pane.js';
import { ProjectorMode } from './projector-mode.js';
import { StripRoom } from './strip-room.js';
import { ReferenceRun } from '../lesson/reference-run.js';

/**
 * @typedef {object} LayoutsPageOptions
 * @property {Document} root the page
 * @property {string[]} programs their names, each that of its pane's section in `root`
 * @property {(name: string) => string} moduleUrl the module a program runs
 * @property {boolean} suspending whether it waits through Promise Integration
 * @property {(name: string, sentence: (() => string) | null) => void} report told why a program's module
 *   did not load (null: it did)
 * @property {boolean} running false opens the terminals and starts no program
 * @property {boolean} focusFirst the first terminal takes the focus when it opens, unless the
 *   reader is somewhere already
 */

export class LayoutsPage {
  /** @param {LayoutsPageOptions} options */
  constructor(options) {
    this.options = options;
    const { root, programs, moduleUrl, suspending, report } = options;
    this.disposables = new Disposables();
    this.ended = new AbortController();
    this.disposables.add(() => this.ended.abort());
    // Framed, the course page around is told the page's height.
    this.disposables.add(new FrameHeight(window));
    // The lesson's state, read from the address, and written there alone.
    const lesson = this.lesson = this.disposables.add(
      new LessonState({ programs, place: window, isAnchor: anchorIn(root) }));
    const marks = this.disposables.add(new Marks(root.querySelector('.marked-rules'), {
      onPin: (value) => lesson.change({ byte: value }),
    }));
    // What the keyboard focuses is kept clear of the strip at the window's foot.
    this.disposables.add(new StripRoom(root.querySelector('.strip')));
    const strip = new ByteStrip(root.querySelector('#bytes'), {
      programs, onMark: marks.reporter('strip'), onPin: marks.pinner(),
      saving: root.querySelector('.strip .legend'),
    });
    this.disposables.add(strip);
    this.disposables.add(marks.show(strip));
    /** @type {Map<string, ProgramPane>} */
    this.panes = new Map();
    for (const name of programs) {
      const section = root.getElementById(name);
      const grid = new ArrayGrid(section.querySelector('.array'), {
        program: name, onMark: marks.reporter(name), onPin: marks.pinner(), onDrawn: () => marks.update(),
      });
      this.disposables.add(grid);
      this.disposables.add(marks.show(grid));
      const pane = new ProgramPane({
        name, moduleUrl: moduleUrl(name), suspending, section, grid, strip,
        report: (sentence) => report(name, sentence),
      });
      this.disposables.add(pane);
      this.disposables.add(marks.show(pane));
      this.panes.set(name, pane);
    }
    // Shown for a room or not, as the lesson's state says.
    this.disposables.add(new ProjectorMode({ root, lesson, panes: this.panes.values() }));
    // In the learner's language, as the lesson's state or the browser says.
    this.language = this.disposables.add(
      new PageLanguage({ root, lesson, preferred: navigator.languages ?? [] }));
    // The panes and marks in step with the lesson's state, and a link to copy.
    this.address = this.disposables.add(new LessonSync({ lesson, panes: this.panes, marks }));
    this.disposables.add(new CopyLink(root.querySelector('.share'), { lesson }));
    // "Start over" beside "Check yourself", and embedded, where the heading
    // is hidden, beside the strip's title.
    for (const startOver of root.querySelectorAll('.start-over')) {
      this.disposables.listen(startOver, 'click', () => this.address.startOver());
    }
    // Each program run once to its end, for the printed handout: started at
    // once, so that a print asked for as soon as the page shows is whole.
    this.reference = this.disposables.add(new ReferenceRun({ programs, moduleUrl, suspending }));
    const handout = /** @type {HTMLElement | null} */ (root.querySelector('.handout'));
    this.handout = handout && options.running
      ? this.disposables.add(new Handout(handout, { programs, reference: this.reference }))
      : null;
    if (this.handout) this.reference.listings();
    // The guide for teachers and its answer key, loaded when asked for.
    const guide = /** @type {HTMLButtonElement | null} */ (root.querySelector('.open-guide'));
    if (guide) this.disposables.add(new GuideButton(guide, { lesson, reference: this.reference, programs }));
    // Every block of each program as a figure to save, from the same run.
    const figures = /** @type {HTMLDetailsElement | null} */ (root.querySelector('details.figures'));
    if (figures && options.running) {
      this.disposables.add(new FigureMenu(figures, { programs, reference: this.reference }));
    }
    // Questions before blocks 2 and 3, from the same reference run.
    this.quiz = root.querySelector('.quiz-switch') && options.running
      ? this.disposables.add(new CheckYourself({
        root, panes: this.panes, lesson, sync: this.address, reference: this.reference,
        pin: (value) => this.address.pin(value), focusFirst: options.focusFirst,
      }))
      : null;
  }

  // The programs have their first go before the terminals open, so that
  // each terminal is drawn with its program's first block in it; each
  // program starts, and each terminal opens, in a task of its own.
  async open() {
    const { signal } = this.ended;
    if (this.options.running) {
      for (const pane of this.panes.values()) {
        await nextTask();
        if (signal.aborted) return;
        pane.start();
      }
    }
    for (const pane of this.panes.values()) {
      await nextTask();
      if (signal.aborted) return;
      pane.open();
      if (this.options.focusFirst && document.activeElement === document.body) pane.view.focus();
    }
    // Drawn once the terminals are, so as not to hold up their first listing.
    this.handout?.make();
  }

  dispose() {
    this.disposables.dispose();
  }
}
