// The line of storage order through a grid's cells, in the order of their
// bytes, from a dot in the first. It runs in straight lines along rows and
// columns: from the end of a row (or column, or plane) to the start of the
// next it turns through the gap between them, as a wrapped row of a1 does.
// The page draws the cells' values over it. It is drawn again whenever the
// grid changes size.
import { Disposables } from '../base/disposables.js';

const SVG = 'http://www.w3.org/2000/svg';
const DOT_RADIUS = 3;

// A cell's centre, under its value.
function centreOf(cell) {
  const box = cell.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
}

// The corners on the way from one cell's centre to the next's, when they
// share no row and no column: along the gap under the first's line when the
// next is on a lower line, else along the gap between their columns.
function turnsBetween(from, to) {
  const aligned = (a, b) => Math.abs(a - b) < 0.5;
  if (aligned(from.x, to.x) || aligned(from.y, to.y)) return [];
  if (to.top >= from.bottom) {
    const y = (from.bottom + to.top) / 2;
    return [[from.x, y], [to.x, y]];
  }
  const x = to.left >= from.right ? (from.right + to.left) / 2 : (to.right + from.left) / 2;
  return [[x, from.y], [x, to.y]];
}

// The points of the line through `places` (each cell's { x, y } of its gap
// and its box's left, right, top and bottom), given in the order of their
// bytes: each cell's gap, with the corners between. The page's grids and
// the figures saved from them (figure-svg.js) draw the same line.
/** @param {{ x: number, y: number, left: number, right: number, top: number, bottom: number }[]} places */
export function pathThrough(places) {
  const points = [];
  places.forEach((place, index) => {
    if (index > 0) points.push(...turnsBetween(places[index - 1], place));
    points.push([place.x, place.y]);
  });
  return points;
}

export class StoragePath {
  // `canvas` holds the cells and scrolls with them; `cells`: value to cell.
  constructor(canvas, cells) {
    this.canvas = canvas;
    this.cells = cells;
    this.svg = document.createElementNS(SVG, 'svg');
    this.svg.setAttribute('class', 'storage-path');
    this.svg.setAttribute('aria-hidden', 'true');
    canvas.append(this.svg);
    this.disposables = new Disposables();
    const resizing = new ResizeObserver(() => this.draw());
    resizing.observe(canvas);
    this.disposables.add(() => resizing.disconnect());
  }

  draw() {
    if (!this.canvas.isConnected || this.cells.size === 0) return;
    const box = this.canvas.getBoundingClientRect();
    const places = [...this.cells.keys()]
      .sort((a, b) => a - b)
      .map((value) => {
        const element = this.cells.get(value);
        const cell = element.getBoundingClientRect();
        const [x, y] = centreOf(element);
        return {
          x: x - box.left,
          y: y - box.top,
          left: cell.left - box.left,
          right: cell.right - box.left,
          top: cell.top - box.top,
          bottom: cell.bottom - box.top,
        };
      });
    // The dot in cell 0's margin, before its value, where it covers nothing.
    const dot = places[0].right - places[0].left > 4 * DOT_RADIUS
      ? [places[0].left + DOT_RADIUS + 0.5, places[0].y] : [places[0].x, places[0].y];
    const points = [dot, ...pathThrough(places)];
    this.svg.setAttribute('viewBox', `0 0 ${box.width.toFixed(1)} ${box.height.toFixed(1)}`);
    const line = document.createElementNS(SVG, 'polyline');
    line.setAttribute('points', points.map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join(' '));
    const start = document.createElementNS(SVG, 'circle');
    start.setAttribute('cx', dot[0].toFixed(1));
    start.setAttribute('cy', dot[1].toFixed(1));
    start.setAttribute('r', String(DOT_RADIUS));
    this.svg.replaceChildren(line, start);
  }

  dispose() {
    this.disposables.dispose();
  }
}
