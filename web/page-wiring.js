// The page's terminals and strip: one pane per program with its array's
// grid, the byte strip under them, one mark across them all, and the hooks that the page's tests and anyone at the
// browser's console can read the terminals through.
import { ArrayGrid } from './array-grid.js';
import { ByteStrip } from './byte-strip.js';
import { ProgramPane } from './program-pane.js';

// Each program starts, and each terminal opens, in a task of its own: on a
// slow phone no one task then holds the page for long.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// `moduleUrl(name)`: the module a program runs; `suspending`: whether it
// waits through Promise Integration; `report(name, sentence)`: told why a
// program's module did not load; `running`: false opens the terminals
// and starts no program.
export async function openPanes({ programs, moduleUrl, suspending, report, running }) {
  const panes = {};
  const grids = {};
  // One byte is marked in all five places: the strip, both grids and both
  // listings. Each place where a byte can be pointed at or focused says
  // where its pointer and its focus are; the pointer, where it is over one
  // of them, decides, else the focus.
  const places = new Map();
  const markerFor = (place) => (where) => {
    places.set(place, where);
    const all = [...places.values()];
    const pointed = all.find(({ pointer }) => pointer !== undefined);
    const marked = pointed !== undefined
      ? pointed.pointer
      : (all.find(({ focus }) => focus !== null)?.focus ?? null);
    strip.mark(marked);
    for (const grid of Object.values(grids)) grid.mark(marked);
    for (const pane of Object.values(panes)) pane.markLine(marked);
  };
  const strip = new ByteStrip(document.getElementById('bytes'), programs, markerFor('strip'));
  for (const name of programs) {
    const pane = document.getElementById(name);
    panes[name] = new ProgramPane(
      name,
      moduleUrl(name),
      suspending,
      {
        terminal: pane.querySelector('.terminal'),
        status: pane.querySelector('.status'),
        restart: pane.querySelector('.restart'),
        transcript: pane.querySelector('.transcript'),
        grid: (grids[name] = new ArrayGrid(pane.querySelector('.array'), name, markerFor(name))),
        report: (sentence) => report(name, sentence),
      },
      strip,
      // What the program waits for at a pause, in the page's words.
      pane.dataset.waiting);
  }
  globalThis.layoutsPage = {
    // What a terminal shows, scrollback included, as logical lines without
    // trailing blanks: a row that wrapped joins the row before it.
    screenText(name) {
      const buffer = panes[name].terminal.buffer.active;
      const lines = [];
      for (let row = 0; row < buffer.length; row++) {
        const line = buffer.getLine(row);
        const text = line.translateToString(true).trimEnd();
        if (line.isWrapped && lines.length) lines[lines.length - 1] += text;
        else lines.push(text);
      }
      while (lines.length && lines[lines.length - 1] === '') lines.pop();
      return lines.join('\n');
    },
    // A paste, through the widget's own paste path.
    paste(name, text) {
      panes[name].terminal.paste(text);
    },
    selections() {
      return Object.fromEntries(
        Object.entries(panes).map(([name, pane]) => [name, pane.terminal.getSelection()]));
    },
  };
  // The programs have their first go before the terminals open, so that
  // each terminal is drawn with its program's first block in it.
  if (running) {
    for (const pane of Object.values(panes)) {
      await nextTask();
      pane.start().catch((error) => report(pane.name, `${pane.name} could not start: ${error.message}.`));
    }
  }
  for (const pane of Object.values(panes)) {
    await nextTask();
    pane.open();
  }
}
