// One block's array drawn as textbooks draw arrays: a caption, the values
// in a grid (one Tab stop, see roving-focus.js) with the subscripts as
// headings (i down, j across, a heading over each plane), the line of
// storage order through the cells, the offset rule, and the rule filled in
// for the marked byte (aria-current on its cell). Each cell is named by its
// full subscripts for assistive technology; the headings are for the eye.
import { SUBSCRIPT_NAMES, gridOf, gridOrientation, ruleFor, subscriptsOf } from './array-layout.js';
import { byteHue } from './byte-hue.js';
import { sentence, sentenceDir, sentenceGap, sentenceNodes } from '../base/code-words.js';
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { GridFit } from './grid-fit.js';
import { GridScroller } from './grid-scroller.js';
import { RovingFocus, drawnSteps } from './roving-focus.js';
import { StoragePath } from './storage-path.js';
import { onLanguage, t } from '../base/words.js';

// A one-subscript array goes on in lines of this many: the same count at
// every width, so that it never reads as a shape of its own.
export const LINE_OF_ONE_ROW = 12;

// 'a3[i][j][k]: 2 × 3 × 4; a plane for each i; j down, k across. The line
// runs through the bytes in memory order, from the dot.'
function describe(layout, grid) {
  const orientation = gridOrientation(grid, grid.down === null ? LINE_OF_ONE_ROW : undefined);
  return [...sentenceNodes('grid.caption', { pattern: layout.pattern, extents: layout.extents.join(' × ') }, { orientation }),
          sentenceGap(t('grid.caption')), t('grid.path')];
}

// Words that a line may break between, but never inside: a rule's
// formula stays whole.
/** @param {HTMLElement} element @param {string[]} pieces */
function setUnbroken(element, pieces) {
  element.replaceChildren(...pieces.flatMap((piece, index) => [
    ...(index > 0 ? [' '] : []), make('span', 'unbroken', piece),
  ]));
}

const heading = (text) => make('span', 'heading', text);

function makeCell({ element, value }) {
  const cell = make('div', 'cell');
  cell.setAttribute('role', 'gridcell');
  cell.tabIndex = -1;
  cell.dataset.value = String(value);
  cell.dataset.element = element;
  cell.style.setProperty('--hue', String(byteHue(value)));
  // The path runs through the cell, under its value.
  cell.append(make('span', 'cell-value', String(value)));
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
  constructor(container, { program, layout, onMark, onPin }) {
    this.layout = layout;
    /** @type {Map<number, HTMLElement>} */
    this.cells = new Map();
    this.disposables = new Disposables();
    this.program = program;
    const { planes, down, across, planePlace } = gridOf(layout);
    const table = make('div', 'grid');
    table.setAttribute('role', 'grid');
    this.table = table;
    for (const plane of planes) table.append(this.drawPlane(plane, { down, across }));
    // The path is drawn over the cells, on a canvas that scrolls with them
    // when the grid is larger than its room even with its cells shrunk.
    const canvas = make('div', 'grid-canvas');
    canvas.append(table);
    const wrap = make('div', 'grid-wrap');
    // The cells are the grid's Tab stop; a browser that makes any
    // scrolling box focusable must not add the box as a second.
    wrap.tabIndex = -1;
    wrap.append(canvas);
    this.filled = make('p', 'rule filled');
    const figure = make('figure', 'array-grid');
    const cue = make('p', 'scroll-cue');
    cue.setAttribute('aria-hidden', 'true');
    this.rule = make('p', 'rule');
    // The rule on a line of its own, where the pane puts its buttons beside
    // it; the rules over the grid, which takes the rest of its room.
    this.ruleRow = make('div', 'rule-row');
    this.ruleRow.append(this.rule);
    this.caption = make('figcaption');
    this.orientation = { down, across, planePlace };
    figure.append(this.caption, this.ruleRow, this.filled, wrap, cue);
    container.append(figure);
    this.words();

    this.keepFilledRoom();
    const keys = this.disposables.add(new RovingFocus(table, { steps: drawnSteps(table), onMark, onPin }));
    keys.activate(this.cells.get(0) ?? this.cells.values().next().value);
    // Fitted at once, before the browser draws the block at all (and again
    // by whoever adds to its rule's line, see refit).
    this.fit = this.disposables.add(new GridFit(wrap, table));
    this.fit.measure();
    this.disposables.add(new StoragePath(canvas, this.cells)).draw();
    this.scroller = this.disposables.add(new GridScroller(wrap, canvas, cue));
    this.disposables.add(onLanguage(() => {
      this.words();
      this.scroller.measure();
      this.refit();
    }));
  }

  // Its words in the language shown: the caption, the rule, and the names
  // of the grid and its cells. The rule's formula stays whole.
  words() {
    const { layout } = this;
    this.caption.replaceChildren(...describe(layout, this.orientation));
    this.caption.dir = sentenceDir();
    this.rule.replaceChildren(...sentenceNodes('grid.rule', { pattern: layout.pattern, rule: layout.rule }));
    this.rule.dir = sentenceDir();
    this.table.setAttribute('aria-label', sentence('grid.name', { program: this.program, array: layout.name }));
    for (const cell of this.cells.values()) {
      cell.setAttribute('aria-label', sentence('grid.cell', { element: cell.dataset.element, value: cell.dataset.value }));
    }
  }

  // A plane: its heading, a line of column headings, and its rows, each
  // after its row's heading. One subscript makes one row, drawn in lines
  // of LINE_OF_ONE_ROW with their headings on their outer sides (the
  // first line's over it, the second's under it), so that the path runs
  // on from one line to the next through a clear gap; the second line
  // starts with a mark that says it goes on from the first.
  drawPlane(plane, { down, across }) {
    const group = make('div', 'plane');
    group.setAttribute('role', 'rowgroup');
    if (plane.label !== null) {
      group.setAttribute('aria-label', plane.label);
      const title = make('div', 'plane-title', plane.label);
      title.setAttribute('aria-hidden', 'true');
      group.append(title);
    }
    if (down === null) {
      const row = make('div', 'grid-row one-row');
      row.setAttribute('role', 'row');
      const cells = plane.rows[0];
      for (let start = 0; start < cells.length; start += LINE_OF_ONE_ROW) {
        const line = cells.slice(start, start + LINE_OF_ONE_ROW);
        const headings = [heading(SUBSCRIPT_NAMES[across]), ...line.map((_, index) => heading(String(start + index)))];
        const mark = heading(start === 0 ? '' : '↪');
        mark.classList.add('goes-on');
        for (const shown of [...headings, mark]) shown.setAttribute('aria-hidden', 'true');
        const lineCells = line.map((element) => this.cellFor(element));
        if (start === 0) row.append(...headings, mark, ...lineCells);
        else row.append(mark, ...lineCells, ...headings);
      }
      row.style.setProperty('--columns', String(Math.min(LINE_OF_ONE_ROW, cells.length)));
      group.append(row);
      return group;
    }
    const columns = make('div', 'grid-head');
    columns.setAttribute('aria-hidden', 'true');
    const corner = heading(`${SUBSCRIPT_NAMES[down]}\\${SUBSCRIPT_NAMES[across]}`);
    corner.classList.add('corner');
    columns.append(corner, ...plane.rows[0].map((_, index) => heading(String(index))));
    group.append(columns);
    plane.rows.forEach((row, index) => {
      const line = make('div', 'grid-row');
      line.setAttribute('role', 'row');
      const rowHeading = heading(String(index));
      rowHeading.setAttribute('aria-hidden', 'true');
      line.append(rowHeading, ...row.map((element) => this.cellFor(element)));
      group.append(line);
    });
    return group;
  }

  cellFor(element) {
    const cell = makeCell(element);
    this.cells.set(element.value, cell);
    return cell;
  }

  // The filled-in rule's room: the lines its longest text takes here, so
  // that no mark moves the grid. Measured where it is monospaced.
  keepFilledRoom() {
    const filledTexts = [...this.cells.values()].map(({ dataset: { element } }) =>
      [`${element}:`, ruleFor(this.layout, subscriptsOf(element).subscripts)]);
    const longest = filledTexts.reduce((most, pieces) => (pieces.join(' ').length > most.join(' ').length ? pieces : most));
    setUnbroken(this.filled, longest);
    this.filled.style.minHeight = `${this.filled.getBoundingClientRect().height}px`;
    this.filled.replaceChildren();
  }

  // Something was added beside the rule (the buttons that save the grid):
  // the grid is fitted to what room is left before it is drawn.
  refit() {
    this.fit.measure();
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
    setUnbroken(this.filled, [`${element}:`, ruleFor(this.layout, subscriptsOf(element).subscripts)]);
    // Once the filled-in rule has taken its room, which may shrink the
    // grid's box: the cell is then brought whole into what is left.
    this.scroller.reveal(cell);
  }

  dispose() {
    this.disposables.dispose();
  }
}
