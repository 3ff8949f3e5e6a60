// The printed handout: a line for the learner's name and the date, then for
// each program all the blocks of its reference run (reference-run.js), each
// drawn as the pane draws it (grid-drawing.js), its grid, the line of
// storage order and the offset rule, beside the block's listing as the
// program printed it. So it is the same whatever block the learner reached.
// The page starts the reference run as it opens; the handout is drawn once
// the terminals are open, a block a task, so that no long task holds the
// page or its first listing. Printing asked for before the last block is
// drawn draws the sheet and all that is left at once, in `beforeprint`,
// from the listings, run to their end there if they are not in yet
// (reference-run.js): a print is whole from the moment the programs'
// modules are compiled. It counts as made (data-state="ready") once all
// are drawn. On screen it is out of sight and takes no room (handout.css);
// print.css prints it in place of the live panes, or, in the moment before
// the listings are in, the sentence that says so. Its words are in the
// reader's language, written again when another is picked; the listings
// and the code are the programs' own.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { nextTask } from '../base/next-task.js';
import { t } from '../base/words.js';
import { GridDrawing } from '../drawing/grid-drawing.js';
import { isolate } from '../base/code-words.js';
import { WrittenWords } from './written-words.js';

export class Handout {
  /**
   * @param {HTMLElement} container the page's empty .handout
   * @param {object} options
   * @param {string[]} options.programs their names, in the order printed
   * @param {import('./reference-run.js').ReferenceRun} options.reference the page's
   */
  constructor(container, { programs, reference }) {
    this.container = container;
    this.programs = programs;
    this.reference = reference;
    /** @type {Promise<void> | null} */
    this.made = null;
    this.disposed = false;
    this.disposables = new Disposables();
    const words = this.words = this.disposables.add(new WrittenWords());
    /** @type {GridDrawing[]} */
    this.drawings = [];
    // The blocks still to draw, each a function that draws one.
    /** @type {(() => void)[]} */
    this.queue = [];
    // Whether the sheet and the queue of its blocks are made.
    this.laidOut = false;
    container.dataset.state = 'pending';
    this.pending = words.write(make('p', 'handout-state'), () => t('handout.pending'));
    container.replaceChildren(this.pending);
    this.disposables.listen(window, 'beforeprint', () => this.drawAllNow());
    this.disposables.add(() => {
      this.disposed = true;
      this.queue = [];
      for (const drawing of this.drawings) drawing.dispose();
      container.replaceChildren();
      delete container.dataset.state;
    });
  }

  // Made once, from the listings as soon as they are in; resolves when drawn.
  make() {
    this.made ??= this.reference.listings().then((listings) => this.draw(listings));
    return this.made;
  }

  /** @param {Map<string, import('./reference-run.js').Listing>} listings */
  async draw(listings) {
    if (this.disposed) return;
    this.layOut(listings);
    while (this.queue.length > 0) {
      await nextTask();
      if (this.disposed) return;
      this.queue.shift()?.();
      this.finishIfDrawn();
    }
  }

  // The sheet, and the queue of its blocks to draw; once.
  /** @param {Map<string, import('./reference-run.js').Listing>} listings */
  layOut(listings) {
    if (this.laidOut) return;
    const sheet = make('section', 'handout-sheet');
    sheet.setAttribute('aria-labelledby', 'handout-title');
    const { words } = this;
    const learner = make('p', 'handout-learner');
    learner.append(words.write(make('span'), () => t('handout.name')), make('span', 'handout-blank'),
                   words.write(make('span'), () => t('handout.date')), make('span', 'handout-blank date'));
    const title = words.write(make('h2'), () => t('handout.title'));
    title.id = 'handout-title';
    sheet.append(learner, title, words.write(make('p', 'handout-lead'), () => t('handout.lead')));
    this.container.append(sheet);
    this.queue = this.programs.flatMap((name) => this.drawProgram(sheet, name, listings.get(name)));
    this.laidOut = true;
    this.finishIfDrawn();
  }

  // Printing asked for: whatever is still to draw is drawn now, before the
  // browser lays the page out for paper.
  drawAllNow() {
    if (this.disposed) return;
    const listings = this.reference.listingsNow();
    if (listings !== null) this.layOut(listings);
    while (this.queue.length > 0) this.queue.shift()();
    this.finishIfDrawn();
    this.make();
  }

  finishIfDrawn() {
    if (!this.laidOut || this.queue.length > 0 || this.container.dataset.state === 'ready') return;
    this.pending.remove();
    this.words.forget(this.pending);
    this.container.dataset.state = 'ready';
  }

  // The program's part of the sheet, and a function that draws each of its
  // blocks in place, so that its path is measured where it lies.
  /** @param {HTMLElement} sheet @param {string} name @param {import('./reference-run.js').Listing} listing */
  drawProgram(sheet, name, { blocks, reason }) {
    const { words } = this;
    const part = make('article', 'handout-program');
    const heading = make('h3');
    heading.id = `handout-${name}`;
    heading.append(make('code', name, name));
    part.setAttribute('aria-labelledby', heading.id);
    part.append(heading);
    sheet.append(part);
    if (reason !== undefined || blocks.length === 0) {
      part.append(words.write(make('p', 'rule unexplained'), () => reason ?? t('handout.noListing', { program: isolate(name) })));
      return [];
    }
    return blocks.map(({ array, lines, layout }) => () => {
      const block = make('div', 'handout-block');
      const drawn = make('div', 'handout-grid');
      const listing = make('pre', 'handout-listing', lines.map(({ element, value }) => `${element}: ${value}`).join('\n'));
      words.write(listing, () => t('handout.listing', { program: isolate(name), array: isolate(array) }), 'aria-label');
      block.append(drawn, listing);
      part.append(block);
      if (layout.explained) {
        this.drawings.push(new GridDrawing(drawn, { program: name, layout, block: lines, onMark: () => {} }));
      } else {
        drawn.append(words.write(make('p', 'rule unexplained'),
          () => t('handout.unexplained', { program: isolate(name), array: isolate(array), reason: layout.reason })));
      }
    });
  }

  dispose() {
    this.disposables.dispose();
  }
}
