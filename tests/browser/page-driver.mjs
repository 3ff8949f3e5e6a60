// Reading and typing into the page's terminals, as the browser tests do:
// screens are read from the terminals' buffers (scrollback included), and
// keys go to a terminal's own input, as a person's would.
import assert from 'node:assert/strict';

// The page keeps nothing global; a test asks for it before the page loads:
// the page then hands itself to `layoutsProbe`, which keeps it as
// `globalThis.layouts` (a LayoutsPage, see web/page/page-wiring.js).
export async function exposeLayouts(page) {
  await page.evaluateOnNewDocument(() => {
    globalThis.layoutsProbe = (layouts) => {
      globalThis.layouts = layouts;
    };
  });
  await page.evaluateOnNewDocument(definePathCheck);
}

// Defines, in the page, `pathFollowsBytes(area)`: whether the path drawn in
// a grid's `area` runs through its cells in the order of their bytes (its
// points, corners left out, inside each cell in turn), in straight lines
// along the rows and columns. The screen's grids and the handout's alike.
function definePathCheck() {
  globalThis.pathFollowsBytes = (area) => {
    const cells = [...area.querySelectorAll('[role=gridcell]')];
    const canvas = area.querySelector('.grid-canvas')?.getBoundingClientRect();
    const points = (area.querySelector('polyline')?.getAttribute('points') ?? '')
      .split(' ').filter(Boolean).map((point) => point.split(',').map(Number));
    const byValue = [...cells].sort((a, b) => a.dataset.value - b.dataset.value);
    const cellAt = ([x, y]) => cells.find((cell) => {
      const box = cell.getBoundingClientRect();
      return x > box.left - canvas.left && x < box.right - canvas.left &&
        y > box.top - canvas.top && y < box.bottom - canvas.top;
    });
    const visited = points.map(cellAt).filter((cell, index, all) => cell !== undefined && cell !== all[index - 1]);
    const straight = points.every(([x, y], index) => index === 0 ||
      Math.abs(x - points[index - 1][0]) < 0.5 || Math.abs(y - points[index - 1][1]) < 0.5);
    return straight && visited.length === cells.length && visited.every((cell, index) => cell === byValue[index]);
  };
}

// Opens a new tab in `browser` (puppeteer's) that will expose the page.
export async function newPage(browser) {
  const page = await browser.newPage();
  await exposeLayouts(page);
  return page;
}

// A new tab, as newPage, that tells `report(problem)` of each error the
// page throws or logs.
export async function newWatchedPage(browser, report) {
  const page = await newPage(browser);
  page.on('pageerror', (error) => report(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') report(`console: ${message.text()}`);
  });
  return page;
}

// A clipboard that keeps what the page writes to it, from its load, in
// `globalThis.copied`, where a test reads it.
export async function keepClipboard(page) {
  await page.evaluateOnNewDocument(() => {
    globalThis.copied = [];
    const writeText = (text) => {
      globalThis.copied.push(text);
      return Promise.resolve();
    };
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  });
}

// Has the page, from its load, keep what Chromium reports of content that
// moves once shown (other browsers report nothing).
export async function recordLayoutShifts(page) {
  await page.evaluateOnNewDocument(() => {
    globalThis.layoutShifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) globalThis.layoutShifts.push(entry.value);
    }).observe({ type: 'layout-shift', buffered: true });
  });
}

// The layout shifts recorded so far, once the frame now being made is
// drawn: shifts are reported after the frame that made them.
export async function layoutShifts(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
  return page.evaluate(() => globalThis.layoutShifts);
}

// Only guards against a hang: every wait ends as soon as its state is seen.
export const WAIT_LIMIT_MS = 10000;
// Each suite's limit: a case that hangs ends there, named by node, before
// CTest's limit of ten minutes for the whole file ends it without a word.
export const SUITE_LIMIT_MS = 8 * 60 * 1000;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Reads `read()` every 50 ms until `done(value)` holds or the wait limit
// has passed, and gives the last value read, for the caller to assert.
export async function pollUntil(read, done) {
  const deadline = Date.now() + WAIT_LIMIT_MS;
  let value;
  do {
    value = await read();
    if (done(value)) return value;
    await sleep(50);
  } while (Date.now() < deadline);
  return value;
}

export function terminalInput(program) {
  return `#${program} .xterm-helper-textarea`;
}

// What a terminal shows, scrollback included, as logical lines without
// trailing blanks: a row that wrapped joins the row before it.
export async function screenText(page, program) {
  return page.evaluate((name) => {
    const buffer = globalThis.layouts.panes.get(name).view.terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; row++) {
      const line = buffer.getLine(row);
      const text = line.translateToString(true).trimEnd();
      if (line.isWrapped && lines.length) lines[lines.length - 1] += text;
      else lines.push(text);
    }
    while (lines.length && lines[lines.length - 1] === '') lines.pop();
    return lines.join('\n');
  }, program);
}

// A paste, through the widget's own paste path: a synthetic paste event
// carries no data in Firefox.
export async function paste(page, program, text) {
  await page.evaluate((name, pasted) => globalThis.layouts.panes.get(name).view.terminal.paste(pasted),
                      program, text);
}

// The text each terminal shows marked, read from where the mark is drawn:
// the cells under its decoration, on the row of the terminal's view it
// stands on; null where no mark shows.
export async function markedLines(page) {
  return page.evaluate(() => Object.fromEntries([...globalThis.layouts.panes].map(([name, pane]) => {
    const { terminal } = pane.view;
    const marks = [...document.querySelectorAll(`#${name} .line-mark`)]
      .filter((element) => element.isConnected && getComputedStyle(element).display !== 'none');
    if (marks.length === 0) return [name, null];
    if (marks.length > 1) return [name, `${marks.length} marks`];
    const screen = document.querySelector(`#${name} .xterm-screen`).getBoundingClientRect();
    const box = marks[0].getBoundingClientRect();
    const rowHeight = screen.height / terminal.rows;
    const cellWidth = screen.width / terminal.cols;
    const row = Math.round((box.top - screen.top) / rowHeight) + terminal.buffer.active.viewportY;
    const from = Math.round((box.left - screen.left) / cellWidth);
    const to = from + Math.round(box.width / cellWidth);
    return [name, terminal.buffer.active.getLine(row).translateToString(true, from, to)];
  })));
}

// Waits until the terminals show these lines marked (a decoration is drawn
// at the next frame), then asserts them.
export async function expectMarked(page, expected, what = 'the marked lines') {
  const actual = await pollUntil(() => markedLines(page),
    (now) => JSON.stringify(now) === JSON.stringify(expected));
  assert.deepEqual(actual, expected, what);
}

// Waits until the terminal shows `expected`, then asserts it exactly.
export async function expectScreen(page, program, expected) {
  const actual = await pollUntil(() => screenText(page, program).catch(() => undefined),
    (now) => now === expected);
  assert.equal(actual, expected, `${program}'s terminal`);
}

// Keys as a person presses them: named keys (Enter, ArrowUp, ...) and
// chords (Control+U) are pressed, anything else typed as text.
const NAMED_KEY = /^(Enter|Backspace|Escape|Tab|Delete|Insert|Home|End|PageUp|PageDown|Arrow(Up|Down|Left|Right)|F\d+)$/;
export async function type(page, program, keys) {
  // A terminal opens once its program has had its first go.
  await page.waitForSelector(terminalInput(program), { timeout: WAIT_LIMIT_MS });
  await page.focus(terminalInput(program));
  for (const key of keys) {
    const chord = /^Control\+(.)$/.exec(key);
    if (chord) {
      await page.keyboard.down('Control');
      await page.keyboard.press(chord[1]);
      await page.keyboard.up('Control');
    } else if (NAMED_KEY.test(key)) {
      await page.keyboard.press(key);
    } else {
      await page.keyboard.type(key);
    }
  }
}

// The page's one-line message, and whether it shows.
export async function message(page) {
  return page.$eval('#message', (element) => ({
    shown: !element.hidden && element.offsetHeight > 0,
    text: element.textContent,
  }));
}

// Waits until the message shows, then gives its text.
export async function shownMessage(page) {
  const now = await pollUntil(() => message(page), (seen) => seen.shown);
  if (now.shown) return now.text;
  assert.fail(`no message shown; the page holds ${JSON.stringify(now.text)}`);
}

// The state a pane shows: running, waiting, ended, stopped or failed.
export async function state(page, program) {
  return page.$eval(`#${program} .terminal`, (element) => element.dataset.state);
}

// Waits until the pane shows `expected` as its state.
export async function waitForState(page, program, expected) {
  const now = await pollUntil(() => state(page, program), (seen) => seen === expected);
  assert.equal(now, expected, `${program}'s state`);
}

// The words beside the terminal.
export async function statusText(page, program) {
  return page.$eval(`#${program} .status`, (element) => element.textContent);
}
