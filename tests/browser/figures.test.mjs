// Figures for slides, saved as a teacher saves them, in Chromium (whose
// downloads a test can take through CDP): each pane's grid at each block
// reached with Enter, the strip, and every block from "Figures for
// slides". Each SVG is well-formed plain SVG 1.1 that stands alone, holds
// its 24 values, its subscripts in its program's notation, the line of
// storage order through them from its dot, and its rule, and is drawn by
// rsvg-convert, as slide programs will, with each cell in its byte's
// colour; each PNG is the same figure at twice the screen's density. The
// same block gives the same bytes from the pane and the menu, in either
// colour scheme, and from the site and the one file.
//   LAYOUTS_BROWSER=chromium LAYOUTS_SITE=<built site> LAYOUTS_SCREENSHOTS=<folder>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   node --test figures.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';
import { expectedBlock as block } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, screenshots, served, siteDir } from './page-suite.mjs';
import { PNG_SIGNATURE, pngHeader, readPng } from './png-pixels.mjs';
import { serveSite } from './site-server.mjs';
import { byteHue } from '../../web/drawing/byte-hue.js';

const onlyChromium = browserName !== 'chromium' && `${browserName}'s driver takes no downloads`;

// Each program's title and rule at blocks 1 to 3, as its figures state them.
const TITLES = {
  rowlay: ['rowlay · a1[i]: 24', 'rowlay · a2[i][j]: 2 × 12', 'rowlay · a3[i][j][k]: 2 × 3 × 4'],
  collay: ['collay · a1(i): 24', 'collay · a2(i, j): 12 × 2', 'collay · a3(i, j, k): 4 × 3 × 2'],
};
const RULES = {
  rowlay: ['a1[i] is at byte = i', 'a2[i][j] is at byte = 12·i + j', 'a3[i][j][k] is at byte = 12·i + 4·j + k'],
  collay: ['a1(i) is at byte = i', 'a2(i, j) is at byte = i + 12·j', 'a3(i, j, k) is at byte = i + 4·j + 12·k'],
};
// What a figure may be made of: SVG 1.1's plain shapes and text.
const ELEMENTS = new Set(['svg', 'title', 'desc', 'g', 'rect', 'text', 'tspan', 'polyline', 'circle']);

// Block `number` of `program` as printed: each value's element ('a2[1][0]').
function elementsOf(program, number) {
  const elements = [];
  for (const line of block(program, number).split('\n').filter(Boolean)) {
    const [, element, value] = /^(.*): (\d+)$/.exec(line);
    elements[Number(value)] = element;
  }
  return elements;
}
const subscriptsOf = (element) => element.slice(2);

// A byte's colour in the light scheme, hsl(hue 75% 86%), as sRGB 0-255,
// reckoned here apart from the page's own conversion.
function expectedColour(value) {
  const [hue, saturation, lightness] = [byteHue(value), 0.75, 0.86];
  const chroma = (1 - Math.abs(2 * lightness - 1)) * saturation;
  const sector = (((hue % 360) + 360) % 360) / 60;
  const second = chroma * (1 - Math.abs((sector % 2) - 1));
  const [r, g, b] = [[chroma, second, 0], [second, chroma, 0], [0, chroma, second], [0, second, chroma],
    [second, 0, chroma], [chroma, 0, second]][Math.floor(sector)];
  const light = lightness - chroma / 2;
  return [r, g, b].map((channel) => Math.round((channel + light) * 255));
}

let suite;
let page;
let problems;
let session;
let folder;

// Downloads of every page land in `folder`, each named by its id, and are
// told of as they begin and end.
const begun = [];
const ended = new Map();
async function takeDownloads() {
  session = await suite.browser.browser.target().createCDPSession();
  session.on('Browser.downloadWillBegin', (event) => begun.push(event));
  session.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'inProgress') ended.set(event.guid, event.state);
  });
  await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
}

// A person's pace between two downloads: headless Chromium, which cannot
// ask whether a page may download many files, has been seen to refuse the
// eleventh of ten pressed one straight after another.
const BETWEEN_DOWNLOADS_MS = 300;

// What pressing `selector`'s button on `where` (a page) downloads: the
// name the page gave it and its bytes.
async function saved(where, selector) {
  const before = begun.length;
  // In the middle of the view, clear of the strip held at its foot.
  await where.$eval(selector, (button) => button.scrollIntoView({ block: 'center' }));
  await driver.sleep(BETWEEN_DOWNLOADS_MS);
  await where.click(selector);
  const start = await driver.pollUntil(() => begun[before], Boolean);
  assert.ok(start, `pressing ${selector} starts a download`);
  const state = await driver.pollUntil(() => ended.get(start.guid), Boolean);
  assert.equal(state, 'completed', `${start.suggestedFilename} is downloaded`);
  const path = join(folder, start.guid);
  const bytes = readFileSync(path);
  rmSync(path);
  return { name: start.suggestedFilename, bytes };
}

// The SVG as the browser's XML parser reads it: whether it is well-formed,
// the names of its elements, what it refers to or styles with a variable,
// its size, and its texts, values, subscripts and cells (each cell's box
// and colour, in the order of the values).
async function parsed(svg) {
  return page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    const root = doc.documentElement;
    const all = [...doc.querySelectorAll('*')];
    return {
      wellFormed: doc.getElementsByTagName('parsererror').length === 0,
      root: `${root.namespaceURI} ${root.localName}`,
      size: ['width', 'height', 'viewBox'].map((name) => root.getAttribute(name)),
      elements: [...new Set(all.map((element) => element.localName))],
      referring: all.flatMap((element) => [...element.attributes]
        .filter(({ name, value }) => /href/i.test(name) || /url\(|var\(|@import/i.test(value))
        .map(({ name, value }) => `${element.localName} ${name}="${value}"`)),
      title: doc.querySelector('title')?.textContent,
      texts: [...doc.querySelectorAll('text')].map((element) => element.textContent),
      values: [...doc.querySelectorAll('text.value')].map((element) => element.textContent),
      subscripts: [...doc.querySelectorAll('text.subscripts')].map((element) => element.textContent),
      path: (doc.querySelector('polyline')?.getAttribute('points') ?? '').split(' ').filter(Boolean)
        .map((point) => point.split(',').map(Number)),
      dot: ['cx', 'cy'].map((name) => Number(doc.querySelector('circle')?.getAttribute(name))),
      cells: [...doc.querySelectorAll('rect.cell')].map((rect) => ({
        x: Number(rect.getAttribute('x')), y: Number(rect.getAttribute('y')),
        width: Number(rect.getAttribute('width')), height: Number(rect.getAttribute('height')),
      })),
    };
  }, svg);
}

// Whether the line runs through the cells (given in the order of their
// bytes) in that order, in straight lines along rows and columns, from a
// dot in the first: its points, corners left out, inside each cell in turn.
function pathFollowsBytes({ path, dot, cells }) {
  const inside = ([x, y], cell) => x > cell.x && x < cell.x + cell.width && y > cell.y && y < cell.y + cell.height;
  const visited = path.map((point) => cells.findIndex((cell) => inside(point, cell)))
    .filter((index, at, all) => index >= 0 && index !== all[at - 1]);
  const straight = path.every(([x, y], at) => at === 0 ||
    Math.abs(x - path[at - 1][0]) < 0.5 || Math.abs(y - path[at - 1][1]) < 0.5);
  return straight && inside(dot, cells[0]) && visited.length === cells.length &&
    visited.every((index, at) => index === at);
}

// The colours drawn inside each cell, near its top left and bottom right
// corners (clear of its words and of the line through it), in a PNG drawn
// at `scale` pixels a CSS pixel; null where the two differ.
function cellColours(png, cells, scale) {
  const image = readPng(png);
  return cells.map(({ x, y, width, height }) => {
    const [near, far] = [[x + 3, y + 3], [x + width - 3, y + height - 3]]
      .map(([px, py]) => image.pixel(Math.round(px * scale), Math.round(py * scale)).slice(0, 3));
    return near.every((channel, index) => Math.abs(channel - far[index]) <= 2) ? near : null;
  });
}

function assertColours(colours, what) {
  colours.forEach((colour, value) => {
    const wanted = expectedColour(value);
    assert.ok(colour && colour.every((channel, index) => Math.abs(channel - wanted[index]) <= 3),
              `${what}: byte ${value}'s cell is drawn in ${wanted}, not ${colour}`);
  });
}

// A figure checked whole: `expected` = { name, title, rule?, labels } where
// labels[value] is every text of subscripts that byte must carry.
async function checkFigure(svg, png, expected) {
  const what = expected.name;
  const text = svg.bytes.toString('utf8');
  assert.equal(svg.name, `${expected.name}.svg`, 'the SVG\'s file name');
  assert.equal(png.name, `${expected.name}.png`, 'the PNG\'s file name');
  const seen = await parsed(text);
  assert.ok(seen.wellFormed, `${what}: well-formed XML`);
  assert.equal(seen.root, 'http://www.w3.org/2000/svg svg', `${what}: an SVG`);
  const [width, height] = seen.size.map(Number);
  assert.ok(width > 0 && height > 0, `${what}: its width and height, ${seen.size}`);
  assert.equal(seen.size[2], `0 0 ${width} ${height}`, `${what}: its viewBox`);
  assert.deepEqual(seen.elements.filter((name) => !ELEMENTS.has(name)), [], `${what}: plain SVG 1.1 shapes and text`);
  assert.deepEqual(seen.referring, [], `${what}: no reference, no variable`);
  assert.doesNotMatch(text, /foreignObject|<style|<image|<script/, `${what}: nothing but its shapes and text`);
  assert.equal(seen.title, expected.title, `${what}: its title`);
  assert.ok(seen.texts.includes(expected.title), `${what}: its title drawn`);
  if (expected.rule) {
    assert.ok(seen.texts.includes(expected.rule), `${what}: its rule, ${expected.rule}`);
    assert.ok(pathFollowsBytes(seen), `${what}: the line runs through bytes 0 to 23 in order, from a dot at 0`);
  }
  assert.deepEqual(seen.values, Array.from({ length: 24 }, (_, value) => String(value)), `${what}: the 24 values in order`);
  assert.deepEqual(seen.subscripts, expected.labels.flat(), `${what}: each byte's subscripts, in each program's notation`);
  assert.equal(seen.cells.length, 24, `${what}: a cell for each byte`);

  // Drawn by a real SVG renderer, as slide programs draw it.
  const file = join(folder, `${expected.name}.svg`);
  writeFileSync(file, text);
  const rendered = join(folder, `${expected.name}.rsvg.png`);
  execFileSync('rsvg-convert', ['--format=png', `--output=${rendered}`, file]);
  const drawn = readFileSync(rendered);
  assert.deepEqual([pngHeader(drawn).width, pngHeader(drawn).height], [width, height], `${what}: rsvg-convert drew it at its size`);
  assertColours(cellColours(drawn, seen.cells, 1), `${what}, drawn by rsvg-convert`);

  // The page's PNG: the same figure at twice its size.
  assert.ok(png.bytes.subarray(0, 8).equals(PNG_SIGNATURE), `${what}: a PNG`);
  const header = pngHeader(png.bytes);
  assert.deepEqual([header.width, header.height], [2 * width, 2 * height], `${what}: the PNG at twice the SVG's size`);
  assertColours(cellColours(png.bytes, seen.cells, 2), `${what}, the page's PNG`);
  return { svg: text, png: png.bytes, drawn };
}

// Presses a group's two buttons: what each saves.
async function savedBoth(where, group) {
  return {
    svg: await saved(where, `${group} button[data-figure="svg"]`),
    png: await saved(where, `${group} button[data-figure="png"]`),
  };
}

const gridExpected = (program, number) => ({
  name: `${program}-a${number}`,
  title: TITLES[program][number - 1],
  rule: RULES[program][number - 1],
  labels: elementsOf(program, number).map((element) => [subscriptsOf(element)]),
});

const stripExpected = (number) => ({
  name: `bytes-rowlay-a${number}-collay-a${number}`,
  title: 'The 24 bytes in storage order',
  labels: Array.from({ length: 24 }, (_, value) => PROGRAMS.map((program) => elementsOf(program, number)[value])),
});

const menuGroup = (program, number) => `.figures [role=group][aria-label="Save ${program}'s a${number} as a figure"]`;

// Opens "Figures for slides" and waits for its buttons.
async function openMenu(where) {
  await where.click('.figures summary');
  await where.waitForSelector('.figure-list[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
}

async function openPage(address) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  await page.goto(address);
  for (const program of PROGRAMS) await driver.waitForState(page, program, 'waiting');
}

describe(`figures for slides (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();
  // Each block's SVG as the panes saved it, for the menu's to match.
  const fromPanes = new Map();

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'layouts-figures-'));
    if (onlyChromium !== true && browserName === 'chromium') await takeDownloads();
  });

  after(async () => {
    await session?.detach().catch(() => {});
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  it('saves each pane\'s grid and the strip at each block reached with Enter, as SVG and PNG', { skip: onlyChromium }, async () => {
    problems = [];
    await openPage(suite.address());
    for (let number = 1; number <= 3; number++) {
      if (number > 1) {
        for (const program of PROGRAMS) {
          await driver.type(page, program, ['Enter']);
          await page.waitForFunction(
            (name, array) => document.querySelector(`#${name} .array [role=grid]`)?.getAttribute('aria-label') ===
              `${name}'s ${array} as its grid`,
            { timeout: driver.WAIT_LIMIT_MS }, program, `a${number}`);
        }
      }
      for (const program of PROGRAMS) {
        const figure = await checkFigure(...Object.values(await savedBoth(page, `#${program} .array .figure-save`)),
                                         gridExpected(program, number));
        fromPanes.set(`${program} ${number}`, figure.svg);
        if (number > 1) {
          writeFileSync(join(screenshots, `figure-${served}-${program}-a${number}.png`), figure.png);
          writeFileSync(join(screenshots, `figure-${served}-${program}-a${number}.rsvg.png`), figure.drawn);
        }
      }
      const strip = await checkFigure(...Object.values(await savedBoth(page, '.strip .figure-save')), stripExpected(number));
      if (number === 3) writeFileSync(join(screenshots, `figure-${served}-bytes-a3.png`), strip.png);
    }
  });

  it('saves every block of both programs from "Figures for slides", reached by keys, as the panes save them, in either scheme', {
    skip: onlyChromium,
  }, async () => {
    problems = [];
    await openPage(suite.address());
    // By keys: the disclosure opened with Enter, its first button next.
    await page.focus('.figures summary');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.figure-list[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
    await page.keyboard.press('Tab');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.getAttribute('aria-label'),
                                                document.activeElement.closest('[role=group]').getAttribute('aria-label')]),
                     ['Save as SVG', 'Save rowlay\'s a1 as a figure']);
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      for (const program of PROGRAMS) {
        for (let number = 1; number <= 3; number++) {
          const figure = await checkFigure(...Object.values(await savedBoth(page, menuGroup(program, number))),
                                           gridExpected(program, number));
          if (fromPanes.has(`${program} ${number}`)) {
            assert.equal(figure.svg, fromPanes.get(`${program} ${number}`),
                         `${program}'s a${number} (${scheme}): the same SVG from the menu as from the pane`);
          }
        }
      }
    }
    // Printed, the page shows none of the buttons.
    await page.emulateMediaType('print');
    const shown = await page.$$eval('.figure-save button, .figures', (elements) => elements.filter(
      (element) => element.checkVisibility({ visibilityProperty: true })).length);
    assert.equal(shown, 0, 'no button of the figures on paper');
  });

  // The list's words and its buttons' names in the reader's language, made
  // again in the language picked; the programs' and arrays' names as code.
  for (const tag of ['es', 'ar']) {
    it(`lists the figures in ${tag}, and again in the language picked`, async () => {
      problems = [];
      await openPage(suite.address(`#lang=${tag}`));
      await openMenu(page);
      const words = () => page.$eval('.figure-list', (list) => ({
        lead: list.querySelector('p').textContent,
        groups: [...list.querySelectorAll('[role=group]')].map((group) => group.getAttribute('aria-label')),
        arrays: [...list.querySelectorAll('.figure-block > code')].map((code) => code.textContent),
      }));
      const pick = async (language) => {
        await page.select('.language-menu', language);
        await page.waitForFunction((shown) => document.documentElement.lang === shown, { timeout: driver.WAIT_LIMIT_MS }, language);
        return words();
      };
      const shown = await words();
      const english = await pick('en');
      assert.deepEqual(english.groups, PROGRAMS.flatMap((program) => [1, 2, 3].map((number) => `Save ${program}'s a${number} as a figure`)));
      assert.deepEqual(shown.arrays, english.arrays, 'the arrays as code');
      const wordsOf = (text) => text.replace(/\S*\d\S*/g, ' ').toLowerCase().match(/\p{L}{3,}/gu)
        ?.filter((word) => !['rowlay', 'collay', 'svg', 'png'].includes(word)) ?? [];
      const left = wordsOf(`${shown.lead} ${shown.groups.join(' ')}`).filter((word) => wordsOf(`${english.lead} Save`).includes(word));
      assert.deepEqual(left, [], `${tag}: no English in ${JSON.stringify(shown)}`);
      for (const [at, group] of shown.groups.entries()) {
        const [, program, number] = /^Save (\w+)'s a(\d)/.exec(english.groups[at]);
        assert.ok(group.includes(program) && group.includes(`a${number}`), `${group} names ${program}'s a${number}`);
      }
      assert.deepEqual(await pick(tag), shown, 'made again alike');
    });
  }

  it('saves the same bytes from the one file as from the site', {
    skip: onlyChromium || (pageFile === null && 'the one file\'s run compares it with the site'),
  }, async () => {
    problems = [];
    const server = await serveSite(siteDir);
    try {
      const figures = {};
      for (const [where, address] of [['site', `${server.origin}/index.html`], ['one file', suite.address()]]) {
        await openPage(address);
        await openMenu(page);
        figures[where] = [await saved(page, '.strip .figure-save button[data-figure="svg"]'),
          await saved(page, '.strip .figure-save button[data-figure="png"]')];
        for (const program of PROGRAMS) {
          for (let number = 1; number <= 3; number++) {
            const { svg, png } = await savedBoth(page, menuGroup(program, number));
            figures[where].push(svg, png);
          }
        }
        await page.close();
        page = undefined;
      }
      assert.equal(figures.site.length, 14);
      figures.site.forEach((figure, index) => {
        const other = figures['one file'][index];
        assert.equal(other.name, figure.name);
        assert.ok(other.bytes.equals(figure.bytes), `${figure.name}: the same bytes from the one file as from the site`);
      });
    } finally {
      await server.close();
    }
  });
});
