// A grid larger than its room, even with its cells shrunk, scrolls in a
// box of its own: the box says which way (data-scrolls: across, down or
// both, under which the page's style shows the cue, written here in the
// language shown), and a marked cell is brought into view by scrolling
// that box alone, never the page or a terminal.
import { Disposables } from '../base/disposables.js';
import { sentenceDir } from '../base/code-words.js';
import { t } from '../base/words.js';

const CUES = { across: 'grid.scrollAcross', down: 'grid.scrollDown', both: 'grid.scrollBoth' };

export class GridScroller {
  // `box`: the scrolling element; `content`: what it holds; `cue`: where
  // the way to scroll is said.
  /** @param {HTMLElement} box @param {HTMLElement} content @param {HTMLElement} cue */
  constructor(box, content, cue) {
    this.box = box;
    this.cue = cue;
    this.disposables = new Disposables();
    const resizing = new ResizeObserver(() => this.measure());
    resizing.observe(box);
    resizing.observe(content);
    this.disposables.add(() => resizing.disconnect());
  }

  get scrolls() {
    return this.way !== null;
  }

  // 'across', 'down', 'both' or null.
  get way() {
    const across = this.box.scrollWidth > this.box.clientWidth + 1;
    const down = this.box.scrollHeight > this.box.clientHeight + 1;
    if (across && down) return 'both';
    return across ? 'across' : down ? 'down' : null;
  }

  // Called again when the language changes, for the cue's words.
  measure() {
    const { way } = this;
    if (way === null) this.box.removeAttribute('data-scrolls');
    else this.box.dataset.scrolls = way;
    const words = way === null ? '' : t(CUES[way]);
    if (this.cue.textContent !== words) this.cue.textContent = words;
    this.cue.dir = sentenceDir();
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
