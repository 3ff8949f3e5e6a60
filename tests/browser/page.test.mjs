// The page in one browser, on one way of waiting for input:
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_INPUT=jspi|asyncify
//   LAYOUTS_SITE=<built site> LAYOUTS_SCREENSHOTS=<folder>
//   LAYOUTS_EXPECTED=<print_expected_block> node --test page.test.mjs
// With LAYOUTS_PAGE_FILE=<rowcol-layouts.html>, the same cases run against
// the page made into one file, opened from disk with no server.
// Each case opens the page afresh, types as a person would, and reads the
// terminals' screens (scrollback included).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, afterEach, before, beforeEach, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launch } from './browsers.mjs';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { SUITE_LIMIT_MS } from './page-driver.mjs';
import { browserName, pageFile, pageSuite, screenshots, served, siteDir } from './page-suite.mjs';
import { serveSite } from './site-server.mjs';

const inputPath = process.env.LAYOUTS_INPUT ?? 'jspi';
// What every screenshot's name begins with.
const shotPrefix = pageFile === null ? browserName : `one-file-${browserName}`;

// The page's closing words, broken at a space to the terminal's 17 columns.
const ended = (program) => `[${program} ended\nwith status 0]\n`;

let suite;
let page;
let problems;

const screenText = (program) => driver.screenText(page, program);
const expectScreen = (program, expected) => driver.expectScreen(page, program, expected);
const type = (program, keys) => driver.type(page, program, keys);
const state = (program) => driver.state(page, program);
const waitForState = (program, expected) => driver.waitForState(page, program, expected);

// Waits until the terminal shows `expected` and the program waits at a
// pause, then asserts the screen again: a program that waits prints
// nothing more. (A key just pressed may not have reached the page yet, so
// the state alone may still be the one from before it.)
async function expectWaitingWith(program, expected) {
  await expectScreen(program, expected);
  await waitForState(program, 'waiting');
  assert.equal(await screenText(program), expected, `${program} waits with this on screen`);
}

const pageAddress = () => suite.address();

async function openPage() {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  const address = pageAddress();
  page.on('request', (request) => {
    const url = request.url();
    // The one file asks for nothing but itself (and its data addresses).
    const own = pageFile === null
      ? url.startsWith(`${suite.server.origin}/`)
      : url.split('?')[0] === address || url.startsWith('data:');
    if (!own) problems.push(`request outside the origin: ${url}`);
  });
  await page.goto(`${address}?input=${inputPath}`);
  await expectScreen('rowlay', screenOf(block('rowlay', 1)));
  await expectScreen('collay', screenOf(block('collay', 1)));
}

describe(`the page (${served}) in ${browserName}, input through ${inputPath}`, { timeout: SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  beforeEach(async () => {
    problems = [];
    await openPage();
  });

  // Node 18 runs this after a skipped case too: a page is closed once.
  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error and no request outside the origin');
  });

  it('waits through the chosen path, with no message', async () => {
    assert.equal(await page.$eval('html', (html) => html.dataset.input), inputPath);
    assert.equal(await page.$eval('#message', (element) => element.offsetHeight), 0);
  });

  it('gives the first terminal the focus when it opens', async () => {
    await page.waitForFunction(() => document.activeElement?.matches('#rowlay .xterm-helper-textarea'),
                               { timeout: driver.WAIT_LIMIT_MS });
  });

  it('shows block 1 in each terminal and nothing more, and says what each waits for', async () => {
    for (const program of ['rowlay', 'collay']) {
      await expectWaitingWith(program, screenOf(block(program, 1)));
    }
    assert.equal(await driver.statusText(page, 'rowlay'), 'waiting: press Enter');
    assert.equal(await driver.statusText(page, 'collay'), 'waiting for Enter');
  });

  it('brings block 2 on Enter, byte for byte', async () => {
    for (const program of ['rowlay', 'collay']) {
      await type(program, ['Enter']);
      await expectScreen(program, screenOf(block(program, 1), '\n', block(program, 2)));
    }
    await page.screenshot({ path: join(screenshots, `${shotPrefix}-${inputPath}.png`) });
  });

  it('answers all three of rowlay\'s pauses with "xy" Enter', async () => {
    await type('rowlay', ['xy', 'Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), 'xy\n', block('rowlay', 2),
                                          block('rowlay', 3), ended('rowlay')));
    await waitForState('rowlay', 'ended');
    assert.equal(await driver.statusText(page, 'rowlay'), 'finished, exit status 0');
  });

  it('leaves collay\'s second pause waiting after "abc" Enter', async () => {
    await type('collay', ['abc', 'Enter']);
    const afterFirstLine = [block('collay', 1), 'abc\n', block('collay', 2)];
    await expectScreen('collay', screenOf(...afterFirstLine));
    await expectWaitingWith('collay', screenOf(...afterFirstLine));
    await type('collay', ['Enter']);
    await expectScreen('collay', screenOf(...afterFirstLine, '\n', block('collay', 3)));
  });

  it('lets Backspace edit the line before Enter hands it over', async () => {
    // "ab" erased leaves an empty line: one pause, not three, ends.
    await type('rowlay', ['ab', 'Backspace', 'Backspace', 'Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
    await type('collay', ['abx', 'Backspace', 'c']);
    await expectScreen('collay', screenOf(block('collay', 1), 'abc'));
  });

  it('shows each program\'s end, and "Run again" starts it afresh', async () => {
    for (const program of ['rowlay', 'collay']) {
      await type(program, ['Enter', 'Enter', 'Enter']);
      await expectScreen(program, screenOf(block(program, 1), '\n', block(program, 2), '\n',
                                           block(program, 3), '\n', ended(program)));
      await waitForState(program, 'ended');
      await page.click(`#${program} .restart`);
      await expectScreen(program, screenOf(block(program, 1)));
      await expectWaitingWith(program, screenOf(block(program, 1)));
      await type(program, ['Enter']);
      await expectScreen(program, screenOf(block(program, 1), '\n', block(program, 2)));
    }
  });

  it('restarts a program that is waiting in a pause', async () => {
    await type('collay', ['Enter']);
    await expectScreen('collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
    await page.click('#collay .restart');
    await expectScreen('collay', screenOf(block('collay', 1)));
    await type('collay', ['Enter']);
    await expectScreen('collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
  });

  // Cursor, editing and function keys are not characters: at collay's
  // pause they show nothing and put nothing in the line, so Enter after
  // them ends one pause, as Enter alone does.
  it('shows nothing for keys that are not characters', async () => {
    await type('collay', ['ArrowUp', 'ArrowLeft', 'Home', 'End', 'Insert', 'Delete', 'PageUp',
                          'PageDown', 'F5', 'Escape', 'Enter']);
    await expectWaitingWith('collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
  });

  // "é" reaches each program as its two bytes in UTF-8, as the native
  // programs get it in a UTF-8 terminal: collay's pause ends on Enter alone;
  // rowlay takes one byte per pause, so the two bytes and the line end
  // answer all three.
  it('echoes "é" and hands it over in UTF-8', async () => {
    await type('collay', ['é']);
    await expectScreen('collay', screenOf(block('collay', 1), 'é'));
    await type('collay', ['Enter']);
    await expectWaitingWith('collay', screenOf(block('collay', 1), 'é\n', block('collay', 2)));
    await type('rowlay', ['é', 'Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), 'é\n', block('rowlay', 2),
                                          block('rowlay', 3), ended('rowlay')));
  });

  it('erases the line on Ctrl-U, and ends one read\'s input on Ctrl-D', async () => {
    // An erased "xy" leaves an empty line: one of rowlay's pauses ends.
    await type('rowlay', ['xy', 'Control+u', 'Enter']);
    await expectWaitingWith('rowlay', screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
    // The end of input ends collay's pause, and collay, as natively, takes
    // it for the end of all its input: no pause waits after it.
    await type('collay', ['Control+d']);
    await waitForState('collay', 'ended');
    assert.equal(await screenText('collay'), screenOf(block('collay', 1), block('collay', 2),
                                                      block('collay', 3), ended('collay')));
  });

  it('shows ^C and stops the run on Ctrl-C, which "Run again" starts afresh', async () => {
    await type('collay', ['ab', 'Control+c']);
    await waitForState('collay', 'stopped');
    await expectScreen('collay', screenOf(block('collay', 1), 'ab^C'));
    assert.equal(await driver.statusText(page, 'collay'), 'stopped');
    await page.click('#collay .restart');
    await expectWaitingWith('collay', screenOf(block('collay', 1)));
  });

  // Each press abandons a run that waits at a pause, some of them while
  // Enter's block is on its way to the terminal, some pressed two or three
  // times in one task. Every abandoned run must end and leave nothing: its
  // memory (which ran out after about 120 runs that never ended), its
  // output and its marks; a run abandoned before its module is in never
  // starts its program, and a pane never has two instances alive.
  it('runs both programs after hundreds of "Run again" presses, one instance at a time', async () => {
    const PRESSES = 300;
    for (const program of ['rowlay', 'collay']) {
      const counted = await page.evaluate(async (name, presses) => {
        const pane = document.getElementById(name);
        const terminal = pane.querySelector('.terminal');
        const button = pane.querySelector('.restart');
        const paneObject = globalThis.layouts.panes.get(name);
        const { view } = paneObject;
        // Every run the pane makes from now on, beside the one it has.
        const runs = [paneObject.run];
        const start = paneObject.start.bind(paneObject);
        paneObject.start = () => {
          const finished = start();
          runs.push(paneObject.run);
          return finished;
        };
        const alive = () => runs.filter((run) => run.live).length;
        let mostAlive = alive();
        const look = () => {
          mostAlive = Math.max(mostAlive, alive());
        };
        const settled = () => new Promise((resolve) => {
          const check = () => {
            look();
            if (['waiting', 'failed'].includes(terminal.dataset.state)) resolve();
            else setTimeout(check, 1);
          };
          check();
        });
        let pressed = 0;
        let bursts = 0;
        while (pressed < presses) {
          await settled();
          if (terminal.dataset.state === 'failed') break;
          if (bursts % 3 !== 0) {
            view.terminal.paste('\r');
            for (let turn = 0; turn < bursts % 5; turn++) await new Promise((done) => setTimeout(done));
          }
          // One, two or three presses in one task: only the last run starts.
          const burst = Math.min(1 + (bursts % 3), presses - pressed);
          for (let press = 0; press < burst; press++) {
            button.click();
            look();
          }
          pressed += burst;
          bursts += 1;
        }
        await settled();
        delete paneObject.start;
        return { pressed, bursts, started: runs.slice(1).filter((run) => run.started).length, mostAlive, alive: alive() };
      }, program, PRESSES);
      assert.equal(counted.pressed, PRESSES, `${program} failed after ${counted.pressed} presses`);
      assert.equal(counted.mostAlive, 1, `${program}: at most one instance alive at any time`);
      assert.equal(counted.alive, 1, `${program}: one instance alive at the end`);
      assert.equal(counted.started, counted.bursts,
                   `${program}: one instance started for each burst of presses, ${counted.bursts} of them`);
      await expectWaitingWith(program, screenOf(block(program, 1)));
      await type(program, ['Enter']);
      await expectWaitingWith(program, screenOf(block(program, 1), '\n', block(program, 2)));
    }
    await page.focus('#bytes li:nth-child(13)');
    await driver.expectMarked(page, { rowlay: 'a2[1][0]', collay: 'a2(0, 1)' });
  });

  it('never moves the other program on with a key', async () => {
    await type('rowlay', ['Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
    await type('collay', ['xy', 'Enter']);
    await expectScreen('collay', screenOf(block('collay', 1), 'xy\n', block('collay', 2)));
    await type('collay', ['Enter']);
    await expectScreen('collay', screenOf(block('collay', 1), 'xy\n', block('collay', 2), '\n',
                                          block('collay', 3)));
    await expectWaitingWith('rowlay', screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
  });

  it('shows a2[1][0] and a2(0, 1) on byte 12 once both show block 2', async () => {
    const byte12 = () => page.$eval('#bytes li:nth-child(13)', (item) => ({
      value: item.querySelector('.value').textContent,
      rowlay: item.querySelector('.rowlay').textContent,
      collay: item.querySelector('.collay').textContent,
      name: item.getAttribute('aria-label'),
    }));
    assert.deepEqual(await byte12(), {
      value: '12', rowlay: 'a1[12]', collay: 'a1(12)',
      name: 'byte 12: rowlay a1[12], collay a1(12)',
    });
    await type('rowlay', ['Enter']);
    await type('collay', ['Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
    await expectScreen('collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
    assert.deepEqual(await byte12(), {
      value: '12', rowlay: 'a2[1][0]', collay: 'a2(0, 1)',
      name: 'byte 12: rowlay a2[1][0], collay a2(0, 1)',
    });
    assert.equal(await page.$$eval('#bytes li', (items) => items.length), 24);
  });

  // While the pointer is over the strip its byte is marked; once it leaves,
  // the focused byte is marked again (it once lost its mark for good).
  it('marks the line of the byte pointed at, else of the focused byte', async () => {
    const expectMarked = (expected, what) => driver.expectMarked(page, expected, what);
    const pointAway = () => page.mouse.move(5, 5);
    await pointAway();
    await page.focus('#bytes li:nth-child(6)');
    await expectMarked({ rowlay: 'a1[5]', collay: 'a1(5)' });
    await page.hover('#bytes li:nth-child(13)');
    await expectMarked({ rowlay: 'a1[12]', collay: 'a1(12)' });
    await page.focus('#bytes li:nth-child(3)');
    await expectMarked({ rowlay: 'a1[12]', collay: 'a1(12)' }, 'the pointer decides');
    await pointAway();
    await expectMarked({ rowlay: 'a1[2]', collay: 'a1(2)' }, 'then the focus');
    for (const program of ['rowlay', 'collay']) {
      await type(program, ['Enter']);
      await expectScreen(program, screenOf(block(program, 1), '\n', block(program, 2)));
    }
    await page.focus('#bytes li:nth-child(14)');
    await expectMarked({ rowlay: 'a2[1][1]', collay: 'a2(1, 1)' });
    if (browserName === 'chromium' && inputPath === 'jspi') {
      // The picture in the README: both at block 2, byte 13 focused, once
      // the strip's cells have stopped lighting up.
      await page.waitForFunction(
        () => document.getAnimations().every((animation) => animation.playState === 'finished'),
        { timeout: driver.WAIT_LIMIT_MS });
      if (pageFile === null) await page.screenshot({ path: join(screenshots, 'page.png'), fullPage: true });
    }
  });

  // The mark is drawn beside the reader's own selection and scrolling:
  // pointing at the strip takes neither away, and Ctrl-C copies what is
  // selected instead of stopping the program.
  it('keeps the reader\'s selection and scrolling while marking, and copies on Ctrl-C', async () => {
    for (const program of ['rowlay', 'collay']) {
      await type(program, ['Enter']);
      await expectWaitingWith(program, screenOf(block(program, 1), '\n', block(program, 2)));
    }
    const terminalState = () => page.evaluate(() => Object.fromEntries([...globalThis.layouts.panes]
      .map(([name, pane]) => [name, {
        selected: pane.view.terminal.getSelection(),
        top: pane.view.terminal.buffer.active.viewportY,
      }])));
    // rowlay's reader selects block 1's first line; collay's scrolls back
    // to block 1.
    await page.evaluate(() => {
      globalThis.layouts.panes.get('rowlay').view.terminal.select(0, 0, 8);
      globalThis.layouts.panes.get('collay').view.terminal.scrollToTop();
    });
    const before = await terminalState();
    assert.deepEqual(before, { rowlay: { selected: 'a1[0]: 0', top: before.rowlay.top },
                               collay: { selected: '', top: 0 } });
    for (const value of [13, 5, 23]) {
      await page.hover(`#bytes li:nth-child(${value + 1})`);
      const rowlayLine = block('rowlay', 2).split('\n')[value].split(':')[0];
      // collay's line is in its block 2, scrolled out of its reader's view.
      await driver.expectMarked(page, { rowlay: rowlayLine, collay: null }, `byte ${value} marked`);
      assert.deepEqual(await terminalState(), before, `byte ${value}: selection and scrolling kept`);
    }
    await page.mouse.move(5, 5);

    const origin = pageFile === null ? suite.server.origin : null;
    if (browserName === 'chromium' && origin !== null) {
      await suite.browser.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write']);
    }
    await type('rowlay', ['Control+c']);
    // A browser that would ask the reader first gives no answer: not waited for.
    const copied = await page.evaluate(() => Promise.race([
      navigator.clipboard.readText().catch((error) => ({ error: error.message })),
      new Promise((resolve) => setTimeout(() => resolve({ error: 'no answer' }), 2000)),
    ]));
    if (typeof copied === 'string') assert.equal(copied, 'a1[0]: 0', 'the clipboard holds the selection');
    // Where the browser does not let the page read its clipboard, the
    // program left running is the proof. A key typed after Ctrl-C shows
    // once Ctrl-C has been dealt with, as an interrupt or a copy.
    await type('rowlay', ['x']);
    const echoed = await driver.pollUntil(() => screenText('rowlay'), (now) => now.endsWith('\nx'));
    assert.ok(echoed.endsWith('\nx') && !echoed.includes('^C'), 'the key after Ctrl-C echoed, and no ^C');
    assert.equal(await state('rowlay'), 'waiting', 'Ctrl-C with a selection leaves the program running');
    await type('rowlay', ['Backspace']);
    assert.equal(await screenText('rowlay'), screenOf(block('rowlay', 1), '\n', block('rowlay', 2)));
    await page.evaluate(() => globalThis.layouts.panes.get('rowlay').view.terminal.clearSelection());
    await type('rowlay', ['Control+c']);
    await waitForState('rowlay', 'stopped');
  });

  it('names every terminal and byte, and reaches them with Tab, the strip in one stop', async () => {
    const names = await page.$$eval('.xterm-helper-textarea, #bytes li',
                                    (items) => items.map((item) => item.getAttribute('aria-label')));
    assert.equal(names.length, 26);
    assert.deepEqual(names.slice(0, 2), ['rowlay terminal', 'collay terminal']);
    assert.equal(names[2], 'byte 0: rowlay a1[0], collay a1(0)');
    const focusedName = () => page.evaluate(() => (document.activeElement === document.body
      ? 'the page' : document.activeElement.getAttribute('aria-label') ??
        document.activeElement.textContent));
    const byte = (value) => `byte ${value}: rowlay a1[${value}], collay a1(${value})`;
    const focused = [];
    await page.focus('#rowlay .restart');
    for (let i = 0; i < 13; i++) {
      await page.keyboard.press('Tab');
      focused.push(await focusedName());
    }
    // Each grid is one stop too, at its first byte, after its rule's
    // buttons that save it as a figure; the strip's come before its bytes.
    const saving = ['Save as SVG', 'Save as PNG'];
    assert.deepEqual(focused.slice(0, 12), ['rowlay terminal', ...saving, 'a1[0]: byte 0', 'Run again',
                                            'collay terminal', ...saving, 'a1(0): byte 0', ...saving, byte(0)]);
    assert.ok(!focused[12].startsWith('byte '), `one Tab leaves the strip, to ${focused[12]}`);
    // Within the strip, keys move between the bytes; Tab comes back to the
    // last one focused.
    const moves = [];
    await page.focus('#bytes li:nth-child(1)');
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowLeft', 'End', 'ArrowRight',
                       'Home', 'ArrowUp', 'ArrowRight']) {
      await page.keyboard.press(key);
      moves.push(await focusedName());
    }
    assert.deepEqual(moves, [byte(1), byte(2), byte(3), byte(2), byte(23), byte(23), byte(0),
                             byte(0), byte(1)]);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focusedName(), 'Save as PNG');
    await page.keyboard.press('Tab');
    assert.equal(await focusedName(), byte(1));
  });

  it('stacks the terminals on a narrow screen', async () => {
    const left = (program) => page.$eval(`#${program}`, (pane) => pane.getBoundingClientRect().left);
    assert.ok((await left('collay')) > (await left('rowlay')) + 300, 'side by side when wide');
    await page.setViewport({ width: 600, height: 900 });
    assert.equal(await left('collay'), await left('rowlay'), 'one above the other');
    await page.screenshot({ path: join(screenshots, `${shotPrefix}-${inputPath}-narrow.png`),
                            fullPage: true });
  });

  // Layout shifts are what Chromium reports of content that moves once
  // shown; the room of the terminals, their status lines and the strip is
  // kept before they fill it.
  it('moves nothing on screen while it opens and the programs print', async (context) => {
    if (browserName !== 'chromium') {
      context.skip(`${browserName} reports no layout shifts`);
      return;
    }
    for (const width of [1280, 412]) {
      const fresh = await driver.newPage(suite.browser.browser);
      try {
        await fresh.setViewport({ width, height: 900 });
        await driver.recordLayoutShifts(fresh);
        await fresh.goto(`${pageAddress()}?input=${inputPath}`);
        for (const program of ['rowlay', 'collay']) {
          await driver.expectScreen(fresh, program, screenOf(block(program, 1)));
          await driver.waitForState(fresh, program, 'waiting');
        }
        assert.deepEqual(await driver.layoutShifts(fresh), [], `${width} px wide`);
      } finally {
        await fresh.close();
      }
    }
  });

  // The room is kept by the page's style before the widget measures its
  // font; browsers draw the same font a pixel apart.
  it('keeps each terminal\'s room as tall as the rows its widget draws', async () => {
    const rooms = await page.evaluate(() => ['rowlay', 'collay'].map((name) => {
      const container = document.querySelector(`#${name} .terminal`);
      return {
        name,
        room: parseFloat(getComputedStyle(container).minHeight),
        rows: container.querySelector('.xterm-screen').getBoundingClientRect().height,
      };
    }));
    for (const { name, room, rows } of rooms) assert.ok(Math.abs(room - rows) < 0.5, `${name}: room ${room} px, rows ${rows} px`);
  });

  it('follows the dark colour scheme', async (context) => {
    const colours = () => page.evaluate(() => ({
      page: getComputedStyle(document.body).backgroundColor,
      terminal: getComputedStyle(document.querySelector('#rowlay .xterm-scrollable-element')).backgroundColor,
    }));
    const light = await colours();
    try {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    } catch (error) {
      // accessibility.test.mjs opens the page in a dark Firefox instead.
      context.skip(`${browserName} here cannot emulate the colour scheme: ${error.message}`);
      return;
    }
    await page.waitForFunction(
      (before) => getComputedStyle(document.body).backgroundColor !== before.page &&
        getComputedStyle(document.querySelector('#rowlay .xterm-scrollable-element'))
          .backgroundColor !== before.terminal,
      { timeout: driver.WAIT_LIMIT_MS }, light);
    const dark = await colours();
    assert.notEqual(dark.page, light.page);
    assert.notEqual(dark.terminal, light.terminal);
    await page.screenshot({ path: join(screenshots, `${shotPrefix}-${inputPath}-dark.png`) });
  });

  it('stays answering after a 1 MiB paste, keeping one line of it', async () => {
    const paste = (program, text) => driver.paste(page, program, text);
    const mebibyte = 1 << 20;
    await paste('rowlay', 'x'.repeat(mebibyte));
    await paste('collay', 'abc\n'.repeat(mebibyte / 4));
    // A line holds at most 4096 characters; the rest of the paste is dropped.
    await type('rowlay', ['Enter']);
    await expectScreen('rowlay', screenOf(block('rowlay', 1), `${'x'.repeat(4096)}\n`,
                                          block('rowlay', 2), block('rowlay', 3), ended('rowlay')));
    // collay takes the queued lines, one per pause, and ends.
    await waitForState('collay', 'ended');
    assert.ok((await screenText('collay')).endsWith(screenOf(block('collay', 3), ended('collay'))));
    await page.click('#collay .restart');
    await expectScreen('collay', screenOf(block('collay', 1)));
  });
});

describe(`the page where it cannot run, in ${browserName}`, {
  timeout: SUITE_LIMIT_MS,
  skip: pageFile !== null && 'the served site\'s own cases',
}, () => {
  let own;
  let origin;

  before(async () => {
    origin = await serveSite(siteDir);
    own = await launch(browserName);
  });

  after(async () => {
    await own?.close();
    await origin?.close();
  });

  it('says in one line that it needs WebAssembly', async () => {
    const bare = await own.browser.newPage();
    await bare.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await bare.goto(`${origin.origin}/index.html`);
    assert.equal(await driver.shownMessage(bare),
                 'This browser has no WebAssembly, which the page needs to run the programs.');
    await bare.close();
  });

  it('says to open it through a web server when opened from a file', async () => {
    const filePage = await own.browser.newPage();
    await filePage.goto(pathToFileURL(join(siteDir, 'index.html')).href);
    assert.equal(await driver.shownMessage(filePage),
                 'This page cannot load its programs from a file: open it through a web server (./run web), ' +
                 'or open rowcol-layouts.html, the page made into one file.');
    await filePage.screenshot({ path: join(screenshots, `${browserName}-from-file.png`) });
    await filePage.close();
  });
});
