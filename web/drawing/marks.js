// One byte marked in all five places: the strip, both grids and both
// listings. Each place where a byte can be pointed at or focused reports
// where its pointer and its focus are; the pointer decides while it is over
// one of them, else the focus. Every place shows the mark, and one live
// region says the marked byte's rules once, for all the grids together.
// The report of a mark held from no place (see hold).
const HELD = Symbol('held');

export class Marks {
  // `live`: the element that says the filled-in rules.
  constructor(live) {
    this.live = live;
    this.reports = new Map();
    this.places = new Set();
    this.marked = null;
  }

  // A place that shows the mark: `mark(value)`, and `filledRule()`, the
  // rule it fills in for the marked byte ('' when none). Disposable.
  show(place) {
    this.places.add(place);
    place.mark(this.marked);
    return { dispose: () => this.places.delete(place) };
  }

  // What a place calls with { pointer, focus } (see roving-focus.js).
  // A place's report ends a held mark.
  reporter(name) {
    return (where) => {
      this.reports.delete(HELD);
      this.reports.set(name, where);
      this.update();
    };
  }

  // Marks byte `value` as a pointer on it would, from no place (the
  // page's address): it holds until a place reports.
  hold(value) {
    this.reports.delete(HELD);
    this.reports.set(HELD, { pointer: value, focus: null });
    this.update();
  }

  // A place that is gone reports nothing more.
  forget(name) {
    if (this.reports.delete(name)) this.update();
  }

  update() {
    const all = [...this.reports.values()];
    const pointed = all.find(({ pointer }) => pointer !== undefined);
    this.marked = pointed !== undefined
      ? pointed.pointer
      : (all.find(({ focus }) => focus !== null)?.focus ?? null);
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
