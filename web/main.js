// The page: both programs side by side, the byte strip under them. Input
// waits through Promise Integration where the browser has it, else through
// the asyncified modules (programs.js). `?run=none` opens the terminals and
// starts no program, the floor that bench/web-timing.mjs measures the page
// against.
import { openPanes } from './page-wiring.js';
import { PROGRAMS, inputPath, moduleUrl, runsPrograms } from './programs.js';
import { modulesAreEmbedded } from './wasi-host.js';

// For preflight.js: the page's code has loaded.
document.documentElement.dataset.page = 'started';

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
  openPanes({
    programs: PROGRAMS,
    moduleUrl: (name) => moduleUrl(name, path),
    suspending: path === 'jspi',
    report,
    running: runsPrograms(),
  }).catch((error) => say(error.message));
}

// preflight.js has already said why the page cannot run here. The page
// made into one file carries its modules, and runs from a file too.
if ((location.protocol !== 'file:' || modulesAreEmbedded()) && typeof WebAssembly === 'object') {
  try {
    start();
  } catch (error) {
    say(error.message);
  }
}
