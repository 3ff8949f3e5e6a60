// The page's state in its address (address-format.js), so that a link
// opens the page as it stood (address-restore.js). The fragment works alike
// served and from disk; it is kept current with replaceState, with no
// history entry per move; "Copy link" copies it.
import { formatAddress, isAnchor, parseAddress } from './address-format.js';
import { restoreState } from './address-restore.js';
import { Disposables } from './disposables.js';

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

  // Nothing is written until the page stands as its address said.
  async restore() {
    const wanted = parseAddress(location.hash, this.programs, isAnchor);
    try {
      await restoreState(wanted, { panes: this.panes, marks: this.marks, signal: this.ended.signal });
    } finally {
      this.restoring = false;
    }
    if (!this.ended.signal.aborted) this.keepCurrent();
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
