// The one owner of the lesson's state: the block each program stands at,
// the pinned byte, whether the questions are on, and their seed. It reads
// the address when the page opens and whenever a link changes it, and it
// alone writes it (address-format.js), with replaceState: no history entry
// per move. Every other part asks it, and is told of each change with
// its cause: 'link' (the address changed: a link opened, typed or
// followed) or 'page' (the learner, through the page).
import { formatAddress, namesOwnKeys, parseAddress, sameState } from './address-format.js';

/** @typedef {import('./address-format.js').LessonStateData} LessonStateData */
/** What changed it: the address, or the learner through the page. @typedef {'link' | 'page'} Cause */

// Whether a fragment names an element of `document`, as `#bytes` does.
/** @param {Document} document @returns {import('./address-format.js').IsAnchor} */
export function anchorIn(document) {
  return (fragment) => {
    try {
      return document.getElementById(decodeURIComponent(fragment)) !== null;
    } catch {
      return false;
    }
  };
}

export class LessonState {
  /**
   * @param {object} options
   * @param {string[]} options.programs their names
   * @param {Pick<Window, 'location' | 'history' | 'addEventListener' | 'removeEventListener'>} options.place
   *   the window whose address holds the state (its location, history and hashchange)
   * @param {import('./address-format.js').IsAnchor} options.isAnchor
   */
  constructor({ programs, place, isAnchor }) {
    Object.assign(this, { programs, place, isAnchor });
    /** @type {Set<(state: LessonStateData, cause: Cause) => void>} */
    this.watchers = new Set();
    this.state = this.read();
    this.follow = () => this.followLink();
    place.addEventListener('hashchange', this.follow);
  }

  read() {
    return parseAddress(this.place.location.hash, this.programs, this.isAnchor);
  }

  // Tells `watcher(state, cause)` of each change. Disposable.
  /** @param {(state: LessonStateData, cause: Cause) => void} watcher @returns {import('../base/disposables.js').Disposable} */
  watch(watcher) {
    this.watchers.add(watcher);
    return { dispose: () => this.watchers.delete(watcher) };
  }

  // A change made through the page, of any of the state's parts, and of
  // any programs' blocks. Written into the address at once.
  /** @param {Partial<LessonStateData>} change */
  change(change) {
    const next = {
      ...this.state,
      ...change,
      blocks: { ...this.state.blocks, ...change.blocks },
    };
    if (sameState(next, this.state, this.programs)) return;
    this.state = next;
    this.write();
    this.tell('page');
  }

  // The address says where the page stands, with others' keys as they were.
  write() {
    const { location, history } = this.place;
    const fragment = formatAddress(location.hash, this.state, this.programs, this.isAnchor);
    if (fragment === location.hash) return;
    history.replaceState(history.state, '', fragment || `${location.pathname}${location.search}`);
  }

  // An address of the page's own keys that differs from the state is gone
  // to; an anchor, or others' keys alone, move nothing.
  followLink() {
    if (!namesOwnKeys(this.place.location.hash, this.programs, this.isAnchor)) return;
    const wanted = this.read();
    if (sameState(wanted, this.state, this.programs)) return;
    this.state = wanted;
    this.tell('link');
  }

  /** @param {Cause} cause */
  tell(cause) {
    for (const watcher of [...this.watchers]) watcher(this.state, cause);
  }

  dispose() {
    this.place.removeEventListener('hashchange', this.follow);
    this.watchers.clear();
  }
}
