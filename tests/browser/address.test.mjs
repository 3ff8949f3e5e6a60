// The page's state in its address: a link opens each program at its block
// with the byte marked; the address follows Enter, the mark and "Run
// again" with no new history entry, keeping keys that are not the page's;
// bad values take the defaults without an error; the old anchors still
// work; "Copy link" copies the address, or selects it where the clipboard
// is refused.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   [LAYOUTS_SCREENSHOTS=<folder>] node --test address.test.mjs
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, screenshots, served } from './page-suite.mjs';

let suite;
let page;
let problems;

// Opens the page at `fragment`; `clipboard` ('refused', 'recorded') stands
// in for the browser's before the page loads.
async function openPage(fragment, { clipboard } = {}) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  if (clipboard !== undefined) {
    await page.evaluateOnNewDocument((kind) => {
      globalThis.copied = [];
      const writeText = kind === 'refused'
        ? () => Promise.reject(new DOMException('refused', 'NotAllowedError'))
        : (text) => { globalThis.copied.push(text); return Promise.resolve(); };
      Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    }, clipboard);
  }
  await page.goto(suite.address(fragment));
  await page.waitForFunction(() => globalThis.layouts?.address !== undefined, { timeout: driver.WAIT_LIMIT_MS });
}

// Waits until the page stands as its address said when it opened.
async function restored() {
  await page.evaluate(() => globalThis.layouts.address.restored);
}

// What each terminal shows with its program at these blocks.
function screenAt(program, blocks) {
  const shown = [1, 2, 3].slice(0, blocks).map((number) => block(program, number));
  return screenOf(...shown.flatMap((text, index) => (index ? ['\n', text] : [text])));
}

// Each program at its block, waiting, in its terminal and its grid.
async function expectBlocks(blocks) {
  for (const program of PROGRAMS) {
    await driver.expectScreen(page, program, screenAt(program, blocks[program]));
    await driver.waitForState(page, program, 'waiting');
    const arrays = await page.$$eval(`#${program} .array [role=gridcell]`,
      (cells) => [...new Set(cells.map((cell) => cell.dataset.element.slice(0, 2)))]);
    assert.deepEqual(arrays, [`a${blocks[program]}`], `${program}'s grid shows block ${blocks[program]}`);
  }
}

// The marked byte in each of the five places (null where none is).
async function marked() {
  const places = await page.evaluate(() => {
    const value = (selector) => [...document.querySelectorAll(selector)].map((element) => Number(element.dataset.value));
    return {
      strip: value('#bytes [aria-current="true"]'),
      rowlay: value('#rowlay .array [aria-current="true"]'),
      collay: value('#collay .array [aria-current="true"]'),
    };
  });
  const listings = await driver.markedLines(page);
  // A listing's mark is drawn over the marked line's element.
  const listed = (program) => (listings[program] ? [listings[program]] : []);
  return { ...places, listings: { rowlay: listed('rowlay'), collay: listed('collay') } };
}

// The marks as they must be for `byte` (null: none) at these blocks: the
// listings' marked lines name the grids' marked cells. A listing's mark is
// drawn at the terminal's next frame, so it is waited for.
async function expectMarked(byte) {
  const cell = (program) => page.$$eval(`#${program} .array [aria-current="true"]`,
    (cells) => cells.map((element) => element.dataset.element));
  const expected = byte === null ? [] : [byte];
  const { now, wanted } = await driver.pollUntil(async () => ({
    now: await marked(),
    wanted: {
      strip: expected, rowlay: expected, collay: expected,
      listings: { rowlay: await cell('rowlay'), collay: await cell('collay') },
    },
  }), (seen) => JSON.stringify(seen.now) === JSON.stringify(seen.wanted));
  assert.deepEqual(now, wanted, `byte ${byte} marked in all five places`);
  if (byte !== null) assert.equal(now.listings.rowlay.length, 1, 'a listing line is marked');
}

async function hash() {
  return page.evaluate(() => location.hash);
}

async function waitForHash(expected) {
  const now = await driver.pollUntil(hash, (seen) => seen === expected);
  assert.equal(now, expected, 'the address');
}

describe(`the page's address (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no page error and no console error');
  });

  it('opens a link with each program at its block and the byte marked in all five places', async () => {
    const links = [
      { fragment: '#rowlay=2&collay=3&byte=13', blocks: { rowlay: 2, collay: 3 }, byte: 13 },
      { fragment: '#byte=0&collay=2&embed', blocks: { rowlay: 1, collay: 2 }, byte: 0 },
      { fragment: '#rowlay=3&collay=1&byte=23', blocks: { rowlay: 3, collay: 1 }, byte: 23 },
    ];
    for (const { fragment, blocks, byte } of links) {
      problems = [];
      await openPage(fragment);
      await restored();
      await expectBlocks(blocks);
      await expectMarked(byte);
      assert.equal(await hash(), fragment, `${fragment}: the address is left as it was`);
      assert.deepEqual(problems, [], `${fragment}: no error`);
      await page.close();
    }
    page = undefined;
  });

  it('follows Enter, the pinned byte and "Run again", with no new history entry', async () => {
    problems = [];
    // A course page's keys, written as it wrote them.
    const others = 'embed&note=x%20y&from=course/unit%203&lesson=a+b';
    await openPage(`#${others}`);
    await restored();
    await expectBlocks({ rowlay: 1, collay: 1 });
    const entries = await page.evaluate(() => history.length);
    const stripCell = (value) => `#bytes li:nth-child(${value + 1})`;
    // Each step, the byte then marked, and the address it leaves: a byte
    // pointed at or focused is previewed, not kept; one clicked, or given
    // Enter or Space, is pinned until Escape or a second pin. The keys that
    // are not the page's stay, after its own, byte for byte.
    const steps = [
      [() => driver.type(page, 'rowlay', ['Enter']), null, `#rowlay=2&collay=1&${others}`],
      [() => driver.type(page, 'collay', ['Enter']), null, `#rowlay=2&collay=2&${others}`],
      [() => driver.type(page, 'collay', ['Enter']), null, `#rowlay=2&collay=3&${others}`],
      [() => page.hover(stripCell(5)), 5, `#rowlay=2&collay=3&${others}`],
      [() => page.click(stripCell(5)), 5, `#rowlay=2&collay=3&byte=5&${others}`],
      [() => page.mouse.move(0, 0), 5, `#rowlay=2&collay=3&byte=5&${others}`],
      [async () => {
        await page.focus('#bytes [tabindex="0"]');
        await page.keyboard.press('Home');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
      }, 2, `#rowlay=2&collay=3&byte=5&${others}`],
      [() => page.keyboard.press('Enter'), 2, `#rowlay=2&collay=3&byte=2&${others}`],
      [() => page.focus('.copy-link'), 2, `#rowlay=2&collay=3&byte=2&${others}`],
      [async () => {
        await page.focus('#bytes [tabindex="0"]');
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press(' ');
      }, 3, `#rowlay=2&collay=3&byte=3&${others}`],
      [() => page.keyboard.press(' '), 3, `#rowlay=2&collay=3&${others}`],
      [() => page.keyboard.press('Enter'), 3, `#rowlay=2&collay=3&byte=3&${others}`],
      [() => page.keyboard.press('Escape'), 3, `#rowlay=2&collay=3&${others}`],
      [() => page.click('#rowlay .restart'), null, `#rowlay=1&collay=3&${others}`],
    ];
    for (const [step, byte, expected] of steps) {
      await step();
      await waitForHash(expected);
      const strip = await driver.pollUntil(() => marked().then((now) => now.strip),
        (now) => JSON.stringify(now) === JSON.stringify(byte === null ? [] : [byte]));
      assert.deepEqual(strip, byte === null ? [] : [byte], `byte ${byte} marked, at ${expected}`);
      assert.equal(await hash(), expected, 'the address once the mark is drawn');
    }
    await expectBlocks({ rowlay: 1, collay: 3 });
    assert.equal(await page.evaluate(() => history.length), entries, 'no new history entry');
  });

  it('says the pinned byte\'s rules as the grids draw them after every block', async () => {
    problems = [];
    await openPage('#byte=13');
    await restored();
    const live = () => page.$eval('.marked-rules', (region) => region.textContent);
    const expectLive = async (expected, what) => {
      assert.equal(await driver.pollUntil(live, (now) => now === expected), expected, what);
    };
    await expectLive('a1[13]: 13 = 13; a1(13): 13 = 13', 'at the first blocks');
    await driver.type(page, 'rowlay', ['Enter']);
    await expectLive('a2[1][1]: 12·1 + 1 = 13; a1(13): 13 = 13', 'rowlay at its second block');
    await driver.type(page, 'collay', ['Enter']);
    await driver.type(page, 'collay', ['Enter']);
    await expectLive('a2[1][1]: 12·1 + 1 = 13; a3(1, 0, 1): 1 + 4·0 + 12·1 = 13', 'collay at its third block');
    assert.equal(await hash(), '#rowlay=2&collay=3&byte=13');
  });

  it('goes to a state typed into the address bar, running a program again where it has gone past', async () => {
    problems = [];
    await openPage('#rowlay=2&collay=1');
    await restored();
    // Each address typed, and where the page then stands; an anchor, or an
    // address with none of the page's keys, moves nothing.
    const addresses = [
      { fragment: '#rowlay=3&collay=2&byte=7', blocks: { rowlay: 3, collay: 2 }, byte: 7 },
      { fragment: '#rowlay=1&collay=2&byte=20', blocks: { rowlay: 1, collay: 2 }, byte: 20 },
      { fragment: '#bytes', blocks: { rowlay: 1, collay: 2 }, byte: 20 },
      { fragment: '#embed', blocks: { rowlay: 1, collay: 2 }, byte: 20 },
      { fragment: '#collay=1&rowlay=2&byte=3', blocks: { rowlay: 2, collay: 1 }, byte: 3 },
    ];
    for (const { fragment, blocks, byte } of addresses) {
      // Once the page has heard of the change.
      await page.evaluate((hash) => new Promise((heard) => {
        addEventListener('hashchange', () => setTimeout(heard), { once: true });
        location.hash = hash;
      }), fragment);
      await restored();
      await expectBlocks(blocks);
      await expectMarked(byte);
    }
  });

  it('takes the default for each bad value and ignores unknown keys, without an error', async () => {
    const cases = [
      { fragment: '#rowlay=0&collay=4&byte=24', blocks: { rowlay: 1, collay: 1 }, byte: null },
      { fragment: '#rowlay=x&collay=-1&byte=-1', blocks: { rowlay: 1, collay: 1 }, byte: null },
      { fragment: '#rowlay=2&rowlay=2&collay=2&byte=5&byte=5', blocks: { rowlay: 1, collay: 2 }, byte: null },
      { fragment: '#rowlay=1.5&collay=02&byte=0x5', blocks: { rowlay: 1, collay: 1 }, byte: null },
      { fragment: '#rowlay=&collay=2e0&byte=%35%zz', blocks: { rowlay: 1, collay: 1 }, byte: null },
      { fragment: '#colour=red&rowlay=2&block=3&byte=', blocks: { rowlay: 2, collay: 1 }, byte: null },
      { fragment: '#%zz&collay=3&=&&byte=7', blocks: { rowlay: 1, collay: 3 }, byte: 7 },
    ];
    for (const { fragment, blocks, byte } of cases) {
      problems = [];
      await openPage(fragment);
      await restored();
      await expectBlocks(blocks);
      await expectMarked(byte);
      assert.deepEqual(problems, [], `${fragment}: no error`);
      await page.close();
    }
    page = undefined;
  });

  it('keeps the old anchors to the panes and the strip', async () => {
    for (const id of ['rowlay', 'collay', 'bytes']) {
      problems = [];
      page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
      await page.setViewport({ width: 800, height: 500 });
      await page.goto(suite.address(`#${id}`));
      await page.waitForFunction(() => globalThis.layouts?.address !== undefined, { timeout: driver.WAIT_LIMIT_MS });
      await restored();
      await expectBlocks({ rowlay: 1, collay: 1 });
      const seen = await page.evaluate((name) => {
        const box = document.getElementById(name).getBoundingClientRect();
        const bottom = document.documentElement.scrollHeight - innerHeight;
        return {
          target: document.querySelector(':target')?.id,
          atTop: Math.abs(box.top) < 2 || Math.abs(scrollY - bottom) < 2,
          hash: location.hash,
        };
      }, id);
      assert.deepEqual(seen, { target: id, atTop: true, hash: `#${id}` }, `#${id}`);
      assert.deepEqual(problems, [], `#${id}: no error`);
      // The first move writes the state in place of the anchor.
      await driver.type(page, 'collay', ['Enter']);
      await waitForHash('#rowlay=1&collay=2');
      await page.close();
    }
    page = undefined;
  });

  it('copies the link as it stands, or selects it where the clipboard is refused', async () => {
    // How the clipboard answers: the browser's own, granted (chromium
    // served, where its permission can be given), one that keeps what it
    // is given, one that refuses.
    const clipboards = [
      ...(browserName === 'chromium' && pageFile === null ? ['granted'] : []),
      'recorded',
      'refused',
    ];
    for (const clipboard of clipboards) {
      problems = [];
      if (clipboard === 'granted') {
        await suite.browser.browser.defaultBrowserContext()
          .overridePermissions(suite.server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      }
      await openPage('#collay=2&from=course', { clipboard: clipboard === 'granted' ? undefined : clipboard });
      await restored();
      await driver.type(page, 'rowlay', ['Enter']);
      await waitForHash('#rowlay=2&collay=2&from=course');
      await page.click('.share .copy-link');
      const link = suite.address('#rowlay=2&collay=2&from=course');
      const status = () => page.$eval('.share .copy-status', (element) => element.textContent);
      await page.waitForFunction(() => document.querySelector('.share .copy-status').textContent !== '',
        { timeout: driver.WAIT_LIMIT_MS });
      if (clipboard === 'refused') {
        const field = await page.$eval('.share .link-field', (element) => ({
          shown: !element.hidden && element.offsetHeight > 0,
          value: element.value,
          focused: document.activeElement === element,
          selected: element.value.slice(element.selectionStart, element.selectionEnd),
        }));
        assert.deepEqual(field, { shown: true, value: link, focused: true, selected: link }, 'the link selected in its field');
        assert.equal(await status(), 'The link is selected below: copy it from there.');
      } else {
        const copied = clipboard === 'granted'
          ? [await page.evaluate(() => navigator.clipboard.readText())]
          : await page.evaluate(() => globalThis.copied);
        assert.deepEqual(copied, [link], `${clipboard}: the link copied`);
        assert.equal(await status(), 'Link copied.');
        assert.equal(await page.$eval('.share .link-field', (element) => element.hidden), true);
      }
      assert.equal(await page.$eval('.share .copy-status', (element) => element.getAttribute('role')), 'status');
      if (clipboard === 'refused' && pageFile === null) {
        for (const scheme of browserName === 'chromium' ? ['light', 'dark'] : ['light']) {
          if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          await page.screenshot({ path: join(screenshots, `address-${browserName}-${scheme}.png`), fullPage: true });
        }
      }
      assert.deepEqual(problems, [], `${clipboard}: no error`);
      await page.close();
    }
    page = undefined;
  });
});
