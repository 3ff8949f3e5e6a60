// The line of storage order over a grid's cells: through their centres in
// the order of their bytes, from a dot at the first. It is drawn again
// whenever the grid changes size.
import { Disposables } from './disposables.js';

const SVG = 'http://www.w3.org/2000/svg';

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
    const points = [...this.cells.keys()]
      .sort((a, b) => a - b)
      .map((value) => {
        const cell = this.cells.get(value).getBoundingClientRect();
        return `${(cell.left + cell.width / 2 - box.left).toFixed(1)},${(cell.top + cell.height / 2 - box.top).toFixed(1)}`;
      });
    this.svg.setAttribute('viewBox', `0 0 ${box.width.toFixed(1)} ${box.height.toFixed(1)}`);
    const line = document.createElementNS(SVG, 'polyline');
    line.setAttribute('points', points.join(' '));
    const [startX, startY] = points[0].split(',');
    const start = document.createElementNS(SVG, 'circle');
    start.setAttribute('cx', startX);
    start.setAttribute('cy', startY);
    start.setAttribute('r', '4');
    this.svg.replaceChildren(line, start);
  }

  dispose() {
    this.disposables.dispose();
  }
}
