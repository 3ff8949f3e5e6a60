// Each pane's array as its grid, with the path of storage order through it
// and its offset rule, at every block; one mark in all five places (the
// strip, both grids, both listings); and a copy of the site with the two
// modules exchanged, whose rules follow the output, not the pane.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_INPUT=jspi|asyncify
//   LAYOUTS_SITE=<built site> LAYOUTS_EXPECTED=<print_expected_block>
//   [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>] node --test grids.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { afterEach, describe, it } from 'node:test';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, serveExchangedSite } from './page-suite.mjs';
import { translator } from '../../web/base/translate.js';

const inputPath = process.env.LAYOUTS_INPUT ?? 'jspi';

// What each pane must draw at blocks 1 to 3: the rule, each plane's rows
// and columns, and the rule filled in for byte 13.
const EXPECTED = {
  rowlay: [
    { rule: 'a1[i] is at byte = i', planes: [[1, 24]], filled: 'a1[13]: 13 = 13' },
    { rule: 'a2[i][j] is at byte = 12·i + j', planes: [[2, 12]], filled: 'a2[1][1]: 12·1 + 1 = 13' },
    {
      rule: 'a3[i][j][k] is at byte = 12·i + 4·j + k',
      planes: [[3, 4], [3, 4]],
      filled: 'a3[1][0][1]: 12·1 + 4·0 + 1 = 13',
    },
  ],
  collay: [
    { rule: 'a1(i) is at byte = i', planes: [[1, 24]], filled: 'a1(13): 13 = 13' },
    { rule: 'a2(i, j) is at byte = i + 12·j', planes: [[12, 2]], filled: 'a2(1, 1): 1 + 12·1 = 13' },
    {
      rule: 'a3(i, j, k) is at byte = i + 4·j + 12·k',
      planes: [[4, 3], [4, 3]],
      filled: 'a3(1, 0, 1): 1 + 4·0 + 12·1 = 13',
    },
  ],
};

let suite;
let page;
let problems;

async function openPage(url) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  await page.goto(`${url}?input=${inputPath}`);
}

// One pane's grid as drawn: its rule, each plane's [rows, columns], every
// cell's subscripts and value, and whether the path runs through the cells
// in the order of their bytes.
function drawnGrid(program) {
  return page.$eval(`#${program} .array`, (area) => {
    const rule = area.querySelector('.rule:not(.filled)')?.textContent ?? null;
    const planes = [...area.querySelectorAll('[role=rowgroup]')].map((plane) => {
      const rows = plane.querySelectorAll('[role=row]');
      return [rows.length, rows[0].querySelectorAll('[role=gridcell]').length];
    });
    const cells = [...area.querySelectorAll('[role=gridcell]')];
    return {
      rule,
      planes,
      lines: cells.map((cell) => `${cell.dataset.element}: ${cell.dataset.value}`),
      // See page-driver.mjs.
      pathFollowsBytes: globalThis.pathFollowsBytes(area),
      filled: area.querySelector('.rule.filled')?.textContent ?? null,
    };
  });
}

// Waits until the pane draws this rule (its block has ended).
async function expectRule(program, rule) {
  const drawn = await driver.pollUntil(
    () => page.$eval(`#${program} .array .rule`, (element) => element.textContent).catch(() => null),
    (seen) => seen === rule);
  assert.equal(drawn, rule, `${program}'s rule`);
}

// Every element marked as current, by where it is.
// The listings' marks are drawn at the next frame: waited for.
async function currentMarks(listings) {
  await driver.expectMarked(page, listings);
  return {
    ...await page.evaluate(() => ({
      strip: [...document.querySelectorAll('#bytes [aria-current="true"]')].map((item) => item.getAttribute('aria-label')),
      grids: [...document.querySelectorAll('.array [aria-current="true"]')].map((cell) => cell.getAttribute('aria-label')),
    })),
    listings: await driver.markedLines(page),
  };
}

const catalogOf = (tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${tag}.json`, import.meta.url), 'utf8'));
const english = catalogOf('en');

// Block 1's words in a language, as each pane, the strip and the footer
// should say them: code as printed, isolated where the language is
// written right to left.
function wordsOfBlock1(tag) {
  const t = translator(tag, catalogOf(tag), english);
  const code = (text) => (t('dir') === 'rtl' ? `\u2068${text}\u2069` : text);
  // Sentences follow each other after a space, or none after a full-width stop.
  const gap = ['ja', 'zh-Hans'].includes(tag) ? '' : ' ';
  const [rowlayOf13, collayOf13] = ['a1[13]', 'a1(13)'];
  const pane = (program, pattern, element) => ({
    caption: [t('grid.caption', { pattern, extents: '24',
      orientation: t('grid.acrossInLines', { across: code('i'), length: 12 }) }), t('grid.path')].join(gap),
    dir: t('dir'),
    rule: t('grid.rule', { pattern, rule: 'byte = i' }),
    grid: t('grid.name', { program: code(program), array: code('a1') }),
    cell: t('grid.cell', { element: code(element), value: code('13') }),
    saving: t('figure.saveGrid', { program: code(program), array: code('a1') }),
    saveAs: ['SVG', 'PNG'].map((kind) => t('figure.saveAs', { kind })),
    status: t(`run.${program}Waiting`),
    terminal: t('pane.terminal', { program }),
  });
  return {
    rowlay: pane('rowlay', 'a1[i]', rowlayOf13),
    collay: pane('collay', 'a1(i)', collayOf13),
    strip: {
      byte: t('strip.byteNamed', { value: '13', names: code(`rowlay ${rowlayOf13}, collay ${collayOf13}`) }),
      saving: t('strip.save'),
    },
    inputPath: t(inputPath === 'jspi' ? 'run.inputJspi' : 'run.inputAsyncified'),
  };
}

// The same words as the page shows them.
function shownWords() {
  return page.evaluate((programs) => {
    const pane = (program) => {
      const section = document.getElementById(program);
      const area = section.querySelector('.array');
      const caption = area.querySelector('figcaption');
      return {
        caption: caption.textContent,
        dir: caption.dir,
        rule: area.querySelector('.rule:not(.filled)').textContent,
        grid: area.querySelector('[role=grid]').getAttribute('aria-label'),
        cell: area.querySelector('[data-value="13"]').getAttribute('aria-label'),
        saving: area.querySelector('.figure-save').getAttribute('aria-label'),
        saveAs: [...area.querySelectorAll('.figure-save button')].map((button) => button.getAttribute('aria-label')),
        status: section.querySelector('.status').textContent,
        terminal: section.querySelector('.terminal textarea').getAttribute('aria-label'),
      };
    };
    return {
      ...Object.fromEntries(programs.map((program) => [program, pane(program)])),
      strip: {
        byte: document.querySelector('#bytes [data-value="13"]').getAttribute('aria-label'),
        saving: document.querySelector('.strip .figure-save').getAttribute('aria-label'),
      },
      inputPath: document.getElementById('input-path').textContent,
    };
  }, PROGRAMS);
}

describe(`the grids (${pageFile === null ? 'site' : 'one file'}) in ${browserName}, input through ${inputPath}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  // Node 18 runs this after a skipped case too: a page is closed once.
  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  it('draws each block as its grid, with its path and rule, and marks byte 13 in all five places', async () => {
    problems = [];
    await openPage(suite.address());
    for (let number = 1; number <= 3; number++) {
      for (const program of PROGRAMS) {
        if (number > 1) await driver.type(page, program, ['Enter']);
        const shown = [1, 2, 3].slice(0, number).map((n) => block(program, n));
        await driver.expectScreen(page, program, screenOf(...shown.flatMap((text, index) => (index ? ['\n', text] : [text]))));
        const expected = EXPECTED[program][number - 1];
        await expectRule(program, expected.rule);
        const grid = await drawnGrid(program);
        assert.deepEqual(grid.planes, expected.planes, `${program}'s block ${number}: planes`);
        // Every cell is a line the program printed, and every printed line a cell.
        const printed = block(program, number).split('\n').filter(Boolean);
        assert.deepEqual([...grid.lines].sort(), [...printed].sort(), `${program}'s block ${number}: cells`);
        assert.ok(grid.pathFollowsBytes, `${program}'s block ${number}: the path runs through bytes 0 to 23 in order`);
      }

      await page.hover('#bytes li:nth-child(14)');
      const rowlayLine = EXPECTED.rowlay[number - 1].filled.split(':')[0];
      const collayLine = EXPECTED.collay[number - 1].filled.split(':')[0];
      const marks = await currentMarks({ rowlay: rowlayLine, collay: collayLine });
      assert.deepEqual(marks, {
        strip: [`byte 13: rowlay ${rowlayLine}, collay ${collayLine}`],
        grids: [`${rowlayLine}: byte 13`, `${collayLine}: byte 13`],
        listings: { rowlay: rowlayLine, collay: collayLine },
      }, `block ${number}: byte 13 pointed at in the strip`);
      for (const program of PROGRAMS) {
        assert.equal((await drawnGrid(program)).filled, EXPECTED[program][number - 1].filled);
      }
      // Said once, both rules in one live region, not once by each grid.
      const spoken = await page.$$eval('[aria-live]', (regions) => regions
        .map((region) => region.textContent).filter((text) => text.includes('= 13')));
      assert.deepEqual(spoken, [`${EXPECTED.rowlay[number - 1].filled}; ${EXPECTED.collay[number - 1].filled}`],
                       `block ${number}: the filled-in rules, said once`);
      await page.mouse.move(0, 0);
    }
  });

  it('marks a byte from either grid, by pointer or by keys, one Tab stop each', async () => {
    problems = [];
    await openPage(suite.address());
    await expectRule('rowlay', EXPECTED.rowlay[0].rule);
    await expectRule('collay', EXPECTED.collay[0].rule);

    await page.hover('#collay .array [data-value="5"]');
    let marks = await currentMarks({ rowlay: 'a1[5]', collay: 'a1(5)' });
    assert.deepEqual(marks.strip, ['byte 5: rowlay a1[5], collay a1(5)']);
    assert.deepEqual(marks.grids, ['a1[5]: byte 5', 'a1(5): byte 5']);
    assert.deepEqual(marks.listings, { rowlay: 'a1[5]', collay: 'a1(5)' });
    await page.mouse.move(0, 0);

    // Each grid holds one Tab stop; arrow keys move inside it.
    const stops = await page.$$eval('#rowlay .array [tabindex="0"], #collay .array [tabindex="0"]', (cells) => cells.length);
    assert.equal(stops, 2);
    await page.focus('#rowlay .array [tabindex="0"]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    marks = await currentMarks({ rowlay: 'a1[22]', collay: 'a1(22)' });
    assert.deepEqual(marks.grids, ['a1[22]: byte 22', 'a1(22): byte 22']);
    assert.deepEqual(marks.listings, { rowlay: 'a1[22]', collay: 'a1(22)' });
    assert.equal(await page.$$eval('#rowlay .array [tabindex="0"]', (cells) => cells.length), 1);
  });

  it('says its words in the language the address names, code as printed, and again in the one the menu picks', async () => {
    problems = [];
    const cases = [{ tag: 'es', then: 'ja' }, { tag: 'ar', then: 'pt-BR' }];
    for (const { tag, then } of cases) {
      page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
      await page.goto(suite.address(`?input=${inputPath}#lang=${tag}`));
      await page.waitForFunction(() => globalThis.layouts?.language, { timeout: driver.WAIT_LIMIT_MS });
      await page.evaluate(() => globalThis.layouts.language.ready);
      for (const program of PROGRAMS) await driver.waitForState(page, program, 'waiting');
      assert.deepEqual(await shownWords(), wordsOfBlock1(tag), `${tag}: block 1`);
      await page.select('.language-menu', then);
      await page.waitForFunction((wanted) => document.documentElement.lang === wanted, { timeout: driver.WAIT_LIMIT_MS }, then);
      await page.evaluate(() => globalThis.layouts.language.ready);
      assert.deepEqual(await shownWords(), wordsOfBlock1(then), `${tag}, then ${then}: written again`);
      await page.close();
      page = undefined;
    }
  });

  it('reads the rules from the output: with the modules exchanged, each pane shows the other\'s', {
    skip: pageFile !== null && 'the served site\'s own case',
  }, async () => {
    problems = [];
    const other = await serveExchangedSite();
    try {
      await openPage(`${other.origin}/index.html`);
      await expectRule('rowlay', EXPECTED.collay[0].rule);
      await expectRule('collay', EXPECTED.rowlay[0].rule);
      await driver.type(page, 'rowlay', ['Enter']);
      await expectRule('rowlay', EXPECTED.collay[1].rule);
      assert.deepEqual((await drawnGrid('rowlay')).planes, EXPECTED.collay[1].planes);
    } finally {
      await other.close();
    }
  });
});
