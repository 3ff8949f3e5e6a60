// One Tab stop over a set of cells, as the byte strip and each array's grid
// have it: the arrow keys, Home and End move the focus between the cells,
// and Tab comes back to the cell last focused. A cell is an element with a
// `data-value` (the byte it shows) inside the container.
//
// Where the pointer and the focus are is told to `onMark({ pointer, focus })`:
// `pointer` is the value of the cell under the pointer while it is over the
// container (null between cells), undefined when it is elsewhere; `focus`
// is the focused cell's value, or null. A click, Enter or Space on a cell
// pins its value (`onPin(value)`), Escape unpins (`onPin(null)`). Keys with
// Alt, Ctrl or Meta are the browser's (Alt+Left is Back), and pass through.
import { Disposables } from '../base/disposables.js';

/**
 * Where the pointer and the focus are among a container's cells.
 * @typedef {{ pointer: number | null | undefined, focus: number | null }} Where
 */

/** The cell a key moves to from `cell`, undefined for a key that does not move. @typedef {(cell: HTMLElement, key: string) => HTMLElement | undefined} Steps */

/**
 * @typedef {object} RovingFocusOptions
 * @property {Steps} steps
 * @property {(where: Where) => void} onMark
 * @property {(value: number | null) => void} [onPin]
 */

// Where a key moves in a list: Left and Up back, Right and Down on, Home
// and End to its ends; at an end the focus stays.
/** @param {Element} container @returns {Steps} */
export function listSteps(container) {
  return (cell, key) => {
    const cells = [.../** @type {NodeListOf<HTMLElement>} */ (container.querySelectorAll('[data-value]'))];
    const at = cells.indexOf(cell);
    const to = {
      ArrowLeft: at - 1, ArrowUp: at - 1, ArrowRight: at + 1, ArrowDown: at + 1,
      Home: 0, End: cells.length - 1,
    }[key];
    return to === undefined ? undefined : cells[Math.max(0, Math.min(cells.length - 1, to))];
  };
}

// The arrows' directions on screen: [x, y].
const DIRECTIONS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// Where a key moves in a grid as it is drawn: an arrow to the nearest cell
// that way whose box shares a band with the cell's (the row for Left and
// Right, the column for Up and Down), across a plane's edge to the plane
// drawn beside or below; at the grid's outer edge it stays. Home and End go
// to the ends of the row the cell is drawn in. A grid of one row (a1, which
// may wrap over lines) runs on: Left, Right, Home and End go along it as
// `rowSteps` does, from one line's end to the next line's start.
/** @param {Element} container @returns {Steps} */
export function drawnSteps(container) {
  const inRows = rowSteps(container);
  return (cell, key) => {
    const edge = key === 'Home' || key === 'End';
    if (!edge && !Object.hasOwn(DIRECTIONS, key)) return undefined;
    const oneRow = container.querySelectorAll('[role=row]').length < 2;
    if (oneRow && !['ArrowUp', 'ArrowDown'].includes(key)) return inRows(cell, key);
    // Each cell's box, measured once for this key.
    const boxes = [.../** @type {NodeListOf<HTMLElement>} */ (container.querySelectorAll('[data-value]'))]
      .map((other) => ({ other, rect: other.getBoundingClientRect() }));
    const box = cell.getBoundingClientRect();
    const centre = (rect) => [rect.left + rect.width / 2, rect.top + rect.height / 2];
    const [x, y] = centre(box);
    const inBand = (rect, across) => (across
      ? rect.top < box.bottom - 1 && rect.bottom > box.top + 1
      : rect.left < box.right - 1 && rect.right > box.left + 1);
    if (edge) {
      const row = boxes.filter(({ rect }) => inBand(rect, true)).sort((a, b) => a.rect.left - b.rect.left);
      return (key === 'Home' ? row[0] : row[row.length - 1]).other;
    }
    const [dx, dy] = DIRECTIONS[key];
    let nearest = cell;
    let distance = Infinity;
    for (const { other, rect } of boxes) {
      const [ox, oy] = centre(rect);
      const ahead = dx * (ox - x) + dy * (oy - y);
      if (other === cell || ahead <= 1 || !inBand(rect, dx !== 0)) continue;
      if (ahead < distance) {
        distance = ahead;
        nearest = other;
      }
    }
    return nearest;
  };
}

// Where a key moves in rows of cells (`[role=row]`): the arrows to the
// neighbour, Home and End to the ends of the row; at an edge it stays.
/** @param {Element} container @returns {Steps} */
export function rowSteps(container) {
  return (cell, key) => {
    const rows = [...container.querySelectorAll('[role=row]')]
      .map((row) => [.../** @type {NodeListOf<HTMLElement>} */ (row.querySelectorAll('[data-value]'))]);
    const row = rows.findIndex((cells) => cells.includes(cell));
    const column = rows[row].indexOf(cell);
    const to = {
      ArrowLeft: [row, column - 1], ArrowRight: [row, column + 1],
      ArrowUp: [row - 1, column], ArrowDown: [row + 1, column],
      Home: [row, 0], End: [row, rows[row].length - 1],
    }[key];
    return to === undefined ? undefined : (rows[to[0]]?.[to[1]] ?? cell);
  };
}

export class RovingFocus {
  /** @param {HTMLElement} container @param {RovingFocusOptions} options */
  constructor(container, { steps, onMark, onPin = () => {} }) {
    this.container = container;
    this.steps = steps;
    this.onMark = onMark;
    this.onPin = onPin;
    /** @type {HTMLElement | null} */
    this.active = null;
    /** @type {Where['pointer']} */
    this.pointer = undefined;
    /** @type {Where['focus']} */
    this.focus = null;
    this.disposables = new Disposables();
    const listen = (type, handler) => this.disposables.listen(container, type, handler);
    listen('pointerover', (event) => this.update({ pointer: this.valueOf(this.cellOf(event.target)) }));
    listen('pointerleave', () => this.update({ pointer: undefined }));
    listen('focusin', (event) => {
      const cell = this.cellOf(event.target);
      if (cell === null) return;
      this.activate(cell);
      // Whole in view: a browser may leave a tall cell, focused by Tab,
      // half out of the window (a cell in view already stays put).
      cell.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      this.update({ focus: this.valueOf(cell) });
    });
    listen('focusout', (event) => {
      if (this.cellOf(event.target) !== null) this.update({ focus: null });
    });
    listen('keydown', (event) => this.move(event));
    listen('click', (event) => {
      const cell = this.cellOf(event.target);
      if (cell !== null) this.onPin(this.valueOf(cell));
    });
  }

  /** @param {EventTarget} target @returns {HTMLElement | null} */
  cellOf(target) {
    const cell = target instanceof Element ? /** @type {HTMLElement | null} */ (target.closest('[data-value]')) : null;
    return cell !== null && this.container.contains(cell) ? cell : null;
  }

  /** @param {HTMLElement | null} cell */
  valueOf(cell) {
    return cell === null ? null : Number(cell.dataset.value);
  }

  /** @param {Partial<Where>} change */
  update(change) {
    const { pointer, focus } = { pointer: this.pointer, focus: this.focus, ...change };
    if (pointer === this.pointer && focus === this.focus) return;
    this.pointer = pointer;
    this.focus = focus;
    this.onMark({ pointer, focus });
  }

  // The one cell that Tab reaches.
  /** @param {HTMLElement} cell */
  activate(cell) {
    if (this.active === cell) return;
    if (this.active !== null) this.active.tabIndex = -1;
    this.active = cell;
    cell.tabIndex = 0;
  }

  /** @param {KeyboardEvent} event */
  move(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const cell = this.cellOf(event.target);
    const pin = { Enter: () => this.valueOf(cell), ' ': () => this.valueOf(cell), Escape: () => null }[event.key];
    if (pin && cell !== null) {
      event.preventDefault();
      this.onPin(pin());
      return;
    }
    const target = cell === null ? undefined : this.steps(cell, event.key);
    if (target === undefined) return;
    event.preventDefault();
    // Made the Tab stop here too: a window without the system's focus
    // (Firefox's, once Tab has left the page) fires no focus events.
    this.activate(target);
    target.focus();
  }

  // The cells go: the pointer and the focus on them go too.
  dispose() {
    this.disposables.dispose();
    if (this.pointer !== undefined || this.focus !== null) this.update({ pointer: undefined, focus: null });
  }
}
