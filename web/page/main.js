// The page: both programs side by side, the byte strip under them. Input
// waits through Promise Integration where the browser has it, else through
// the asyncified modules (programs.js). `?run=none` opens the terminals and
// starts no program, the floor that bench/web-timing.mjs measures the page
// against.
import { isEmbedded } from './embedding.js';
import { LayoutsPage } from './page-wiring.js';
import { PROGRAMS, inputPath, moduleUrl, pageRuns, runsPrograms } from './programs.js';
import { onLanguage, t } from '../base/words.js';

// For preflight.js: the page's code has loaded.
document.documentElement.dataset.page = 'started';
// A script in index.html has marked the page embedded before its first
// frame, so that the heading it drops is never drawn; marked here too, for
// a page whose address changed since.
const embedded = isEmbedded();
if (embedded) document.documentElement.dataset.embedded = '';

const message = document.getElementById('message');

// An error that stops the page: its own words, as the browser gave them.
function say(text) {
  troubles.clear();
  message.textContent = text;
  message.hidden = false;
}

// One sentence per program whose module did not load, shown together, in
// the language shown.
/** @type {Map<string, () => string>} */
const troubles = new Map();
function sayTroubles() {
  message.textContent = [...troubles.values()].map((sentence) => sentence()).join(' ');
  message.hidden = troubles.size === 0;
}
/** @param {string} name @param {(() => string) | null} sentence */
function report(name, sentence) {
  if (sentence === null) troubles.delete(name);
  else troubles.set(name, sentence);
  sayTroubles();
}

/** @param {string} path */
function describePath(path) {
  return t(path === 'jspi' ? 'run.inputJspi' : 'run.inputAsyncified');
}

function start() {
  const path = inputPath();
  document.documentElement.dataset.input = path;
  const pathLine = document.getElementById('input-path');
  pathLine.textContent = describePath(path);
  onLanguage(() => {
    pathLine.textContent = describePath(path);
    if (troubles.size > 0) sayTroubles();
  });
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
