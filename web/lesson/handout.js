// The printed handout: for each program, all the blocks of its reference
// run (reference-run.js), each drawn as the pane draws it (grid-drawing.js):
// its grid, the line of storage order and the offset rule. So it is the
// same whatever block the learner reached. It is made once the page has
// opened, in an idle moment, or at the latest when printing is asked for,
// a block a task, so that no long task holds the page; it counts as made
// (data-state="ready") once all are drawn. On screen it is out of sight and
// takes no room (handout.css); print.css prints it in place of the live
// panes, or, until it is made, the sentence that says so.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { nextTask } from '../base/next-task.js';
import { GridDrawing } from '../drawing/grid-drawing.js';

// An idle moment, or a short while where the browser cannot say.
/** @param {() => void} callback @returns {() => void} what cancels it */
function whenIdle(callback) {
  if (typeof requestIdleCallback === 'function') {
    const id = requestIdleCallback(callback, { timeout: 2000 });
    return () => cancelIdleCallback(id);
  }
  const id = setTimeout(callback, 200);
  return () => clearTimeout(id);
}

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
    /** @type {GridDrawing[]} */
    this.drawings = [];
    container.dataset.state = 'pending';
    this.pending = make('p', 'handout-state',
      'The handout is made from a run of each program once the page has opened: print again in a moment.');
    container.replaceChildren(this.pending);
    this.disposables.listen(window, 'beforeprint', () => this.make());
    this.disposables.add(() => {
      this.disposed = true;
      for (const drawing of this.drawings) drawing.dispose();
      container.replaceChildren();
      delete container.dataset.state;
    });
  }

  // After the page has opened: made when the browser is idle.
  makeWhenIdle() {
    this.disposables.add(whenIdle(() => this.make()));
  }

  // Made once; resolves when drawn.
  make() {
    this.made ??= this.reference.listings().then((listings) => this.draw(listings));
    return this.made;
  }

  /** @param {Map<string, import('./reference-run.js').Listing>} listings */
  async draw(listings) {
    if (this.disposed) return;
    const sheet = make('section', 'handout-sheet');
    sheet.setAttribute('aria-labelledby', 'handout-title');
    const title = make('h2', undefined, 'Each program\'s blocks, as it prints them');
    title.id = 'handout-title';
    sheet.append(title, make('p', 'handout-lead',
      'Each program was run once with nothing to type, so it printed all its blocks without waiting; ' +
      'each block is drawn here as its array\'s grid, with the rule that gives every element\'s byte.'));
    this.container.append(sheet);
    for (const name of this.programs) {
      for (const drawBlock of this.drawProgram(sheet, name, listings.get(name))) {
        await nextTask();
        if (this.disposed) return;
        drawBlock();
      }
    }
    this.pending.remove();
    this.container.dataset.state = 'ready';
  }

  // The program's part of the sheet, and a function that draws each of its
  // blocks in place, so that its path is measured where it lies.
  /** @param {HTMLElement} sheet @param {string} name @param {import('./reference-run.js').Listing} listing */
  drawProgram(sheet, name, { blocks, reason }) {
    const part = make('article', 'handout-program');
    const heading = make('h3');
    heading.id = `handout-${name}`;
    heading.append(make('code', name, name));
    part.setAttribute('aria-labelledby', heading.id);
    part.append(heading);
    sheet.append(part);
    if (reason !== undefined || blocks.length === 0) {
      part.append(make('p', 'rule unexplained', reason ?? `${name} printed no listing.`));
      return [];
    }
    return blocks.map(({ array, lines, layout }) => () => {
      const block = make('div', 'handout-block');
      part.append(block);
      if (layout.explained) {
        this.drawings.push(new GridDrawing(block, { program: name, layout, block: lines, onMark: () => {} }));
      } else {
        block.append(make('p', 'rule unexplained', `${name}'s ${array}: ${layout.reason}`));
      }
    });
  }

  dispose() {
    this.disposables.dispose();
  }
}
