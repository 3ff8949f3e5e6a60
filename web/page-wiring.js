// The page's terminals and strip: one pane per program, the byte strip
// under them, and the hooks that the page's tests and anyone at the
// browser's console can read the terminals through.
import { ByteStrip } from './byte-strip.js';
import { ProgramPane } from './program-pane.js';

// `moduleUrl(name)`: the module a program runs; `suspending`: whether it
// waits through Promise Integration; `report(name, sentence)`: told why a
// program's module did not load; `running`: false opens the terminals
// and starts no program.
export function openPanes({ programs, moduleUrl, suspending, report, running }) {
  const panes = {};
  const strip = new ByteStrip(document.getElementById('bytes'), programs, (value) => {
    for (const pane of Object.values(panes)) pane.markLine(value);
  });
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
  if (!running) return;
  for (const pane of Object.values(panes)) {
    pane.start().catch((error) => report(pane.name, `${pane.name} could not start: ${error.message}.`));
  }
}
