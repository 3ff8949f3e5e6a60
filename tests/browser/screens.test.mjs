// Every screen a lesson is shown on, as a table: a course page's 800x600
// frame (with and without the questions), a small laptop, a projector in
// the projector mode, laptops zoomed to 150% and 200%, a phone. At every
// block each grid lies whole in its box (and, where the lesson is meant to
// show whole, in view), each marked cell shows whole after pointing at
// bytes 0, 13, 21 and 23, each arrow key goes to the cell drawn next that
// way, and nothing moves when a block arrives; the
// keyboard's focus and a verdict are never under the strip; the projector
// mode is large, light and plain to read.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_SCREENSHOTS=<folder> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   node --test screens.test.mjs
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import * as driver from './page-driver.mjs';
import { wrongArrowMoves } from './grid-keys.mjs';
import { PROGRAMS, browserName, pageSuite, screenshots, served } from './page-suite.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// `size` in the screen's pixels; `zoom` the browser's (the page then has
// size / zoom CSS pixels); `frame` a course page framing the page at that
// size; `whole` whether the whole lesson is meant to be in view at once.
const SCREENS = [
  { name: 'frame', size: [800, 600], frame: true, whole: true },
  { name: 'frame-quiz', size: [800, 600], frame: true, fragment: '#quiz&seed=7', whole: true },
  { name: '1024x768', size: [1024, 768], whole: true },
  { name: 'present-1280x720', size: [1280, 720], fragment: '#present', whole: true },
  { name: 'present-1920x1080', size: [1920, 1080], fragment: '#present', whole: true },
  { name: '1366x768-150', size: [1366, 768], zoom: 1.5 },
  { name: '1280x800-150', size: [1280, 800], zoom: 1.5 },
  { name: '1366x768-200', size: [1366, 768], zoom: 2 },
  { name: '1280x800-200', size: [1280, 800], zoom: 2 },
  { name: 'phone-390x844', size: [390, 844], touch: true },
];
const POINTED = [0, 13, 21, 23];

let suite;
let page;
let problems;
const folder = mkdtempSync(join(tmpdir(), 'layouts-screens-'));

// A course page with words before and after its frame.
function coursePage(src, [width, height]) {
  const file = join(folder, `course-${width}x${height}.html`);
  writeFileSync(file, `<!doctype html><html lang="en"><title>A course page</title>
<p>Unit 3. Read the two listings in the frame below, then answer the questions after it.</p>
<iframe title="rowlay and collay" width="${width}" height="${height}" style="border: 0; display: block" src="${src}"></iframe>
<p>Which byte does a2[1][0] hold in each program?</p></html>`);
  return pathToFileURL(file).href;
}

// Opens the page on `screen`; gives the frame that holds the lesson.
async function open(screen) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  const zoom = screen.zoom ?? 1;
  const [width, height] = screen.size;
  const touch = screen.touch && browserName === 'chromium';
  await page.setViewport({
    width: screen.frame ? width + 40 : Math.round(width / zoom),
    height: screen.frame ? height + 200 : Math.round(height / zoom),
    deviceScaleFactor: zoom, hasTouch: touch, isMobile: touch,
  });
  if (browserName === 'chromium') {
    // What moved, and where from and to, to say in a failure.
    await page.evaluateOnNewDocument(() => {
      globalThis.shiftsSeen = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          // The terminal widget's own scroll bar moves as its text scrolls.
          const sources = entry.sources.filter(({ node }) => !node?.closest?.('.xterm'));
          if (sources.length === 0) continue;
          globalThis.shiftsSeen.push({ value: entry.value, said: `${entry.value.toFixed(5)}: ${sources.map(({ node, previousRect, currentRect }) =>
            `${node?.className || node?.nodeName} ${Math.round(previousRect.y)}→${Math.round(currentRect.y)}`).join(', ')}` });
        }
      }).observe({ type: 'layout-shift', buffered: true });
    });
  }
  const address = suite.address(screen.fragment ?? '');
  let frame = page.mainFrame();
  if (screen.frame) {
    await page.goto(coursePage(address, screen.size));
    frame = await driver.pollUntil(
      () => page.frames().find((each) => each !== page.mainFrame() && each.url().startsWith(suite.address())), Boolean);
  } else {
    await page.goto(address);
  }
  for (const program of PROGRAMS) {
    await frame.waitForSelector(`#${program} .terminal[data-state="waiting"]`, { timeout: driver.WAIT_LIMIT_MS });
  }
  return frame;
}

// Both programs on to their next block, the way the page is set: the
// questions skipped where they are on, else a learner's Enter.
async function nextBlock(frame, number) {
  for (const program of PROGRAMS) {
    await frame.evaluate((name) => {
      const skip = document.querySelector(`#${name} .skip`);
      if (document.documentElement.hasAttribute('data-quiz')) skip.click();
      else globalThis.layouts.panes.get(name).continue({ by: 'learner' });
    }, program);
  }
  await frame.waitForFunction((wanted) => [...document.querySelectorAll('.array [role=grid]')].length === 2 &&
    [...document.querySelectorAll('.array [role=grid]')].every((grid) => grid.getAttribute('aria-label').includes(wanted)) &&
    [...document.querySelectorAll('.terminal')].every((terminal) => terminal.dataset.state !== 'running'),
  { timeout: driver.WAIT_LIMIT_MS }, `a${number}`);
  // The frame after the block's is drawn.
  await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
}

// What is wrong with the grids as they stand: a cell outside its grid's
// box, or (`whole`) outside the view; a grid's box larger than the view.
function gridFaults(frame, whole, selector = '[role=gridcell]') {
  return frame.evaluate((inView, cells) => {
    const faults = [];
    const inside = (outer, inner) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
      inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
    const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (const pane of document.querySelectorAll('.pane')) {
      const wrap = pane.querySelector('.grid-wrap').getBoundingClientRect();
      if (wrap.width > innerWidth + 0.5 || wrap.height > innerHeight + 0.5) faults.push(`${pane.id}'s grid is larger than the view`);
      for (const cell of pane.querySelectorAll(`.array ${cells}`)) {
        const box = cell.getBoundingClientRect();
        if (!inside(wrap, box)) faults.push(`${cell.dataset.element} outside its grid's box`);
        else if (inView && !inside(view, box)) faults.push(`${cell.dataset.element} out of view`);
      }
    }
    if (inView && !inside(view, document.querySelector('.strip').getBoundingClientRect())) faults.push('the strip out of view');
    return faults;
  }, whole, selector);
}

// Where the parts stand in the page, which must not change from block to
// block (a grid's own box is drawn afresh for each block, in its room).
const placesInPage = (frame) => frame.evaluate(() => [...document.querySelectorAll('.pane, .array, .strip, .quiz')]
  .map((element) => {
    const box = element.getBoundingClientRect();
    return `${element.closest('[id]')?.id ?? ''} ${element.className}: ${Math.round(box.left + scrollX)},${Math.round(box.top + scrollY)} ${Math.round(box.width)}x${Math.round(box.height)}`;
  }));

// Points at strip byte `value` as the screen's reader would: the pointer,
// or (in a frame, which the driver's pointer does not reach in every
// browser) the keyboard's focus, which marks alike.
async function pointAt(frame, screen, value) {
  const byte = `#bytes li:nth-child(${value + 1})`;
  if (screen.frame) {
    await frame.focus(byte);
  } else {
    await frame.$eval(byte, (element) => element.scrollIntoView({ block: 'nearest' }));
    await frame.hover(byte);
  }
  await frame.waitForFunction(() => document.querySelectorAll('.array [aria-current="true"]').length === 2,
    { timeout: driver.WAIT_LIMIT_MS });
  await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
}

describe(`every screen (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();
  after(() => rmSync(folder, { recursive: true, force: true }));
  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  for (const screen of SCREENS) {
    it(`keeps every grid and marked cell whole, and still from block to block: ${screen.name}`, async () => {
      problems = [];
      const frame = await open(screen);
      let places;
      for (let number = 1; number <= 3; number++) {
        if (number > 1) await nextBlock(frame, number);
        await frame.evaluate(() => scrollTo(0, 0));
        const now = await placesInPage(frame);
        places ??= now;
        assert.deepEqual(now, places, `block ${number}: every part where it was at block 1`);
        assert.deepEqual(await gridFaults(frame, screen.whole), [], `block ${number}`);
        assert.deepEqual(await wrongArrowMoves(frame), [], `block ${number}: the arrow keys`);
        await frame.evaluate(() => document.activeElement?.blur());
        for (const value of POINTED) {
          await pointAt(frame, screen, value);
          assert.deepEqual(await gridFaults(frame, screen.whole, '[aria-current="true"]'), [],
                           `block ${number}, byte ${value} pointed at: the marked cells`);
        }
        if (number === 3) {
          await page.screenshot({ path: join(screenshots, `screen-${served}-${browserName}-${screen.name}.png`) });
          try {
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
          } catch {
            continue; // accessibility.test.mjs opens the page in a dark Firefox instead.
          }
          await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
          assert.deepEqual(await gridFaults(frame, screen.whole, '[aria-current="true"]'), [], 'dark: the marked cells');
          await page.screenshot({ path: join(screenshots, `screen-${served}-${browserName}-${screen.name}-dark.png`) });
        }
      }
      if (browserName === 'chromium') {
        await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn))));
        // What Lighthouse would show as 0.000: under load a pane's heading
        // has been seen to move a few pixels once (0.0006), which is left
        // to mend.
        const shifts = await frame.evaluate(() => globalThis.shiftsSeen);
        const total = shifts.reduce((sum, { value }) => sum + value, 0);
        assert.ok(total < 0.001, `layout shifts: ${shifts.map(({ said }) => said).join('; ')}`);
      }
    });
  }

  for (const screen of SCREENS) {
    it(`hides no focused control and no verdict under the strip, with the questions on: ${screen.name}`, async () => {
      problems = [];
      const fragment = screen.fragment?.includes('quiz') ? screen.fragment : `${screen.fragment ?? '#'}&quiz&seed=7`;
      // Firefox's driver does not take the keyboard into a frame: there the
      // page is opened as a course page would frame it, with #embed, which
      // lays it out the same.
      const framed = screen.frame && browserName === 'chromium';
      const embedded = screen.frame && !framed ? '&embed' : '';
      const quizzed = { ...screen, frame: framed, fragment: `${fragment}${embedded}`.replace('#&', '#') };
      const frame = await open(quizzed);
      await frame.waitForSelector('#collay .quiz-question:not(.idle)', { timeout: driver.WAIT_LIMIT_MS });
      // Tab from the top of the lesson to the footer's "Copy link" (or, in a
      // frame, which has no footer, round to the start again).
      await frame.focus('#rowlay .restart');
      const hidden = [];
      const seenNames = new Set();
      for (let tabs = 0; tabs < 40; tabs++) {
        // Where the browser has put the focus once a frame is drawn.
        await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
        const seen = await frame.evaluate(() => {
          const focused = document.activeElement;
          const strip = document.querySelector('.strip').getBoundingClientRect();
          const box = focused.getBoundingClientRect();
          const name = `${focused.closest('[id]')?.id ?? ''} ${focused.getAttribute('aria-label') ?? focused.textContent.trim().slice(0, 30)}`;
          const underStrip = !focused.closest('.strip') && box.bottom > strip.top + 0.5 && box.top < strip.bottom - 0.5;
          const outOfView = box.top < -0.5 || box.bottom > innerHeight + 0.5;
          const where = `${name} at ${Math.round(box.top)}-${Math.round(box.bottom)} of ${innerHeight}, strip ${Math.round(strip.top)}-${Math.round(strip.bottom)}`;
          return { name, where, underStrip, outOfView, last: focused.matches('.copy-link') || focused === document.body };
        });
        if (seenNames.has(seen.name) || seen.last) break;
        seenNames.add(seen.name);
        if (seen.underStrip || seen.outOfView) hidden.push(seen.where);
        await page.keyboard.press('Tab');
      }
      assert.ok(seenNames.size >= 6, `the keyboard went round the lesson: ${[...seenNames]}`);
      assert.deepEqual(hidden, [], 'focused under the strip or out of view');
      // A wrong answer's verdict, the longest, in view above the strip.
      for (const program of PROGRAMS) {
        // The learner in the answer field, answering through the form (the
        // keyboard may have left a frame for the course page, and a script's
        // focus does not bring it back: a frame shows the whole lesson anyway).
        await frame.focus(`#${program} form.quiz input`);
        await frame.evaluate((name) => {
          const input = document.querySelector(`#${name} form.quiz input`);
          input.value = '0';
          input.form.requestSubmit();
        }, program);
        await frame.waitForFunction((name) => document.querySelector(`#${name} .quiz-verdict`).textContent !== '',
          { timeout: driver.WAIT_LIMIT_MS }, program);
        await frame.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
        const verdict = await frame.evaluate((name) => {
          const box = document.querySelector(`#${name} .quiz-verdict`).getBoundingClientRect();
          const strip = document.querySelector('.strip').getBoundingClientRect();
          const sticky = getComputedStyle(document.querySelector('.strip')).position === 'sticky';
          return { top: box.top, bottom: box.bottom, limit: sticky ? strip.top : innerHeight };
        }, program);
        assert.ok(verdict.top >= -0.5 && verdict.bottom <= verdict.limit + 0.5, `${program}'s verdict at ${JSON.stringify(verdict)}`);
      }
    });
  }

  it('shows the projector mode large, light and plain to a reader of the dark scheme', async (context) => {
    problems = [];
    for (const screen of SCREENS.filter(({ fragment }) => fragment === '#present')) {
      const frame = await open(screen);
      try {
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      } catch {
        context.diagnostic(`${browserName}'s driver cannot emulate a dark reader; the light one is checked`);
      }
      await nextBlock(frame, 2);
      await pointAt(frame, screen, 13);
      const sizes = await frame.evaluate(() => {
        const least = (selector) => Math.min(...[...document.querySelectorAll(selector)]
          .filter((element) => element.offsetParent !== null && !element.closest('.handout'))
          .map((element) => parseFloat(getComputedStyle(element).fontSize)));
        return {
          terminals: Math.min(...[...globalThis.layouts.panes.values()].map((pane) => pane.view.terminal.options.fontSize)),
          values: least('.array .cell-value'),
          bytes: least('#bytes .value'),
          rules: least('.array .rule'),
          hidden: ['.intro', 'footer'].filter((selector) => document.querySelector(selector).offsetHeight > 0),
          background: getComputedStyle(document.body).backgroundColor,
          terminal: getComputedStyle(document.querySelector('#rowlay .xterm-scrollable-element')).backgroundColor,
        };
      });
      assert.ok(sizes.terminals >= 18, `${screen.name}: the terminals at ${sizes.terminals} px`);
      for (const part of ['values', 'bytes', 'rules']) assert.ok(sizes[part] >= 20, `${screen.name}: ${part} at ${sizes[part]} px`);
      assert.deepEqual(sizes.hidden, [], `${screen.name}: the introduction and the footer hidden`);
      assert.deepEqual([sizes.background, sizes.terminal], ['rgb(255, 255, 255)', 'rgb(255, 255, 255)'], `${screen.name}: light`);
      // 1 and l, 0 and O drawn apart in the faces the grid and the
      // terminals use.
      const alike = await frame.evaluate(() => {
        const draw = (text, font) => {
          const canvas = new OffscreenCanvas(60, 60);
          const drawing = canvas.getContext('2d');
          drawing.font = font;
          drawing.fillText(text, 10, 45);
          return drawing.getImageData(0, 0, 60, 60).data.join();
        };
        const cell = getComputedStyle(document.querySelector('.array .cell'));
        const faces = [`700 32px ${cell.fontFamily}`, `32px ${globalThis.layouts.panes.get('rowlay').view.terminal.options.fontFamily}`];
        return faces.flatMap((font) => [['1', 'l'], ['0', 'O']]
          .filter(([one, other]) => draw(one, font) === draw(other, font)).map((pair) => `${pair} in ${font}`));
      });
      assert.deepEqual(alike, [], `${screen.name}: glyphs that look alike`);
      await frame.evaluate(axeSource);
      const broken = await frame.evaluate(async () => {
        const results = await globalThis.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } });
        return results.violations.map(({ id, nodes }) => `${id}: ${nodes.slice(0, 3).map((node) => node.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(broken, [], `${screen.name}: axe-core`);
      await page.screenshot({ path: join(screenshots, `screen-${served}-${browserName}-${screen.name}-dark-reader.png`) });
      await page.close();
      page = undefined;
    }
  });
});
