// One program's latest array drawn as a learner draws it: its grid, the
// path of storage order through it from byte 0 to the last, and its offset
// rule, all read from the lines the program printed (array-layout.js).
// When a block is over (the program pauses or ends) the grid shows it; a
// listing that no rule of steps explains is said so in a sentence.
//
// The grid is one Tab stop; arrow keys, Home and End move inside it. Where
// the pointer and the focus are is told to `onMark({ pointer, focus })`
// (pointer: undefined when over no cell; focus: null when none), and
// `mark(value)` marks the cell of that byte (aria-current) and puts its
// subscripts into the rule.
import { SUBSCRIPT_NAMES, gridOf, readArrayLayout, ruleFor, subscriptsOf } from './array-layout.js';
import { byteHue } from './byte-strip.js';

const SVG = 'http://www.w3.org/2000/svg';

export class ArrayGrid {
  // `container` is an empty element under the program's terminal.
  constructor(container, program, onMark) {
    this.container = container;
    this.program = program;
    this.onMark = onMark;
    this.pending = [];
    this.layout = null;
    this.cells = new Map();
    this.active = null;
    this.marked = null;
    this.pointed = undefined;
    this.focused = null;
    this.resizing = new ResizeObserver(() => this.drawPath());
  }

  // Listing lines as the program prints them ({ array, element, value }).
  add(lines) {
    this.pending.push(...lines);
  }

  // The program waits or has ended: what it printed since the last pause
  // is the block to draw. Lines of more than one array keep the last one's.
  settle() {
    if (this.pending.length === 0) return;
    const last = this.pending[this.pending.length - 1].array;
    const block = this.pending.filter((line) => line.array === last);
    this.pending = [];
    this.draw(block);
  }

  clear() {
    // Cells that go take the pointer and the focus with them.
    if (this.pointed !== undefined || this.focused !== null) {
      this.pointed = undefined;
      this.focused = null;
      this.report();
    }
    this.pending = [];
    this.layout = null;
    this.cells.clear();
    this.active = null;
    this.resizing.disconnect();
    this.container.replaceChildren();
  }

  dispose() {
    this.clear();
  }

  draw(block) {
    this.clear();
    const layout = readArrayLayout(block);
    if (!layout.explained) {
      const sentence = document.createElement('p');
      sentence.className = 'rule unexplained';
      sentence.textContent = `${this.program}'s ${block[0].array}: ${layout.reason}`;
      this.container.append(sentence);
      return;
    }
    this.layout = layout;
    const { planes, down, across, planePlace } = gridOf(layout);

    const figure = document.createElement('figure');
    figure.className = 'array-grid';
    const caption = document.createElement('figcaption');
    caption.textContent = describe(layout, { down, across, planePlace });
    const table = document.createElement('div');
    table.className = 'grid';
    table.setAttribute('role', 'grid');
    table.setAttribute('aria-label', `${this.program}'s ${layout.name} as its grid`);
    // Every cell as wide as the longest subscripts, so that columns line up.
    const longest = Math.max(...block.map(({ element }) => element.length - layout.name.length));
    table.style.setProperty('--label-chars', longest);
    for (const plane of planes) {
      const group = document.createElement('div');
      group.className = 'plane';
      group.setAttribute('role', 'rowgroup');
      if (plane.label !== null) {
        group.setAttribute('aria-label', plane.label);
        const title = document.createElement('div');
        title.className = 'plane-title';
        title.setAttribute('aria-hidden', 'true');
        title.textContent = plane.label;
        group.append(title);
      }
      for (const row of plane.rows) {
        const line = document.createElement('div');
        line.className = 'grid-row';
        line.setAttribute('role', 'row');
        for (const element of row) line.append(this.makeCell(element));
        group.append(line);
      }
      table.append(group);
    }
    const path = document.createElementNS(SVG, 'svg');
    path.setAttribute('class', 'storage-path');
    path.setAttribute('aria-hidden', 'true');
    // The path is drawn over the cells, on a canvas that scrolls with them
    // when the grid is wider than the screen.
    const canvas = document.createElement('div');
    canvas.className = 'grid-canvas';
    canvas.append(table, path);
    const wrap = document.createElement('div');
    wrap.className = 'grid-wrap';
    // The cells are the grid's Tab stop; a browser that makes any
    // scrolling box focusable must not add the box as a second.
    wrap.tabIndex = -1;
    wrap.append(canvas);

    const rule = document.createElement('p');
    rule.className = 'rule';
    rule.textContent = `${layout.pattern} is at ${layout.rule}`;
    this.filled = document.createElement('p');
    this.filled.className = 'rule filled';
    this.filled.setAttribute('aria-live', 'polite');
    figure.append(caption, wrap, rule, this.filled);
    this.container.append(figure);

    this.path = path;
    this.canvas = canvas;
    this.activate(this.cells.get(0) ?? [...this.cells.values()][0]);
    this.resizing.observe(canvas);
    this.drawPath();
    this.mark(this.marked);
  }

  makeCell({ element, value }) {
    const cell = document.createElement('div');
    cell.className = 'cell';
    cell.setAttribute('role', 'gridcell');
    cell.tabIndex = -1;
    cell.dataset.value = String(value);
    cell.dataset.element = element;
    cell.style.setProperty('--hue', String(byteHue(value)));
    // The subscripts alone, in the program's notation: the caption names
    // the array.
    const name = document.createElement('span');
    name.className = 'cell-element';
    name.textContent = element.slice(subscriptsOf(element).name.length);
    const number = document.createElement('span');
    number.className = 'cell-value';
    number.textContent = String(value);
    cell.append(name, number);
    cell.setAttribute('aria-label', `${element}: byte ${value}`);
    cell.addEventListener('pointerenter', () => {
      this.pointed = value;
      this.report();
    });
    cell.addEventListener('pointerleave', () => {
      if (this.pointed === value) this.pointed = undefined;
      this.report();
    });
    cell.addEventListener('focus', () => {
      this.activate(cell);
      this.focused = value;
      this.report();
    });
    cell.addEventListener('blur', () => {
      if (this.focused === value) this.focused = null;
      this.report();
    });
    cell.addEventListener('keydown', (event) => this.move(event));
    this.cells.set(value, cell);
    return cell;
  }

  report() {
    this.onMark({ pointer: this.pointed, focus: this.focused });
  }

  // The one cell that Tab reaches.
  activate(cell) {
    if (!cell) return;
    if (this.active) this.active.tabIndex = -1;
    this.active = cell;
    cell.tabIndex = 0;
  }

  move(event) {
    const rows = [...this.container.querySelectorAll('.grid-row')].map((row) => [...row.children]);
    const rowIndex = rows.findIndex((row) => row.includes(event.target));
    if (rowIndex < 0) return;
    const column = rows[rowIndex].indexOf(event.target);
    const target = {
      ArrowLeft: rows[rowIndex][column - 1],
      ArrowRight: rows[rowIndex][column + 1],
      ArrowUp: rows[rowIndex - 1]?.[column],
      ArrowDown: rows[rowIndex + 1]?.[column],
      Home: rows[rowIndex][0],
      End: rows[rowIndex][rows[rowIndex].length - 1],
    }[event.key];
    if (target === undefined) return;
    event.preventDefault();
    target.focus();
  }

  // Marks byte `value` (null: none) and fills its subscripts into the rule.
  mark(value) {
    this.marked = value;
    for (const cell of this.cells.values()) cell.removeAttribute('aria-current');
    if (!this.layout) return;
    const cell = value === null ? undefined : this.cells.get(value);
    if (cell === undefined) {
      this.filled.textContent = '';
      return;
    }
    cell.setAttribute('aria-current', 'true');
    const element = cell.dataset.element;
    this.filled.textContent = `${element}: ${ruleFor(this.layout, subscriptsOf(element).subscripts)}`;
  }

  // A line through the cells' centres in the order of their bytes.
  drawPath() {
    if (!this.layout || !this.canvas.isConnected) return;
    const box = this.canvas.getBoundingClientRect();
    const points = [...this.cells.keys()]
      .sort((a, b) => a - b)
      .map((value) => {
        const cell = this.cells.get(value).getBoundingClientRect();
        return `${(cell.left + cell.width / 2 - box.left).toFixed(1)},${(cell.top + cell.height / 2 - box.top).toFixed(1)}`;
      });
    this.path.setAttribute('viewBox', `0 0 ${box.width.toFixed(1)} ${box.height.toFixed(1)}`);
    const line = document.createElementNS(SVG, 'polyline');
    line.setAttribute('points', points.join(' '));
    const [startX, startY] = points[0].split(',');
    const start = document.createElementNS(SVG, 'circle');
    start.setAttribute('cx', startX);
    start.setAttribute('cy', startY);
    start.setAttribute('r', '4');
    this.path.replaceChildren(line, start);
  }
}

// 'a3[i][j][k]: 2 × 3 × 4; a plane for each i, j down, k across; the line
// runs through the bytes in memory order, from the dot.'
function describe(layout, { down, across, planePlace }) {
  const parts = [`${layout.pattern}: ${layout.extents.join(' × ')}`];
  if (planePlace !== null) parts.push(`a plane for each ${SUBSCRIPT_NAMES[planePlace]}`);
  if (down !== null) parts.push(`${SUBSCRIPT_NAMES[down]} down, ${SUBSCRIPT_NAMES[across]} across`);
  else parts.push(`${SUBSCRIPT_NAMES[across]} across`);
  return `${parts.join('; ')}. The line runs through the bytes in memory order, from the dot.`;
}
