// The page: both programs side by side, the byte strip between them.
// Input waits through Promise Integration where the browser has it, else
// through the asyncified modules; `?input=asyncify` or `?input=jspi`
// chooses one. `?run=none` opens the terminals and starts no program, the
// floor that bench/web-timing.mjs measures the page against.
import { ArrayGrid } from './array-grid.js';
import { ByteStrip } from './byte-strip.js';
import { ProgramPane } from './program-pane.js';
import { hasPromiseIntegration, loadModule, modulesAreEmbedded } from './wasi-host.js';

// For preflight.js: the page's code has loaded.
document.documentElement.dataset.page = 'started';

const PROGRAMS = ['rowlay', 'collay'];
const message = document.getElementById('message');

// One sentence per program whose module did not load, shown together.
const troubles = new Map();
function report(name, sentence) {
  if (sentence === null) troubles.delete(name);
  else troubles.set(name, sentence);
  message.textContent = [...troubles.values()].join(' ');
  message.hidden = troubles.size === 0;
}

function inputPath() {
  const asked = new URLSearchParams(location.search).get('input');
  if (asked === 'asyncify') return 'asyncify';
  if (asked === 'jspi' && !hasPromiseIntegration()) {
    throw new Error('This browser has no JavaScript Promise Integration.');
  }
  return asked === 'jspi' || hasPromiseIntegration() ? 'jspi' : 'asyncify';
}

function describePath(path) {
  return path === 'jspi'
    ? 'Each program waits for its keys through JavaScript Promise Integration.'
    : 'Each program waits for its keys through its asyncified module.';
}

function start() {
  const path = inputPath();
  document.documentElement.dataset.input = path;
  document.getElementById('input-path').textContent = describePath(path);
  const moduleUrl = (name) => (path === 'jspi' ? `${name}.wasm` : `${name}.async.wasm`);
  // Fetched and compiled while the terminals are being drawn.
  const running = new URLSearchParams(location.search).get('run') !== 'none';
  if (running) PROGRAMS.forEach((name) => loadModule(moduleUrl(name)));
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
  const strip = new ByteStrip(document.getElementById('bytes'), PROGRAMS, markerFor('strip'));
  for (const name of PROGRAMS) {
    const pane = document.getElementById(name);
    panes[name] = new ProgramPane(
      name,
      moduleUrl(name),
      path === 'jspi',
      {
        terminal: pane.querySelector('.terminal'),
        status: pane.querySelector('.status'),
        restart: pane.querySelector('.restart'),
        grid: (grids[name] = new ArrayGrid(pane.querySelector('.array'), name, markerFor(name))),
        transcript: pane.querySelector('.transcript'),
        report: (sentence) => report(name, sentence),
      },
      strip,
      // What the program waits for at a pause, in the page's words.
      pane.dataset.waiting);
  }
  // What the terminals show, scrollback included, for anyone at the
  // browser's console (and for the page's tests).
  globalThis.layoutsPage = {
    // Logical lines without trailing blanks: a row that wrapped joins the
    // row before it.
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
    pane.start().catch((error) => {
      message.textContent = `${pane.name} could not start: ${error.message}`;
      message.hidden = false;
    });
  }
}

// preflight.js has already said why the page cannot run here.
const runnable = (location.protocol !== 'file:' || modulesAreEmbedded()) && typeof WebAssembly === 'object';
try {
  if (runnable) start();
} catch (error) {
  message.textContent = error.message;
  message.hidden = false;
}
