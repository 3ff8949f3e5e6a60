// The printed handout, made from a run of each program at end of input: its
// grids in the page, out of sight and taking no room, in either browser;
// the rest drawn at once when printing is asked for; and, in Chromium
// (Firefox's driver cannot print), the page printed on A4 and Letter, at
// once after opening and later, read back with pdftotext and drawn with
// pdftoppm: each block's grid and listing, the name and date line, a page a
// program.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_SCREENSHOTS=<folder> LAYOUTS_EXPECTED=<print_expected_block>
//   [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>] node --test handout.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';
import { expectedBlock as block } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageSuite, screenshots, served } from './page-suite.mjs';

const canPrint = browserName === 'chromium' || `${browserName}'s driver cannot print`;

// Each program's rules at blocks 1 to 3, as the grids state them.
const RULES = {
  rowlay: ['a1[i] is at byte = i', 'a2[i][j] is at byte = 12·i + j', 'a3[i][j][k] is at byte = 12·i + 4·j + k'],
  collay: ['a1(i) is at byte = i', 'a2(i, j) is at byte = i + 12·j', 'a3(i, j, k) is at byte = i + 4·j + 12·k'],
};

// Block `number` of `program` as printed, line by line: 'a2[1][0]: 12'.
const printedLines = (program, number) => block(program, number).split('\n').filter(Boolean);

const PAPERS = ['A4', 'Letter'];

let suite;
let page;
let problems;

const pageAddress = (query = '') => suite.address(query);

// A tab whose errors are kept in `problems`.
async function newPage() {
  problems = [];
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
}

// The page, once its handout is made.
async function openPage(query = '', viewport = null) {
  await newPage();
  if (viewport !== null) await page.setViewport(viewport);
  await page.goto(pageAddress(query));
  await page.waitForSelector('.handout[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
}

// The handout's drawing: for each program, each grid's name, its rule, its
// cells' names, whether its path runs through its cells in the order of
// their bytes, and whether it lies inside the handout's width.
function handoutGrids() {
  return page.$eval('.handout', (handout) => {
    const sheet = handout.querySelector('.handout-sheet').getBoundingClientRect();
    return [...handout.querySelectorAll('.handout-program')].map((part) => ({
      program: part.querySelector('h3').textContent,
      grids: [...part.querySelectorAll('figure')].map((figure) => {
        const cells = [...figure.querySelectorAll('[role=gridcell]')];
        const canvas = figure.querySelector('.grid-canvas').getBoundingClientRect();
        return {
          name: figure.querySelector('[role=grid]').getAttribute('aria-label'),
          rule: figure.querySelector('.rule:not(.filled)').textContent,
          cells: cells.map((cell) => cell.getAttribute('aria-label')),
          // As on screen (page-driver.mjs).
          pathFollowsBytes: globalThis.pathFollowsBytes(figure),
          inside: canvas.left >= sheet.left - 0.5 && canvas.right <= sheet.right + 0.5,
        };
      }),
    }));
  });
}

// Prints the page as Chromium's print would, into `folder`: the PDF, its
// text page by page (pdftotext -layout), and where each word's middle lies
// across its page, in points (pdftotext -bbox).
async function printPage(folder, name, format) {
  const pdf = join(folder, `${name}.pdf`);
  writeFileSync(pdf, await page.pdf({ format }));
  const read = (how) => execFileSync('pdftotext', [how, pdf, '-'], { encoding: 'utf8' });
  const pages = read('-layout').split('\f').slice(0, -1);
  const words = read('-bbox').split('</page>').flatMap((text, sheet) =>
    [...text.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)</g)]
      .map(([, xMin, yMin, xMax, word]) => ({ word, sheet, top: Number(yMin), middle: (Number(xMin) + Number(xMax)) / 2 })));
  return { pdf, pages, words };
}

// How far down each page of a PDF its last word lies, from 0 (the top) to
// 1 (the foot).
function pageFills(pdf) {
  const bbox = execFileSync('pdftotext', ['-bbox', pdf, '-'], { encoding: 'utf8' });
  return [...bbox.matchAll(/<page width="[\d.]+" height="([\d.]+)">([^]*?)<\/page>/g)].map(([, height, words]) => {
    const bottoms = [...words.matchAll(/yMax="([\d.]+)"/g)].map(([, yMax]) => Number(yMax));
    return Math.max(0, ...bottoms) / Number(height);
  });
}

// The pages that hold labels of a program's block (each block has
// subscripts of its own count), and those labels.
function pagesOfBlock(pages, program, number) {
  return pages.map((text, index) => ({
    index,
    labels: labelsOn(text).filter((label) => label.program === program && label.rank === number)
      .map(({ label }) => label),
  })).filter(({ labels }) => labels.length > 0);
}

// Each element's subscripts in a page's text (its listing's lines), whole,
// by notation and count of subscripts: '[1][0]' of 'a2[1][0]' (rowlay's)
// and '(0, 1)' of 'a2(0, 1)' (collay's); not the plane titles' 'a3[0][j][k]'.
function labelsOn(text) {
  const labels = [];
  for (const [, label] of text.matchAll(/\ba\d((?:\[\d+\])+|\(\d+(?:, \d+)*\))(?![[\w])/g)) {
    labels.push({ label, program: label.startsWith('[') ? 'rowlay' : 'collay', rank: label.match(/\d+/g).length });
  }
  return labels;
}

describe(`the handout (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  let folder;

  suite = pageSuite();

  before(() => {
    folder = mkdtempSync(join(tmpdir(), 'layouts-handout-'));
  });

  after(() => {
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  // Node 18 runs this after a skipped case too: a page is closed once.
  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  for (const input of ['jspi', 'asyncify']) {
    it(`draws each program's three blocks from its run to the end, taking no room on screen (${input})`, async () => {
      await openPage(`?input=${input}`, { width: 360, height: 800 });
      const drawn = await handoutGrids();
      assert.deepEqual(drawn.map(({ program }) => program), PROGRAMS);
      for (const { program, grids } of drawn) {
        assert.equal(grids.length, 3, `${program}: three blocks`);
        for (const [index, grid] of grids.entries()) {
          const number = index + 1;
          assert.equal(grid.name, `${program}'s a${number} as its grid`);
          assert.equal(grid.rule, RULES[program][index]);
          assert.deepEqual([...grid.cells].sort(),
                           printedLines(program, number).map((line) => line.replace(': ', ': byte ')).sort(),
                           `${program}'s block ${number}: a cell for every line printed`);
          const where = `${program}'s block ${number}`;
          assert.ok(grid.pathFollowsBytes, `${where}: the path runs through bytes 0 to 23 in order`);
          assert.ok(grid.inside, `${where}: the grid lies inside the handout's width`);
        }
      }
      // Out of sight and out of the way: no room taken, no scrolling added,
      // none of its cells a Tab stop.
      const room = await page.evaluate(() => {
        const box = document.querySelector('.handout').getBoundingClientRect();
        return {
          size: [box.width, box.height],
          wider: document.documentElement.scrollWidth > innerWidth,
          shown: document.querySelector('.handout [role=gridcell]').checkVisibility({ visibilityProperty: true }),
        };
      });
      assert.deepEqual(room, { size: [0, 0], wider: false, shown: false });
    });
  }

  it('moves nothing on screen when the handout is drawn', {
    skip: browserName !== 'chromium' && `${browserName} reports no layout shifts`,
  }, async () => {
    await newPage();
    await driver.recordLayoutShifts(page);
    await page.goto(pageAddress());
    await page.waitForSelector('.handout[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
    assert.deepEqual(await driver.layoutShifts(page), []);
  });

  it('ends what it started when the page is disposed: the handout emptied, its observers let go', async () => {
    await newPage();
    await page.evaluateOnNewDocument(() => {
      // Every ResizeObserver that observes and has not been disconnected.
      const live = new Set();
      globalThis.liveObservers = live;
      const { observe, disconnect } = ResizeObserver.prototype;
      ResizeObserver.prototype.observe = function (...target) {
        live.add(this);
        return observe.apply(this, target);
      };
      ResizeObserver.prototype.disconnect = function () {
        live.delete(this);
        return disconnect.call(this);
      };
    });
    await page.goto(pageAddress());
    await page.waitForSelector('.handout[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
    const ended = await page.evaluate(async () => {
      const grids = document.querySelectorAll('.handout [role=grid]').length;
      const observing = globalThis.liveObservers.size;
      globalThis.layouts.dispose();
      // Printing asked for afterwards makes nothing again: not in the tasks
      // that drawing every block takes, a block a task.
      dispatchEvent(new Event('beforeprint'));
      await globalThis.layouts.reference.listings();
      for (let task = 0; task <= grids; task++) await new Promise((done) => setTimeout(done));
      const handout = document.querySelector('.handout');
      return {
        grids, observing, left: globalThis.liveObservers.size, children: handout.childElementCount,
        state: handout.dataset.state ?? null,
      };
    });
    assert.ok(ended.observing >= 6, `the handout's grids observed their size (${ended.observing} observers)`);
    assert.deepEqual({ ...ended, observing: undefined },
                     { grids: 6, observing: undefined, left: 0, children: 0, state: null });
  });

  // Printed as soon as the page has loaded, with no wait for the browser to
  // be idle (and in a browser that never is): every block's listing is on
  // paper, with the line for the learner's name and the date, a program a
  // page, and no page near empty.
  it('prints whole at once after opening, on A4 and Letter: every block\'s listing, the name and date, no page near empty', {
    skip: canPrint !== true && canPrint,
  }, async () => {
    for (const format of PAPERS) {
      await newPage();
      await page.evaluateOnNewDocument(() => {
        globalThis.requestIdleCallback = () => 0;
      });
      await page.goto(pageAddress());
      const { pdf, pages } = await printPage(folder, `at-once-${format}`, format);
      const all = pages.join('\f');
      assert.doesNotMatch(all, /print again/, `${format}: no sentence to print again`);
      assert.match(pages[0], /Name:\s+Date:/, `${format}: the name and date line on the first page`);
      assert.equal(pages.length, PROGRAMS.length, `${format}: a page a program`);
      for (const [index, program] of PROGRAMS.entries()) {
        for (let number = 1; number <= 3; number++) {
          const missing = printedLines(program, number).filter((line) => !pages[index].includes(line));
          assert.deepEqual(missing, [], `${format}: ${program}'s block ${number} listed on its page`);
        }
      }
      // A page that is half empty has its text in its top half: each page's
      // last line of text lies in its lower third.
      const lastLines = pageFills(pdf);
      assert.ok(lastLines.every((fill) => fill > 2 / 3), `${format}: each page filled past two thirds (${lastLines})`);
      execFileSync('pdftoppm', ['-png', '-r', '60', pdf, join(screenshots, `print-at-once-${served}-${format.toLowerCase()}`)]);
      await page.close();
      page = undefined;
    }
  });

  // A handout made afresh in place of the page's: printing asked for while
  // its blocks still wait their tasks, before it began, or even before the
  // reference run's listings are in (a run of its own, never started),
  // draws it all at once, each block's listing as printed.
  for (const when of ['before its last block is drawn', 'before it began', 'before the listings are in']) {
    it(`draws the whole handout when printing is asked for ${when}`, async () => {
      await openPage();
      const drawn = await page.evaluate(async (moment) => {
        const { handout, reference } = globalThis.layouts;
        const container = document.querySelector('.handout');
        handout.dispose();
        const listed = moment === 'before the listings are in'
          ? new reference.constructor(reference.options) : reference;
        const again = new handout.constructor(container, { programs: ['rowlay', 'collay'], reference: listed });
        if (moment === 'before its last block is drawn') {
          again.make();
          // The listings handed over and the sheet laid out: the blocks
          // wait, one a task.
          await reference.listings();
        }
        const grids = () => container.querySelectorAll('[role=grid]').length;
        const before = { state: container.dataset.state, grids: grids(), run: listed.started !== null };
        dispatchEvent(new Event('beforeprint'));
        const after = { state: container.dataset.state, grids: grids() };
        const listings = [...container.querySelectorAll('.handout-listing')].map((listing) => listing.textContent);
        again.dispose();
        if (listed !== reference) listed.dispose();
        return { before, after, listings };
      }, when);
      assert.deepEqual({ ...drawn, listings: undefined }, {
        before: { state: 'pending', grids: 0, run: when !== 'before the listings are in' },
        after: { state: 'ready', grids: 6 },
        listings: undefined,
      });
      assert.deepEqual(drawn.listings, PROGRAMS.flatMap((program) => [1, 2, 3].map(
        (number) => printedLines(program, number).join('\n'))), 'each block\'s listing as printed');
    });
  }

  // Its words in the reader's language, written again in the one picked;
  // the listings as printed, whatever the language.
  for (const tag of ['es', 'ja', 'ar']) {
    it(`speaks ${tag}, its listings as printed, and writes its words again in the language picked`, async () => {
      await openPage(`#lang=${tag}`);
      const words = () => page.$eval('.handout', (handout) => ({
        texts: [...handout.querySelectorAll('.handout-learner span:not(.handout-blank), h2, .handout-lead')]
          .map((element) => element.textContent),
        named: [...handout.querySelectorAll('.handout-listing')].map((listing) => listing.getAttribute('aria-label')),
        listings: [...handout.querySelectorAll('.handout-listing')].map((listing) => listing.textContent),
      }));
      const pick = async (language) => {
        await page.select('.language-menu', language);
        await page.waitForFunction((shown) => document.documentElement.lang === shown, { timeout: driver.WAIT_LIMIT_MS }, language);
        return words();
      };
      await page.waitForFunction((shown) => document.documentElement.lang === shown, { timeout: driver.WAIT_LIMIT_MS }, tag);
      const shown = await words();
      assert.deepEqual(shown.listings, PROGRAMS.flatMap((program) => [1, 2, 3].map(
        (number) => printedLines(program, number).join('\n'))), 'each block\'s listing as printed');
      const english = await pick('en');
      assert.deepEqual(english.texts.slice(0, 2), ['Name:', 'Date:']);
      assert.match(english.named[0], /^what rowlay printed for a1$/);
      // None of English's words is left, code aside.
      const wordsOf = (text) => text.replace(/\S*\d\S*/g, ' ').toLowerCase().match(/\p{L}{3,}/gu)
        ?.filter((word) => !['rowlay', 'collay', 'byte', 'array'].includes(word)) ?? [];
      for (const [at, text] of [...shown.texts, ...shown.named].entries()) {
        const englishText = [...english.texts, ...english.named][at];
        const left = wordsOf(text).filter((word) => wordsOf(englishText).includes(word));
        assert.deepEqual(left, [], `${tag}: no English in ${JSON.stringify(text)}`);
      }
      assert.deepEqual(await pick(tag), shown, 'written again alike');
    });
  }

  it('prints on A4 and Letter each program\'s three blocks, whole, the same at block 1 as at block 3', {
    skip: canPrint !== true && canPrint,
  }, async () => {
    await openPage();
    // What the live panes say: their buttons, their state, what they wait for.
    const paneWords = await page.$$eval('.pane', (panes) => panes.flatMap((pane) => [
      pane.querySelector('.restart').textContent, pane.querySelector('.status').textContent,
      pane.dataset.waiting, pane.querySelector('.terminal').getAttribute('aria-label'),
    ]).filter(Boolean));
    assert.ok(paneWords.length >= 6, `the panes' words: ${paneWords}`);
    // The middles of the first and last column headings of rowlay's a2,
    // its widest grid.
    const rowOnScreen = await page.$eval('.handout [aria-label="rowlay\'s a2 as its grid"] .grid-head', (head) => {
      const headings = [...head.querySelectorAll('.heading:not(.corner)')].map((heading) => heading.getBoundingClientRect());
      return [headings[0], headings[headings.length - 1]].map((box) => box.left + box.width / 2);
    });
    const printed = {};
    for (const format of PAPERS) {
      const { pdf, pages, words } = await printPage(folder, `${format}-block-1`, format);
      printed[format] = pages;
      assert.equal(pages.length, 2, `${format}: a page a program`);
      const all = pages.join('\f');
      assert.deepEqual(paneWords.filter((text) => all.includes(text)), [], `${format}: nothing of the live panes`);
      for (const program of PROGRAMS) {
        for (let number = 1; number <= 3; number++) {
          const where = `${format}, ${program}'s block ${number}`;
          const on = pagesOfBlock(pages, program, number);
          assert.equal(on.length, 1, `${where}: on one page, not split (pages ${on.map(({ index }) => index + 1)})`);
          assert.deepEqual(on[0].labels.sort(),
                           printedLines(program, number).map((line) => line.slice(2, line.indexOf(':'))).sort(),
                           `${where}: every subscript, in ${program}'s notation`);
          assert.ok(pages[on[0].index].includes(RULES[program][number - 1]), `${where}: its rule on its page`);
        }
      }
      // Printed at its own size, not shrunk to fit the paper: the widest
      // grid is as wide on paper (points, 72 an inch) as on screen (CSS
      // pixels, 96 an inch).
      // The words on a corner's line, to its right, from left to right.
      const lineOf = (corner) => words.filter(({ sheet, top, middle }) => sheet === corner.sheet &&
        Math.abs(top - corner.top) < 1 && middle > corner.middle).sort((a, b) => a.middle - b.middle);
      const corner = words.find((word) => word.word === 'i\\j' && lineOf(word).length === 12);
      const headingLine = corner ? lineOf(corner) : [];
      assert.deepEqual(headingLine.map(({ word }) => word), Array.from({ length: 12 }, (_, column) => String(column)),
                       `${format}: rowlay's a2 headed by its columns`);
      const [first, last] = [headingLine[0].middle, headingLine[11].middle];
      assert.ok(Math.abs((last - first) * (96 / 72) - (rowOnScreen[1] - rowOnScreen[0])) < 1.5,
                `${format}: rowlay's a2 printed at its own width`);
      execFileSync('pdftoppm', ['-png', '-r', '60', pdf, join(screenshots, `print-${served}-${format.toLowerCase()}`)]);
    }

    // The learner goes on to block 3: the handout stays the same.
    for (const program of PROGRAMS) {
      await driver.type(page, program, ['Enter']);
      await driver.type(page, program, ['Enter']);
      await page.waitForFunction(
        (name) => document.querySelector(`#${name} .array .rule`)?.textContent.startsWith('a3'),
        { timeout: driver.WAIT_LIMIT_MS }, program);
    }
    for (const format of PAPERS) {
      assert.deepEqual((await printPage(folder, `${format}-block-3`, format)).pages, printed[format],
                       `${format}: the same handout at block 3 as at block 1`);
    }
  });

  it('prints in the light scheme\'s colours whatever the reader\'s scheme', {
    skip: canPrint !== true && canPrint,
  }, async () => {
    await openPage();
    const drawn = {};
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const { pdf } = await printPage(folder, `A4-${scheme}`, 'A4');
      execFileSync('pdftoppm', ['-r', '30', pdf, join(folder, `drawn-${scheme}`)]);
      drawn[scheme] = readdirSync(folder).filter((file) => file.startsWith(`drawn-${scheme}`)).sort()
        .map((file) => readFileSync(join(folder, file)));
    }
    assert.ok(drawn.light.length >= 2, 'pages drawn');
    // Backgrounds printed: the bytes' colours fill their cells, a good part
    // of the page, where without them only the programs' names are in colour.
    // A page drawn is a PPM: 'P6', its size and depth, then RGB bytes.
    const image = drawn.light[0];
    const [, width, height] = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(image.subarray(0, 20).toString('latin1')).map(Number);
    let coloured = 0;
    for (let at = image.length - 3 * width * height; at < image.length; at += 3) {
      const channels = [image[at], image[at + 1], image[at + 2]];
      if (Math.max(...channels) - Math.min(...channels) > 20) coloured += 1;
    }
    assert.ok(coloured > 0.015 * width * height,
              `the printed cells carry their colours (${coloured} of ${width * height} pixels)`);
    assert.deepEqual(drawn.dark, drawn.light, 'the dark scheme prints as the light one');
  });

  it('prints grids that axe-core reads as on screen: no WCAG 2.1 A or AA rule broken', {
    skip: canPrint !== true && canPrint,
  }, async () => {
    await openPage();
    await page.emulateMediaType('print');
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
    const found = await page.evaluate(async () => {
      const results = await globalThis.axe.run(document.querySelector('.handout'), {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      });
      return {
        violations: results.violations.map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target).join(' ')}`),
        grids: [...document.querySelectorAll('.handout [role=grid]')].filter((grid) => grid.checkVisibility()).length,
      };
    });
    assert.deepEqual(found, { violations: [], grids: 6 });
  });
});
