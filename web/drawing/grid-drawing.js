// One block's array drawn as a learner draws it: a caption, a grid of its
// elements (one Tab stop, see roving-focus.js), the line of storage order
// over the cells, the offset rule, and the rule filled in for the marked
// byte (aria-current on its cell).
import { gridOf, gridOrientation, ruleFor, subscriptsOf } from './array-layout.js';
import { byteHue } from './byte-hue.js';
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { GridScroller } from './grid-scroller.js';
import { RovingFocus, drawnSteps } from './roving-focus.js';
import { PATH_SENTENCE, StoragePath } from './storage-path.js';

// 'a3[i][j][k]: 2 × 3 × 4; a plane for each i, j down, k across; the line
// runs through the bytes in memory order, from the dot.'
function describe(layout, grid) {
  return `${layout.pattern}: ${layout.extents.join(' × ')}; ${gridOrientation(grid)}. ${PATH_SENTENCE}`;
}

// Subscripts cut where a narrow cell stacks them, one per line:
// '[1][0][1]' as '[1]', '[0]', '[1]'; '(1, 0, 1)' as '(1, ', '0, ', '1)'
// (a space at the end of a stacked line shows nothing; where the pieces
// stand in one line, as on paper, they read as printed).
const piecesOf = (subscripts) => subscripts.split(/(?<=\]|, )/);

function makeCell({ element, value }, stacked) {
  const cell = make('div', 'cell');
  cell.setAttribute('role', 'gridcell');
  cell.tabIndex = -1;
  cell.dataset.value = String(value);
  cell.dataset.element = element;
  cell.style.setProperty('--hue', String(byteHue(value)));
  // The subscripts alone, in the program's notation: the caption names
  // the array. The path runs through the gap between them and the value.
  const label = make('span', 'cell-element');
  const subscripts = element.slice(subscriptsOf(element).name.length);
  label.append(...(stacked ? piecesOf(subscripts) : [subscripts]).map((piece) => make('span', 'cell-piece', piece)));
  cell.append(label, make('span', 'cell-value', String(value)));
  cell.setAttribute('aria-label', `${element}: byte ${value}`);
  return cell;
}

/**
 * @typedef {object} GridDrawingOptions
 * @property {string} program the program's name
 * @property {import('./array-layout.js').Layout} layout what array-layout.js read from `block`, explained
 * @property {import('../base/listing-lines.js').ListingLine[]} block
 * @property {(where: import('./roving-focus.js').Where) => void} onMark
 * @property {(value: number | null) => void} [onPin]
 */

export class GridDrawing {
  /** @param {HTMLElement} container @param {GridDrawingOptions} options */
  constructor(container, { program, layout, block, onMark, onPin }) {
    this.layout = layout;
    /** @type {Map<number, HTMLElement>} */
    this.cells = new Map();
    this.disposables = new Disposables();
    const { planes, down, across, planePlace } = gridOf(layout);
    const table = make('div', 'grid');
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-label', `${program}'s ${layout.name} as its grid`);
    // Every cell as wide as the longest subscripts, so that columns line
    // up: written on one line beside the value in a grid of one narrow
    // plane, stacked over it in the others.
    const subscripts = block.map(({ element }) => element.slice(layout.name.length));
    const stacked = planes.length > 1 || planes[0].rows[0].length > 3;
    table.dataset.cells = stacked ? 'stacked' : 'inline';
    // @ts-expect-error -- a number is written as its digits, as the DOM's type does not say
    table.style.setProperty('--label-chars', Math.max(...subscripts.map((text) => text.length)));
    // @ts-expect-error -- as above
    table.style.setProperty('--piece-chars', Math.max(...subscripts.flatMap(piecesOf).map((piece) => piece.trimEnd().length)));
    for (const plane of planes) {
      const group = make('div', 'plane');
      group.setAttribute('role', 'rowgroup');
      if (plane.label !== null) {
        group.setAttribute('aria-label', plane.label);
        const title = make('div', 'plane-title', plane.label);
        title.setAttribute('aria-hidden', 'true');
        group.append(title);
      }
      for (const row of plane.rows) {
        const line = make('div', 'grid-row');
        line.setAttribute('role', 'row');
        for (const element of row) {
          const cell = makeCell(element, stacked);
          this.cells.set(element.value, cell);
          line.append(cell);
        }
        group.append(line);
      }
      table.append(group);
    }
    // The path is drawn over the cells, on a canvas that scrolls with them
    // when the grid is wider than the screen.
    const canvas = make('div', 'grid-canvas');
    canvas.append(table);
    const wrap = make('div', 'grid-wrap');
    // The cells are the grid's Tab stop; a browser that makes any
    // scrolling box focusable must not add the box as a second.
    wrap.tabIndex = -1;
    wrap.append(canvas);
    this.filled = make('p', 'rule filled');
    const figure = make('figure', 'array-grid');
    const cue = make('p', 'scroll-cue', 'Scroll the grid for the rest of it.');
    cue.setAttribute('aria-hidden', 'true');
    // The rule on a line of its own, where the pane puts its buttons beside it.
    this.ruleRow = make('div', 'rule-row');
    this.ruleRow.append(make('p', 'rule', `${layout.pattern} is at ${layout.rule}`));
    figure.append(make('figcaption', undefined, describe(layout, { down, across, planePlace })), wrap, cue,
                  this.ruleRow, this.filled);
    container.append(figure);

    const keys = this.disposables.add(new RovingFocus(table, { steps: drawnSteps(table), onMark, onPin }));
    keys.activate(this.cells.get(0) ?? this.cells.values().next().value);
    this.disposables.add(new StoragePath(canvas, this.cells)).draw();
    this.scroller = this.disposables.add(new GridScroller(wrap, canvas));
  }

  // Marks byte `value` (null: none) and fills its subscripts into the rule.
  /** @param {number | null} value */
  mark(value) {
    for (const cell of this.cells.values()) cell.removeAttribute('aria-current');
    const cell = value === null ? undefined : this.cells.get(value);
    if (cell === undefined) {
      this.filled.textContent = '';
      return;
    }
    cell.setAttribute('aria-current', 'true');
    const { element } = cell.dataset;
    this.filled.textContent = `${element}: ${ruleFor(this.layout, subscriptsOf(element).subscripts)}`;
    // Once the filled-in rule has taken its room, which may shrink the
    // grid's box: the cell is then brought whole into what is left.
    this.scroller.reveal(cell);
  }

  dispose() {
    this.disposables.dispose();
  }
}
