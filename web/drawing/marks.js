// One byte marked in all five places: the strip, both grids and both
// listings. Pointing at a byte, or focusing it, previews it; a click,
// Enter or Space pins it, and the pin holds when the pointer leaves or the
// focus moves on. Each place where a byte can be pointed at or focused
// reports where its pointer and its focus are; the pointer decides while
// it is over a place (between bytes: none), else the focus; where neither
// shows a byte, the pin does. Every place shows the mark, and one live
// region says the marked byte's rules as drawn now, once, for all the
// grids together.
/**
 * A place that shows the mark: `filledRule()` is the rule it fills in for
 * the marked byte ('' when none).
 * @typedef {{ mark(value: number | null): void, filledRule?(): string }} Place
 */

export class Marks {
  /**
   * @param {Element} live the element that says the filled-in rules
   * @param {{ onPin?: (value: number | null) => void }} [options] `onPin` is told when a place
   *   pins a byte or unpins it (null)
   */
  constructor(live, { onPin = () => {} } = {}) {
    this.live = live;
    this.onPin = onPin;
    /** @type {Map<string, import('./roving-focus.js').Where>} */
    this.reports = new Map();
    /** @type {Set<Place>} */
    this.places = new Set();
    /** @type {number | null} */
    this.pinned = null;
    /** @type {number | null} */
    this.marked = null;
  }

  // A place that shows the mark. Disposable.
  /** @param {Place} place @returns {import('../base/disposables.js').Disposable} */
  show(place) {
    this.places.add(place);
    place.mark(this.marked);
    return { dispose: () => this.places.delete(place) };
  }

  // What a place calls with { pointer, focus } (see roving-focus.js).
  /** @param {string} name @returns {(where: import('./roving-focus.js').Where) => void} */
  reporter(name) {
    return (where) => {
      this.reports.set(name, where);
      this.update();
    };
  }

  // What a place calls to pin a byte: pinning the pinned one again, or
  // null, unpins.
  /** @returns {(value: number | null) => void} */
  pinner() {
    return (value) => {
      this.pin(value === this.pinned ? null : value);
      this.onPin(this.pinned);
    };
  }

  // Pins byte `value` (null: none) from no place: the lesson's state.
  /** @param {number | null} value */
  pin(value) {
    this.pinned = value;
    this.update();
  }

  // Marks the byte, and says its rules as the places draw them now: also
  // when a grid has drawn a new block under the same mark.
  update() {
    const all = [...this.reports.values()];
    const pointed = all.find(({ pointer }) => pointer !== undefined);
    const focused = all.find(({ focus }) => focus !== null)?.focus;
    this.marked = (pointed === undefined ? focused : pointed.pointer) ?? this.pinned;
    for (const place of this.places) place.mark(this.marked);
    const rules = [...this.places].map((place) => place.filledRule?.() ?? '').filter(Boolean);
    if (this.live.textContent !== rules.join('; ')) this.live.textContent = rules.join('; ');
  }

  dispose() {
    this.places.clear();
    this.reports.clear();
    this.live.textContent = '';
  }
}
