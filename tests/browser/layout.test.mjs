// The page laid out for a lesson: on the common laptop screens the marked
// byte shows in all five places with both terminals at every block; the
// grids fit their panes from 1024 px, and narrower scroll alone to the
// marked cell, saying that they scroll; labels are readable and drawn over
// the path; nothing moves from block to block; embedded (framed, or
// #embed) the page fits 800x600 and takes no focus.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_SCREENSHOTS=<folder> LAYOUTS_EXPECTED=<print_expected_block>
//   [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>] node --test layout.test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { wrongArrowMoves } from './grid-keys.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, screenshots } from './page-suite.mjs';

const shotPrefix = `layout-${pageFile === null ? '' : 'one-file-'}${browserName}`;
const LAPTOPS = [[1366, 768], [1280, 800]];

let suite;
let page;
let problems;

const address = () => suite.address();
const watchedPage = () => driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));

async function openPage([width, height], fragment = '') {
  page = await watchedPage();
  await page.setViewport({ width, height });
  await page.goto(`${address()}${fragment}`);
  for (const program of PROGRAMS) {
    await driver.expectScreen(page, program, screenOf(block(program, 1)));
    await driver.waitForState(page, program, 'waiting');
  }
}

// Both programs on to block `number` (from the one before), their grids drawn.
async function reachBlock(number) {
  for (const program of PROGRAMS) {
    await driver.type(page, program, ['Enter']);
    const shown = [1, 2, 3].slice(0, number).map((n) => block(program, n));
    await driver.expectScreen(page, program, screenOf(...shown.flatMap((text, index) => (index ? ['\n', text] : [text]))));
    await driver.waitForState(page, program, 'waiting');
  }
  await page.waitForFunction((name) => [...document.querySelectorAll('.array [role=grid]')]
    .every((grid) => grid.getAttribute('aria-label').includes(name)), { timeout: driver.WAIT_LIMIT_MS },
  `a${number}`);
}

// The line each program prints for byte `value` at block `number`.
const lineOf = (program, number, value) => block(program, number).split('\n')[value].split(':')[0];

// The five places of the mark and the two terminals: their boxes, and the
// viewport's size.
function markPlaces(where) {
  return where.evaluate(() => {
    const box = (element) => {
      if (!element) return null;
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    return {
      viewport: { width: innerWidth, height: innerHeight },
      places: {
        'the strip\'s marked byte': box(document.querySelector('#bytes [aria-current="true"]')),
        'rowlay\'s marked cell': box(document.querySelector('#rowlay .array [aria-current="true"]')),
        'collay\'s marked cell': box(document.querySelector('#collay .array [aria-current="true"]')),
        'rowlay\'s terminal': box(document.querySelector('#rowlay .terminal')),
        'collay\'s terminal': box(document.querySelector('#collay .terminal')),
      },
    };
  });
}

function assertInView({ viewport, places }, what) {
  for (const [name, place] of Object.entries(places)) {
    assert.ok(place !== null, `${what}: ${name} is there`);
    const inside = place.left >= -0.5 && place.top >= -0.5 && place.right <= viewport.width + 0.5 &&
      place.bottom <= viewport.height + 0.5;
    assert.ok(inside, `${what}: ${name} in view of ${viewport.width}x${viewport.height}, at ${JSON.stringify(place)}`);
  }
}

// Where the strip and the grids stand in the page (not the viewport).
const placesInPage = () => page.evaluate(() => {
  const top = (selector) => document.querySelector(selector).getBoundingClientRect().top + scrollY;
  return { strip: top('.strip'), rowlay: top('#rowlay .array'), collay: top('#collay .array') };
});

async function darkShot(path) {
  try {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  } catch {
    return; // accessibility.test.mjs opens the page in a dark Firefox instead.
  }
  await driver.sleep(100);
  await page.screenshot({ path });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
}

describe(`the page's layout (${pageFile === null ? 'site' : 'one file'}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  for (const size of LAPTOPS) {
    it(`shows the marked byte in all five places and both terminals at once at ${size.join('x')}`, async () => {
      problems = [];
      await openPage(size);
      let places;
      for (let number = 1; number <= 3; number++) {
        if (number > 1) await reachBlock(number);
        const now = await placesInPage();
        places ??= now;
        assert.deepEqual(now, places, `block ${number}: the strip and the grids where they were at block 1`);
        for (const value of [0, 13, 23]) {
          await page.hover(`#bytes li:nth-child(${value + 1})`);
          await driver.expectMarked(page, { rowlay: lineOf('rowlay', number, value), collay: lineOf('collay', number, value) },
                                    `block ${number}, byte ${value} pointed at: both listings' lines shown marked`);
          assertInView(await markPlaces(page), `block ${number}, byte ${value} pointed at`);
        }
        // The keys move the mark along the strip.
        await page.mouse.move(size[0] - 2, 2);
        await page.focus('#bytes li:nth-child(6)');
        for (const key of ['ArrowRight', 'ArrowRight', 'End', 'ArrowLeft']) await page.keyboard.press(key);
        await driver.expectMarked(page, { rowlay: lineOf('rowlay', number, 22), collay: lineOf('collay', number, 22) },
                                  `block ${number}, byte 22 reached with the keys`);
        assertInView(await markPlaces(page), `block ${number}, byte 22 reached with the keys`);
        if (number === 2) {
          await page.hover('#bytes li:nth-child(14)');
          await page.screenshot({ path: join(screenshots, `${shotPrefix}-${size.join('x')}.png`) });
          await darkShot(join(screenshots, `${shotPrefix}-${size.join('x')}-dark.png`));
        }
      }
    });
  }

  it('fits every grid whole in its pane from 1024 px wide', async () => {
    problems = [];
    await openPage([1024, 768]);
    for (let number = 1; number <= 3; number++) {
      if (number > 1) await reachBlock(number);
      for (const width of [1024, 1280, 1366]) {
        await page.setViewport({ width, height: 768 });
        // The grids are fitted to their new room before the next frame is drawn.
        await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
        const outside = await page.evaluate(() => [...document.querySelectorAll('.pane')].flatMap((pane) => {
          const box = pane.getBoundingClientRect();
          const wrap = pane.querySelector('.grid-wrap');
          const cut = [...pane.querySelectorAll('[role=gridcell]')].filter((cell) => {
            const place = cell.getBoundingClientRect();
            return place.left < box.left || place.right > box.right;
          }).map((cell) => cell.dataset.element);
          return [...cut, ...(wrap.scrollWidth > wrap.clientWidth ? [`${pane.id}'s grid scrolls`] : [])];
        }));
        assert.deepEqual(outside, [], `block ${number} at ${width} px: cells outside their pane`);
      }
    }
  });

  // The strip stays at the window's foot: a grid's cell that the keyboard
  // focuses must stop above it, and the strip's own cells move no page.
  it('moves the arrow keys to the cell drawn next that way, in every grid, across the planes\' edges', async () => {
    problems = [];
    await openPage([1366, 768]);
    const wrongMoves = () => wrongArrowMoves(page);
    for (const number of [1, 2, 3]) {
      if (number > 1) await reachBlock(number);
      assert.deepEqual(await wrongMoves(), [], `block ${number}`);
    }
    // The moves the drawing of a3's planes side by side asks for.
    const after = (program, element, key) => page.evaluate((name, from, pressed) => {
      const cell = document.querySelector(`#${name} .array [data-element="${from}"]`);
      cell.focus();
      cell.dispatchEvent(new KeyboardEvent('keydown', { key: pressed, bubbles: true, cancelable: true }));
      return document.activeElement.dataset.element;
    }, program, element, key);
    assert.equal(await after('rowlay', 'a3[0][0][3]', 'ArrowRight'), 'a3[1][0][0]', 'on into the next plane');
    assert.equal(await after('rowlay', 'a3[0][2][3]', 'ArrowDown'), 'a3[0][2][3]', 'at the bottom edge it stays');
    assert.equal(await after('collay', 'a3(3, 2, 0)', 'ArrowDown'), 'a3(3, 2, 0)', 'collay\'s too');
  });

  it('offers "Next block" on a touch screen, a target of 44 px that a question keeps for itself', async (context) => {
    problems = [];
    for (const fragment of ['', '#quiz&seed=7']) {
      page = await watchedPage();
      await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
      await page.goto(`${address()}${fragment}`);
      const coarse = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
      if (!coarse) {
        context.skip(`${browserName} does not take an emulated touch screen for a coarse pointer`);
        await page.close();
        page = undefined;
        return;
      }
      for (const program of PROGRAMS) await driver.waitForState(page, program, 'waiting');
      const button = (program) => page.$eval(`#${program} .next-block`, (next) => {
        const { width, height } = next.getBoundingClientRect();
        return { width, height, disabled: next.disabled };
      });
      for (const program of PROGRAMS) {
        const seen = fragment
          ? await driver.pollUntil(() => button(program), (now) => now.disabled)
          : await button(program);
        assert.ok(seen.width >= 44 && seen.height >= 44, `${program}'s button is ${seen.width}x${seen.height}`);
        assert.equal(seen.disabled, fragment !== '', fragment ? 'the question ends this pause' : 'it ends the pause');
      }
      if (fragment === '') {
        await page.tap('#collay .next-block');
        await driver.expectScreen(page, 'collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
        await driver.waitForState(page, 'collay', 'waiting');
        assert.equal((await button('collay')).disabled, false, 'offered again at the next pause');
      }
      await page.close();
    }
    page = undefined;
  });

  it('hides no control the keyboard reaches under the strip, nor a verdict, with the questions on', async () => {
    problems = [];
    for (const size of LAPTOPS) {
      await openPage(size, '#quiz&seed=7');
      await page.waitForSelector('#collay .quiz-question:not(.idle)', { timeout: driver.WAIT_LIMIT_MS });
      // Tab from the top of the page to the footer's "Copy link", each stop
      // looked at where the browser has put it.
      await page.evaluate(() => document.activeElement?.blur());
      const hidden = [];
      for (let tabs = 0; tabs < 40; tabs++) {
        await page.keyboard.press('Tab');
        const seen = await page.evaluate(() => {
          const focused = document.activeElement;
          const strip = document.querySelector('.strip').getBoundingClientRect();
          const box = focused.getBoundingClientRect();
          const name = focused.getAttribute('aria-label') ?? focused.textContent.trim().slice(0, 30) ?? focused.tagName;
          const underStrip = !focused.closest('.strip') && box.bottom > strip.top + 0.5 && box.top < strip.bottom;
          return { name, underStrip, last: focused.matches('.copy-link') };
        });
        if (seen.underStrip) hidden.push(seen.name);
        if (seen.last) break;
      }
      assert.deepEqual(hidden, [], `${size.join('x')}: focused under the strip`);
      // An answer's verdict in view, above the strip.
      await page.focus('#collay form.quiz input');
      await page.keyboard.type('17');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelector('#collay .quiz-verdict').textContent.startsWith('Right.'),
        { timeout: driver.WAIT_LIMIT_MS });
      const verdict = await page.evaluate(() => {
        const box = document.querySelector('#collay .quiz-verdict').getBoundingClientRect();
        return { top: box.top, bottom: box.bottom, strip: document.querySelector('.strip').getBoundingClientRect().top };
      });
      assert.ok(verdict.top >= 0 && verdict.bottom <= verdict.strip + 0.5, `${size.join('x')}: the verdict at ${JSON.stringify(verdict)}`);
      await page.close();
    }
    page = undefined;
  });

  it('shows each grid\'s marked cell whole in its box when embedded, once the filled-in rule has its room', async () => {
    problems = [];
    await openPage([800, 600], '#embed');
    await reachBlock(2);
    await reachBlock(3);
    for (const value of [0, 13, 21, 23]) {
      // From no mark, so that the filled-in rule appears afresh.
      await page.mouse.move(0, 0);
      await page.waitForFunction(() => document.querySelector('.array [aria-current="true"]') === null,
        { timeout: driver.WAIT_LIMIT_MS });
      await page.hover(`#bytes li:nth-child(${value + 1})`);
      const cut = await page.evaluate(() => ['rowlay', 'collay'].flatMap((name) => {
        const cell = document.querySelector(`#${name} .array [aria-current="true"]`);
        if (!cell) return [`${name}: no cell marked`];
        const inside = (outer, inner) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 &&
          inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
        const box = cell.getBoundingClientRect();
        const wrap = cell.closest('.grid-wrap').getBoundingClientRect();
        const view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
        return inside(wrap, box) && inside(view, box) ? [] : [`${name}'s ${cell.dataset.element} at ${JSON.stringify(box)} in ${JSON.stringify(wrap)}`];
      }));
      assert.deepEqual(cut, [], `byte ${value}`);
    }
  });

  it('keeps a focused cell out from under the strip, and the page still when the strip is focused', async () => {
    problems = [];
    await openPage([1024, 700]);
    await reachBlock(2);
    await reachBlock(3);
    for (const program of PROGRAMS) {
      await page.evaluate(() => scrollTo(0, 0));
      await page.focus(`#${program} [role=grid] [tabindex="0"]`);
      for (let step = 0; step < 12; step++) await page.keyboard.press('ArrowDown');
      await page.keyboard.press('End');
      await page.waitForFunction(() => {
        const cell = document.activeElement.getBoundingClientRect();
        return cell.bottom <= document.querySelector('.strip').getBoundingClientRect().top;
      }, { timeout: driver.WAIT_LIMIT_MS }).catch(() => {});
      const seen = await page.evaluate(() => ({
        cell: document.activeElement.getBoundingClientRect().bottom,
        strip: document.querySelector('.strip').getBoundingClientRect().top,
      }));
      assert.ok(seen.cell <= seen.strip, `${program}'s focused cell ends at ${seen.cell} px, under the strip from ${seen.strip} px`);
    }
    await page.evaluate(() => scrollTo(0, 0));
    await page.focus('#bytes [tabindex="0"]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('End');
    // The focus on the last byte, and a frame drawn since: any scroll it
    // made has been made.
    await page.waitForFunction(() => document.activeElement?.dataset.value === '23', { timeout: driver.WAIT_LIMIT_MS });
    await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    assert.equal(await page.evaluate(() => scrollY), 0, 'the page stays where it was');
  });

  it('fits every grid whole on a phone, and where even its least cells do not fit, scrolls it alone to the marked cell, saying which way', async () => {
    problems = [];
    const scrolling = () => page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.pane')].map((pane) => {
      const wrap = pane.querySelector('.grid-wrap');
      return [pane.id, {
        scrolls: wrap.scrollWidth > wrap.clientWidth,
        cue: pane.querySelector('.scroll-cue').offsetHeight > 0 ? pane.querySelector('.scroll-cue').textContent : null,
      }];
    })));
    await openPage([360, 740]);
    await reachBlock(2);
    assert.deepEqual(await scrolling(), { rowlay: { scrolls: false, cue: null }, collay: { scrolls: false, cue: null } }, 'at 360 px');
    await page.screenshot({ path: join(screenshots, `${shotPrefix}-360.png`), fullPage: true });
    await darkShot(join(screenshots, `${shotPrefix}-360-dark.png`));
    await page.close();
    // A phone of 360 px zoomed to 150%: rowlay's a2, twelve columns wide,
    // no longer fits at its least; collay's, two, does.
    await openPage([240, 600]);
    await reachBlock(2);
    assert.deepEqual(await scrolling(), {
      rowlay: { scrolls: true, cue: '⇆ Scroll the grid sideways for the rest of it.' },
      collay: { scrolls: false, cue: null },
    }, 'at 240 px');

    // Pointing at collay's byte 23 brings rowlay's into its grid's view,
    // scrolling that grid and nothing else.
    await page.$eval('#collay .array [data-value="23"]', (cell) => cell.scrollIntoView({ block: 'center' }));
    const before = await page.evaluate(() => ({
      page: [scrollX, scrollY],
      terminals: [...globalThis.layouts.panes.values()].map((pane) => pane.view.terminal.buffer.active.viewportY),
      grid: document.querySelector('#rowlay .grid-wrap').scrollLeft,
    }));
    assert.equal(before.grid, 0);
    const target = await page.$eval('#collay .array [data-value="23"]', (cell) => {
      const box = cell.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await page.mouse.move(...target);
    await page.waitForFunction(() => document.querySelector('#rowlay .grid-wrap').scrollLeft > 0,
                               { timeout: driver.WAIT_LIMIT_MS });
    const afterwards = await page.evaluate(() => {
      const wrap = document.querySelector('#rowlay .grid-wrap').getBoundingClientRect();
      const cell = document.querySelector('#rowlay .array [aria-current="true"]').getBoundingClientRect();
      return {
        page: [scrollX, scrollY],
        terminals: [...globalThis.layouts.panes.values()].map((pane) => pane.view.terminal.buffer.active.viewportY),
        cellInGrid: cell.left >= wrap.left && cell.right <= wrap.right,
      };
    });
    assert.deepEqual(afterwards, { page: before.page, terminals: before.terminals, cellInGrid: true });
  });

  it('writes cell values at 12 px or more, over the path, and starts the path beside byte 0\'s value', async () => {
    problems = [];
    await openPage([1280, 800]);
    for (let number = 1; number <= 3; number++) {
      if (number > 1) await reachBlock(number);
      const found = await page.evaluate(() => {
        const small = [];
        const covered = [];
        let pathSeen = 0;
        let dotOverZero = false;
        for (const area of document.querySelectorAll('.array')) {
          // The path answers the pointer here, so that what is drawn over
          // it shows at each point of a label.
          const drawn = [...area.querySelectorAll('.storage-path *')];
          for (const shape of drawn) shape.style.pointerEvents = 'visiblePainted';
          const texts = [...area.querySelectorAll('.cell-value')];
          for (const text of texts) {
            if (parseFloat(getComputedStyle(text).fontSize) < 12) small.push(text.textContent);
            const box = text.getBoundingClientRect();
            const points = [[0.5, 0.5], [0.05, 0.1], [0.95, 0.1], [0.05, 0.9], [0.95, 0.9], [0.5, 0.1], [0.5, 0.9]];
            for (const [x, y] of points) {
              const hit = document.elementFromPoint(box.left + x * box.width, box.top + y * box.height);
              if (!text.contains(hit) && !hit?.contains(text)) covered.push(`${text.textContent} under ${hit?.tagName}`);
            }
          }
          const dot = area.querySelector('.storage-path circle').getBoundingClientRect();
          const hitDot = document.elementFromPoint(dot.left + dot.width / 2, dot.top + dot.height / 2);
          if (hitDot?.tagName === 'circle') pathSeen += 1;
          const zero = area.querySelector('[data-value="0"]');
          for (const part of zero.querySelectorAll('.cell-value')) {
            const box = part.getBoundingClientRect();
            if (dot.left < box.right && dot.right > box.left && dot.top < box.bottom && dot.bottom > box.top) dotOverZero = true;
          }
          for (const shape of drawn) shape.style.pointerEvents = '';
        }
        return { small, covered, pathSeen, dotOverZero };
      });
      assert.deepEqual(found, { small: [], covered: [], pathSeen: 2, dotOverZero: false }, `block ${number}`);
    }
  });

  // A course page frames the page: served, or the one file beside it on
  // disk; or the page is opened with #embed.
  it('tells a course page its height as it changes when framed, and posts nothing otherwise', async () => {
    problems = [];
    const folder = mkdtempSync(join(tmpdir(), 'layouts-sized-frame-'));
    try {
      // A course page that sizes its frame as the README says, keeping each
      // height it is told.
      writeFileSync(join(folder, 'course.html'), `<!doctype html><html lang="en"><title>A course page</title>
<p>Read the two listings.</p>
<iframe id="lesson" title="rowlay and collay" width="800" height="300" style="border: 0" src="${address()}#embed"></iframe>
<p>Then answer below.</p>
<script>
  window.heights = [];
  addEventListener('message', (event) => {
    const frame = document.getElementById('lesson');
    if (event.source === frame.contentWindow && event.data?.type === 'rowcol-layouts:height') {
      frame.height = event.data.height;
      window.heights.push(event.data.height);
    }
  });
</script></html>`);
      page = await watchedPage();
      await page.setViewport({ width: 1000, height: 800 });
      await page.goto(pathToFileURL(join(folder, 'course.html')).href);
      const frame = await driver.pollUntil(
        () => page.frames().find((each) => each !== page.mainFrame() && each.url().startsWith(address())), Boolean);
      for (const program of PROGRAMS) {
        await frame.waitForSelector(`#${program} .terminal[data-state="waiting"]`, { timeout: driver.WAIT_LIMIT_MS });
      }
      // The frame as tall as the page in it, and no taller: no scroll bar in it.
      const fits = () => Promise.all([
        page.evaluate(() => ({ frame: Number(document.getElementById('lesson').height), told: window.heights.length })),
        frame.evaluate(() => Math.ceil(document.documentElement.getBoundingClientRect().height)),
      ]).then(([course, own]) => ({ ...course, own }));
      const first = await driver.pollUntil(fits, (now) => now.told > 0 && now.frame === now.own);
      assert.ok(first.told > 0 && first.frame === first.own, `the frame sized to the page: ${JSON.stringify(first)}`);
      assert.equal(await frame.evaluate(() => document.documentElement.scrollHeight <= innerHeight), true, 'nothing to scroll in the frame');
      await page.close();
      // Not framed: nothing posted.
      page = await watchedPage();
      await page.evaluateOnNewDocument(() => {
        globalThis.posted = 0;
        const post = window.postMessage.bind(window);
        window.postMessage = (...args) => {
          globalThis.posted += 1;
          return post(...args);
        };
      });
      await page.goto(`${address()}#embed`);
      for (const program of PROGRAMS) await driver.waitForState(page, program, 'waiting');
      await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
      assert.equal(await page.evaluate(() => globalThis.posted), 0, 'no message when not framed');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  it('fits both panes and the strip in 800x600 when embedded, taking no focus', async () => {
    problems = [];
    const folder = mkdtempSync(join(tmpdir(), 'layouts-frame-'));
    try {
      writeFileSync(join(folder, 'course.html'), `<!doctype html><html lang="en"><title>A course page</title>
<p>Read the two listings, then answer below.</p>
<iframe title="rowlay and collay: 24 bytes, row-major and column-major" width="800" height="600"
        style="border: 0" src="${address()}"></iframe>
<p><input aria-label="your answer"></p></html>`);
      const ways = [
        ['framed', async () => {
          page = await watchedPage();
          await page.setViewport({ width: 1000, height: 800 });
          await page.goto(pathToFileURL(join(folder, 'course.html')).href);
          const frame = await driver.pollUntil(
            () => page.frames().find((each) => each !== page.mainFrame() && each.url().startsWith(address())),
            Boolean);
          assert.ok(frame, 'the page is in its frame');
          return frame;
        }],
        ['#embed', async () => {
          page = await watchedPage();
          await page.setViewport({ width: 800, height: 600 });
          await page.goto(`${address()}#embed`);
          return page.mainFrame();
        }],
      ];
      for (const [way, open] of ways) {
        const frame = await open();
        for (const program of PROGRAMS) {
          await frame.waitForSelector(`#${program} .terminal[data-state="waiting"]`, { timeout: driver.WAIT_LIMIT_MS });
        }
        // Both terminals opened and drawn: where the page would have taken
        // the focus, it has.
        await frame.waitForFunction(() => ['rowlay', 'collay'].every(
          (name) => performance.getEntriesByName(`${name}-terminal-ready`).length > 0), { timeout: driver.WAIT_LIMIT_MS });
        const seen = await frame.evaluate(() => {
          const shown = (selector) => document.querySelector(selector).offsetHeight > 0;
          const box = (selector) => {
            const { left, top, right, bottom } = document.querySelector(selector).getBoundingClientRect();
            return { left, top, right, bottom };
          };
          return {
            viewport: { width: innerWidth, height: innerHeight },
            heading: shown('h1') || shown('.intro'),
            focused: document.activeElement === document.body,
            wide: document.documentElement.scrollWidth > innerWidth,
            places: { rowlay: box('#rowlay'), collay: box('#collay'), strip: box('.strip') },
          };
        });
        assert.deepEqual({ ...seen, places: undefined },
                         { viewport: { width: 800, height: 600 }, heading: false, focused: true, wide: false, places: undefined },
                         `${way}: 800x600, no heading, no focus taken, nothing wider than the frame`);
        assertInView(seen, `${way}: the panes and the strip`);
        assert.equal(await page.evaluate(() => document.activeElement === document.body), true,
                     `${way}: the course page keeps its focus`);
        await page.screenshot({ path: join(screenshots, `${shotPrefix}-embedded-${way === 'framed' ? 'frame' : 'hash'}.png`) });
        // Marked at block 2: each marked cell shows, its grid scrolled to it
        // if it must. (The pointer and the keys reach into the frame in
        // Chromium only; the layout is the same either way.)
        if (way === 'framed') {
          await page.close();
          page = undefined;
          continue;
        }
        for (const program of PROGRAMS) {
          await frame.focus(`#${program} .xterm-helper-textarea`);
          await page.keyboard.press('Enter');
          await frame.waitForSelector(`#${program} .array [aria-label*="a2"]`, { timeout: driver.WAIT_LIMIT_MS });
        }
        await frame.hover('#bytes li:nth-child(24)');
        await frame.waitForFunction(() => document.querySelectorAll('.array [aria-current="true"]').length === 2,
                                    { timeout: driver.WAIT_LIMIT_MS });
        const marked = await frame.evaluate(() => [...document.querySelectorAll('.pane')].map((pane) => {
          const wrap = pane.querySelector('.grid-wrap').getBoundingClientRect();
          const cell = pane.querySelector('[aria-current="true"]').getBoundingClientRect();
          const cue = pane.querySelector('.scroll-cue').offsetHeight > 0;
          const scrolls = pane.querySelector('.grid-wrap').hasAttribute('data-scrolls');
          return { inGrid: cell.left >= wrap.left && cell.right <= wrap.right + 0.5 &&
                   cell.top >= wrap.top && cell.bottom <= wrap.bottom + 0.5, cueIfScrolls: cue === scrolls };
        }));
        assert.deepEqual(marked, [{ inGrid: true, cueIfScrolls: true }, { inGrid: true, cueIfScrolls: true }], `${way}: byte 23`);
        assertInView(await markPlaces(frame), `${way}: byte 23 at block 2`);
        await page.screenshot({ path: join(screenshots, `${shotPrefix}-embedded-hash-2.png`) });
        await page.close();
        page = undefined;
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
