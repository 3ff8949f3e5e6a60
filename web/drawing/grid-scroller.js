// A grid wider than its pane scrolls sideways (or, embedded, taller than
// its room, down) in a box of its own: the box says so (data-scrolls, which the page's style shows as a cue), and a
// marked cell is brought into view by scrolling that box alone, never the
// page or a terminal.
import { Disposables } from '../base/disposables.js';

export class GridScroller {
  // `box`: the scrolling element; `content`: what it holds.
  constructor(box, content) {
    this.box = box;
    this.disposables = new Disposables();
    const resizing = new ResizeObserver(() => this.measure());
    resizing.observe(box);
    resizing.observe(content);
    this.disposables.add(() => resizing.disconnect());
  }

  get scrolls() {
    return this.box.scrollWidth > this.box.clientWidth + 1 || this.box.scrollHeight > this.box.clientHeight + 1;
  }

  measure() {
    this.box.toggleAttribute('data-scrolls', this.scrolls);
  }

  // Scrolls the box, if need be, so that `cell` shows whole, centred
  // along each way it was not.
  reveal(cell) {
    if (!this.scrolls) return;
    const box = this.box.getBoundingClientRect();
    const place = cell.getBoundingClientRect();
    const along = (start, end, size, from, to, scrolled) => (from >= start && to <= end
      ? scrolled : Math.max(0, scrolled + from - start - (size - (to - from)) / 2));
    this.box.scrollTo({
      left: along(box.left, box.right, box.width, place.left, place.right, this.box.scrollLeft),
      top: along(box.top, box.bottom, box.height, place.top, place.bottom, this.box.scrollTop),
      behavior: 'instant',
    });
  }

  dispose() {
    this.disposables.dispose();
  }
}
