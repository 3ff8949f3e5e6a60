// "Figures for slides": a disclosure at the page's foot that offers every
// block of each program as a figure to save (figure-save.js), from the
// same run of each program to its end as the printed handout
// (reference-run.js), so whatever block the learner reached. Its buttons
// are made when it is first opened. It is the screen's alone: print.css
// prints no footer.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { FigureButtons } from '../drawing/figure-save.js';
import { gridFigure } from '../drawing/figure-svg.js';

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
    this.disposables.listen(details, 'toggle', () => {
      if (details.open) this.make();
    });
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
    const waiting = make('p', undefined, 'Each program is run to its end for its figures…');
    this.list.replaceChildren(waiting);
    const listings = await this.reference.listings();
    if (this.disposed) return;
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
        this.disposables.add(new FigureButtons(block, {
          label: `Save ${name}'s ${array}`, figure: () => gridFigure({ program: name, layout }),
        }));
      }
      return line;
    });
    this.list.replaceChildren(
      make('p', undefined, 'Each block of each program, from a run to its end, as an SVG for slides and ' +
           'vector editors or as a PNG:'),
      ...lines);
    this.list.dataset.state = 'ready';
  }

  dispose() {
    this.disposables.dispose();
  }
}
