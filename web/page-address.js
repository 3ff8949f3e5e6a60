// The page's state in its address, so that a link opens the page as it
// stood: `#rowlay=2&collay=3&byte=13`, the block each program stands at
// and the marked byte. The fragment works alike served and from disk; it
// is kept current with replaceState, with no history entry per move, and
// keeps the keys that others write there (`embed`, say). A fragment that
// is the id of an element (`#bytes`) is an anchor, not a state.
import { Disposables } from './disposables.js';

const BLOCKS = 3;
const BYTES = 24;

// A key's one value as a whole number from `low` to `high`, else null:
// a key missing, given twice, or not such a number takes the default.
function wholeNumber(params, key, low, high) {
  const values = params.getAll(key);
  if (values.length !== 1 || !/^(0|[1-9]\d*)$/.test(values[0])) return null;
  const number = Number(values[0]);
  return number >= low && number <= high ? number : null;
}

// The fragment's parameters ('' for an anchor).
function paramsOf(hash, isAnchor) {
  const fragment = hash.replace(/^#/, '');
  return new URLSearchParams(isAnchor(fragment) ? '' : fragment);
}

// { blocks: { program: 1 to 3 }, byte: 0 to 23 or null } from a fragment;
// `isAnchor(fragment)` tells an anchor.
export function parseAddress(hash, programs, isAnchor = () => false) {
  const params = paramsOf(hash, isAnchor);
  const blocks = Object.fromEntries(
    programs.map((name) => [name, wholeNumber(params, name, 1, BLOCKS) ?? 1]));
  return { blocks, byte: wholeNumber(params, 'byte', 0, BYTES - 1) };
}

// The fragment for `state`, with the keys of `hash` that are not ours
// after ours, as they were; a key with no value stays bare (`embed`).
export function formatAddress(hash, state, programs, isAnchor = () => false) {
  const ours = [...programs, 'byte'];
  const entries = programs.map((name) => [name, String(state.blocks[name])]);
  if (state.byte !== null) entries.push(['byte', String(state.byte)]);
  for (const entry of paramsOf(hash, isAnchor)) {
    if (!ours.includes(entry[0])) entries.push(entry);
  }
  return `#${entries.map(([key, value]) => {
    const pair = new URLSearchParams([[key, value]]).toString();
    return value === '' ? pair.slice(0, -1) : pair;
  }).join('&')}`;
}

// Whether a fragment names an element of the page, as `#bytes` does.
function isAnchor(fragment) {
  try {
    return fragment !== '' && document.getElementById(decodeURIComponent(fragment)) !== null;
  } catch {
    return false;
  }
}

export class PageAddress {
  // `panes`: the ProgramPanes by program; `marks`: the Marks; `share`: the
  // element with the .copy-link button, its .copy-status and the
  // read-only .link-field shown where the clipboard is refused.
  constructor({ panes, marks, share }) {
    this.panes = panes;
    this.marks = marks;
    this.programs = [...panes.keys()];
    this.elements = {
      button: share.querySelector('.copy-link'),
      status: share.querySelector('.copy-status'),
      field: share.querySelector('.link-field'),
    };
    this.byte = null;
    // Nothing is written before the address is read.
    this.restoring = true;
    this.ended = new AbortController();
    this.disposables = new Disposables();
    this.disposables.add(() => this.ended.abort());
    this.disposables.add(marks.show({
      mark: (value) => {
        this.byte = value;
        this.keepCurrent();
      },
    }));
    for (const pane of panes.values()) this.disposables.add(pane.watch(() => this.keepCurrent()));
    this.disposables.listen(this.elements.button, 'click', () => this.copy());
    // Resolves once the page stands as its address said when it opened.
    this.restored = this.restore();
  }

  // The block each program stands at: 1 until its second block begins.
  state() {
    const blocks = {};
    for (const [name, pane] of this.panes) blocks[name] = Math.max(1, pane.progress.blocks);
    return { blocks, byte: this.byte };
  }

  // The address follows the page; while the page is brought to its
  // address, the address already says where it goes.
  keepCurrent() {
    if (this.restoring) return;
    const { hash } = location;
    const state = this.state();
    const said = parseAddress(hash, this.programs, isAnchor);
    const same = this.programs.every((name) => said.blocks[name] === state.blocks[name]);
    if (same && said.byte === state.byte) return;
    this.write(state);
    this.elements.status.textContent = '';
    this.elements.field.value = location.href;
  }

  write(state) {
    const fragment = formatAddress(location.hash, state, this.programs, isAnchor);
    if (fragment !== location.hash) history.replaceState(history.state, '', fragment);
  }

  // Each program goes to its block through its pauses, then the byte is
  // marked.
  async restore() {
    const wanted = parseAddress(location.hash, this.programs, isAnchor);
    try {
      await Promise.all(this.programs.map(async (name) => {
        await this.bringTo(this.panes.get(name), wanted.blocks[name]);
        await this.drawn(this.panes.get(name));
      }));
      if (!this.ended.signal.aborted && wanted.byte !== null) this.marks.hold(wanted.byte);
    } finally {
      this.restoring = false;
    }
    if (!this.ended.signal.aborted) this.keepCurrent();
  }

  // Resolves once the pane's terminal shows all written to it, its listing
  // lines noted; or once the page goes.
  drawn(pane) {
    const { signal } = this.ended;
    return new Promise((resolve) => {
      const done = () => {
        signal.removeEventListener('abort', done);
        resolve();
      };
      signal.addEventListener('abort', done);
      pane.view.whenDrawn(done);
    });
  }

  // Presses Enter at each pause, as a learner would, once the block before
  // it is printed and drawn, until the program's `block` is printed. Ends
  // early if the run ends, is run again, or the page goes.
  bringTo(pane, block) {
    return new Promise((resolve) => {
      let run = null;
      let answered = 0;
      let watching = null;
      const done = () => {
        watching?.dispose();
        watching = { dispose() {} };
        this.ended.signal.removeEventListener('abort', done);
        resolve();
      };
      this.ended.signal.addEventListener('abort', done);
      watching = pane.watch((progress) => {
        run ??= progress.run;
        if (run === null) return;
        if (progress.run !== run || progress.over || (progress.blocks >= block && progress.waiting)) {
          // Told from inside watch(): ended once it has returned.
          queueMicrotask(done);
          return;
        }
        if (progress.waiting && progress.pauses > answered) {
          answered = progress.pauses;
          // Unless the learner's Enter has come first.
          this.drawn(pane).then(() => {
            const now = pane.progress;
            if (now.run === run && now.waiting && now.pauses === answered) run.input.receive('\r');
          });
        }
      });
    });
  }

  // Copies the address as it stands; where the clipboard is refused, the
  // address is selected in a read-only field, to be copied by hand.
  async copy() {
    this.write(this.state());
    const link = location.href;
    const { status, field } = this.elements;
    field.value = link;
    try {
      await navigator.clipboard.writeText(link);
      status.textContent = 'Link copied.';
    } catch {
      field.hidden = false;
      field.focus();
      field.select();
      status.textContent = 'The link is selected below: copy it from there.';
    }
  }

  dispose() {
    this.disposables.dispose();
    this.elements.status.textContent = '';
    this.elements.field.hidden = true;
  }
}
