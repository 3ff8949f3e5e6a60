// One program's latest array, drawn from the lines the program printed
// (array-layout.js reads them; grid-drawing.js draws them). When a block is
// over (the program pauses or ends) the grid shows it, with buttons beside
// its rule that save it as a figure (figure-save.js); a listing that no
// rule of steps explains is said so in a sentence.
import { readArrayLayout } from './array-layout.js';
import { sentence, sentenceDir, sentenceNodes } from '../base/code-words.js';
import { FigureButtons, figureDrawing } from './figure-save.js';
import { GridDrawing } from './grid-drawing.js';
import { beginsBlock } from '../base/listing-lines.js';
import { onLanguage } from '../base/words.js';

/**
 * @typedef {object} ArrayGridOptions
 * @property {string} program the program's name
 * @property {(where: import('./roving-focus.js').Where) => void} onMark told where the pointer and
 *   the focus are in the grid (see roving-focus.js)
 * @property {(value: number | null) => void} onPin told of a byte pinned there
 * @property {() => void} [onDrawn] told of each block drawn
 */

export class ArrayGrid {
  /** @param {HTMLElement} container an empty element under the program's terminal @param {ArrayGridOptions} options */
  constructor(container, { program, onMark, onPin, onDrawn = () => {} }) {
    this.container = container;
    this.program = program;
    this.onMark = onMark;
    this.onPin = onPin;
    this.onDrawn = onDrawn;
    /** @type {import('../base/listing-lines.js').ListingLine[]} */
    this.pending = [];
    /** @type {GridDrawing | null} */
    this.drawing = null;
    /** @type {FigureButtons | null} */
    this.buttons = null;
    /** @type {number | null} */
    this.marked = null;
    // The sentence for a listing that no rule explains, written again in
    // each language shown (a drawn grid writes its own words).
    /** @type {(() => void) | null} */
    this.rewrite = null;
    this.language = onLanguage(() => this.rewrite?.());
  }

  // Listing lines as the program prints them.
  /** @param {import('../base/listing-lines.js').ListingLine[]} lines */
  add(lines) {
    this.pending.push(...lines);
  }

  // The program waits or has ended: what it printed since the last pause
  // is the block to draw. Lines of more than one array keep the last one's.
  settle() {
    if (this.pending.length === 0) return;
    let begins = this.pending.length - 1;
    while (begins > 0 && !beginsBlock(this.pending[begins], this.pending[begins - 1])) begins -= 1;
    const block = this.pending.slice(begins);
    this.pending = [];
    this.draw(block);
  }

  clear() {
    this.pending = [];
    this.undraw();
  }

  // Cells that go take the pointer and the focus with them.
  undraw() {
    this.rewrite = null;
    this.buttons?.dispose();
    this.buttons = null;
    this.drawing?.dispose();
    this.drawing = null;
    this.container.replaceChildren();
  }

  /** @param {import('../base/listing-lines.js').ListingLine[]} block */
  draw(block) {
    this.undraw();
    const layout = readArrayLayout(block);
    if (!layout.explained) {
      const why = document.createElement('p');
      why.className = 'rule unexplained';
      this.rewrite = () => {
        why.replaceChildren(...sentenceNodes('grid.unexplained', { program: this.program, array: block[0].array },
                                             { reason: layout.reason }));
        why.dir = sentenceDir();
      };
      this.rewrite();
      this.container.append(why);
    } else {
      const { program, onMark, onPin } = this;
      this.drawing = new GridDrawing(this.container, { program, layout, block, onMark, onPin });
      this.buttons = new FigureButtons(this.drawing.ruleRow, {
        name: () => sentence('figure.saveGrid', { program, array: layout.name }),
        figure: async () => (await figureDrawing()).gridFigure({ program, layout }),
      });
      this.drawing.refit();
      this.drawing.mark(this.marked);
    }
    this.onDrawn();
  }

  // Marks byte `value` (null: none) and fills its subscripts into the rule.
  /** @param {number | null} value */
  mark(value) {
    this.marked = value;
    this.drawing?.mark(value);
  }

  // The rule filled in for the marked byte, or ''.
  filledRule() {
    return this.drawing?.filled.textContent ?? '';
  }

  dispose() {
    this.clear();
    this.language.dispose();
  }
}
