// A grid's cells shrink, down to a least size the page's style sets
// (--least-fit), until the grid fits its room: as wide as its box, and no
// taller than its box is allowed to be. All of a grid's sizes are in its
// own font's em, so one factor (--fit) shrinks it all alike. Measured
// before the browser paints, whenever the room or the grid changes size,
// so a block is first seen at its fitted size and nothing moves.
import { Disposables } from '../base/disposables.js';

export class GridFit {
  /** @param {HTMLElement} box the grid's room, which scrolls @param {HTMLElement} grid */
  constructor(box, grid) {
    this.box = box;
    this.grid = grid;
    this.disposables = new Disposables();
    const resizing = new ResizeObserver(() => this.measure());
    resizing.observe(box);
    resizing.observe(grid);
    this.disposables.add(() => resizing.disconnect());
  }

  measure() {
    if (!this.box.isConnected) return;
    const least = parseFloat(getComputedStyle(this.grid).getPropertyValue('--least-fit')) || 1;
    // Measured at its full size (a box as tall as what it holds gives the
    // full size room), then shrunk again while borders, which do not
    // shrink, leave it a little too large.
    let fit = 1;
    for (let tries = 0; tries < 4; tries++) {
      this.grid.style.setProperty('--fit', fit.toFixed(3));
      const { clientWidth, scrollWidth, clientHeight, scrollHeight } = this.box;
      const shrink = Math.min(1, clientWidth / scrollWidth, clientHeight / scrollHeight);
      if (shrink >= 1 || fit === least) break;
      fit = Math.max(least, Math.floor(fit * shrink * 1000) / 1000);
    }
  }

  dispose() {
    this.disposables.dispose();
  }
}
