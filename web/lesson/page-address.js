// The page's state in its address (address-format.js), so that a link
// opens the page as it stood (address-restore.js). The fragment works alike
// served and from disk; it is kept current with replaceState, with no
// history entry per move; a state typed into the address bar, or followed
// from a link in the page, is gone to; "Copy link" copies it.
import { formatAddress, isAnchor, paramsOf, parseAddress } from './address-format.js';
import { restoreState } from './address-restore.js';
import { Disposables } from '../base/disposables.js';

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
    // The bringing of the page to an address under way, if any: nothing is
    // written meanwhile, nor before the address the page opened at is read.
    this.restoring = new AbortController();
    this.disposables = new Disposables();
    this.disposables.add(() => this.restoring?.abort());
    this.disposables.add(marks.show({
      mark: (value) => {
        this.byte = value;
        this.keepCurrent();
      },
    }));
    for (const pane of panes.values()) this.disposables.add(pane.watch(() => this.keepCurrent()));
    this.disposables.listen(this.elements.button, 'click', () => this.copy());
    this.disposables.listen(window, 'hashchange', () => this.follow());
    // Resolves once the page stands as its address said when it opened
    // (or, later, as the last address gone to says).
    this.restored = this.restore(parseAddress(location.hash, this.programs, isAnchor));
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
    if (this.restoring !== null) return;
    const state = this.state();
    if (this.same(parseAddress(location.hash, this.programs, isAnchor), state)) return;
    this.write(state);
    this.elements.status.textContent = '';
    this.elements.field.value = location.href;
  }

  same(one, other) {
    return one.byte === other.byte && this.programs.every((name) => one.blocks[name] === other.blocks[name]);
  }

  write(state) {
    const fragment = formatAddress(location.hash, state, this.programs, isAnchor);
    if (fragment !== location.hash) history.replaceState(history.state, '', fragment);
  }

  // Brings the page to `wanted` (address-format.js); a newer address
  // ends the bringing to an older one.
  async restore(wanted) {
    this.restoring?.abort();
    const restoring = new AbortController();
    this.restoring = restoring;
    try {
      await restoreState(wanted, { panes: this.panes, marks: this.marks, signal: restoring.signal });
    } finally {
      if (this.restoring === restoring) this.restoring = null;
    }
    if (!restoring.signal.aborted) this.keepCurrent();
  }

  // An address of the page's own keys that differs from where the page
  // stands: each program that has gone past its block runs again.
  follow() {
    const keys = [...paramsOf(location.hash, isAnchor).keys()];
    if (!keys.some((key) => this.programs.includes(key) || key === 'byte')) return;
    const wanted = parseAddress(location.hash, this.programs, isAnchor);
    const now = this.state();
    if (this.same(wanted, now)) return;
    for (const [name, pane] of this.panes) {
      if (now.blocks[name] > wanted.blocks[name] || pane.progress.over) pane.start();
    }
    this.restored = this.restore(wanted);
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
