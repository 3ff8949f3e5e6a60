// The page: both programs side by side, the byte strip under them. Input
// waits through Promise Integration where the browser has it, else through
// the asyncified modules (programs.js). `?run=none` opens the terminals and
// starts no program, the floor that bench/web-timing.mjs measures the page
// against.
import { isEmbedded } from './embedding.js';
import { LayoutsPage } from './page-wiring.js';
import { PROGRAMS, inputPath, moduleUrl, pageRuns, runsPrograms } from './programs.js';

// For preflight.js: the page's code has loaded.
document.documentElement.dataset.page = 'started';
// A script in index.html has marked the page embedded before its first
// frame, so that the heading it drops is never drawn; marked here too, for
// a page whose address changed since.
const embedded = isEmbedded();
if (embedded) document.documentElement.dataset.embedded = '';

const message = document.getElementById('message');

function say(text) {
  message.textContent = text;
  message.hidden = false;
}

// One sentence per program whose module did not load, shown together.
const troubles = new Map();
function report(name, sentence) {
  if (sentence === null) troubles.delete(name);
  else troubles.set(name, sentence);
  message.textContent = [...troubles.values()].join(' ');
  message.hidden = troubles.size === 0;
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
  const layouts = new LayoutsPage({
    root: document,
    programs: PROGRAMS,
    moduleUrl: (name) => moduleUrl(name, path),
    suspending: path === 'jspi',
    report,
    running: runsPrograms(),
    focusFirst: !embedded,
  });
  // Only a test that asks, by defining this before the page loads, is
  // handed the page; nothing else is kept anywhere global.
  globalThis.layoutsProbe?.(layouts);
  layouts.open().catch((error) => say(error.message));
}

// preflight.js has already said why the page cannot run here.
if (pageRuns()) {
  try {
    start();
  } catch (error) {
    say(error.message);
  }
}
