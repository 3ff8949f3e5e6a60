// "Figures for slides": a disclosure at the page's foot that offers every
// block of each program as a figure to save (figure-save.js), from the
// same run of each program to its end as the printed handout
// (reference-run.js), so whatever block the learner reached. Its buttons
// are made when it is first opened. It is the screen's alone: print.css
// prints no footer. Its words are in the reader's language: another
// picked, the list is made again in it, from the same listings.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { onLanguage, t } from '../base/words.js';
import { FigureButtons, figureDrawing } from '../drawing/figure-save.js';
import { sentence } from '../base/code-words.js';

export class FigureMenu {
  /**
   * @param {HTMLDetailsElement} details the page's, with a .figure-list inside
   * @param {object} options
   * @param {string[]} options.programs their names, in the order shown
   * @param {import('./reference-run.js').ReferenceRun} options.reference the page's
   */
  constructor(details, { programs, reference }) {
    this.list = /** @type {HTMLElement} */ (details.querySelector('.figure-list'));
    this.programs = programs;
    this.reference = reference;
    this.disposables = new Disposables();
    /** @type {Promise<void> | null} */
    this.made = null;
    this.disposed = false;
    // The buttons of the list as it stands, ended when it is made again.
    this.buttons = this.disposables.add(new Disposables());
    /** @type {Map<string, import('./reference-run.js').Listing> | null} */
    this.listings = null;
    this.disposables.listen(details, 'toggle', () => {
      if (details.open) this.make();
    });
    this.disposables.add(onLanguage(() => this.rewrite()));
    this.disposables.add(() => {
      this.disposed = true;
      this.list.replaceChildren();
      delete this.list.dataset.state;
    });
  }

  // Made once; resolves when its buttons are there.
  make() {
    this.made ??= this.draw();
    return this.made;
  }

  async draw() {
    this.list.replaceChildren(make('p', undefined, t('figures.waiting')));
    const listings = await this.reference.listings();
    if (this.disposed) return;
    this.listings = listings;
    this.rewrite();
    this.list.dataset.state = 'ready';
  }

  // The list in the language shown: while the programs run, the sentence
  // that says so.
  rewrite() {
    const { listings } = this;
    if (this.made === null) return;
    if (listings === null) {
      this.list.replaceChildren(make('p', undefined, t('figures.waiting')));
      return;
    }
    this.buttons.dispose();
    const lines = this.programs.map((name) => {
      const line = make('p', 'figure-program');
      line.append(make('code', name, name));
      const { blocks, reason } = listings.get(name);
      if (reason !== undefined) line.append(` ${reason}`);
      for (const { array, layout } of blocks ?? []) {
        if (!layout.explained) continue;
        const block = make('span', 'figure-block');
        block.append(make('code', undefined, array));
        line.append(' ', block);
        this.buttons.add(new FigureButtons(block, {
          name: () => sentence('figure.saveGrid', { program: name, array }),
          figure: async () => (await figureDrawing()).gridFigure({ program: name, layout }),
        }));
      }
      return line;
    });
    this.list.replaceChildren(make('p', undefined, t('figures.lead')), ...lines);
  }

  dispose() {
    this.disposables.dispose();
  }
}
