// The page in each language it speaks: `<html lang dir>`, the title and
// every marked text from that language's catalog, none left in English,
// none overflowing its box, on a laptop and embedded at 800x600; the menu
// switching at once while the programs run on; `lang` in the address only
// once chosen; the browser's languages choosing; Arabic right to left with
// the terminals, grids (the handout's too) and strip left to right; axe-core clean in Arabic
// and Japanese.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   [LAYOUTS_SCREENSHOTS=<folder>] node --test languages.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import { SUITE_LIMIT_MS, WAIT_LIMIT_MS, expectScreen, newWatchedPage, type } from './page-driver.mjs';
import { PROGRAMS, browserName, pageSuite, screenshots, served } from './page-suite.mjs';
import { translator } from '../../web/base/translate.js';

const catalogOf = (tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${tag}.json`, import.meta.url), 'utf8'));
const english = catalogOf('en');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Each language, with a text of its own that must show (the heading), and
// whether axe-core checks it here.
const LANGUAGES = [
  { tag: 'es', heading: '24 bytes, por filas y por columnas' },
  { tag: 'zh-Hans', heading: '24 个字节，行优先与列优先' },
  { tag: 'ja', heading: '24 バイト、行優先と列優先', axe: true },
  { tag: 'pt-BR', heading: '24 bytes, por linhas e por colunas' },
  { tag: 'ko', heading: '24바이트, 행 우선과 열 우선' },
  { tag: 'ar', heading: '24 بايت، بترتيب الصفوف وبترتيب الأعمدة', axe: true },
  { tag: 'en', heading: '24 bytes, row-major and column-major' },
];

let suite;
let page;
let problems;

async function open(fragment, { size = [1366, 768], languages } = {}) {
  page = await newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  await page.setViewport({ width: size[0], height: size[1] });
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => list, configurable: true });
    }, languages);
  }
  await page.goto(suite.address(fragment));
  await page.waitForFunction(() => globalThis.layouts?.language, { timeout: WAIT_LIMIT_MS });
  await page.evaluate(() => globalThis.layouts.language.ready);
}

// What each marked text shows, with what fills it, and whether its box
// holds it; the attributes marked, with theirs.
function markedTexts() {
  return page.evaluate(() => {
    const argsOf = (element) => JSON.parse(element.getAttribute('data-l10n-args') ?? '{}');
    const texts = [...document.querySelectorAll('[data-l10n]')].map((element) => {
      const slots = Object.fromEntries([...element.querySelectorAll('[data-l10n-slot]')]
        .map((slot) => [slot.getAttribute('data-l10n-slot'), slot.textContent]));
      const box = element.closest('button, label, h1, h2, p') ?? element;
      const style = getComputedStyle(box);
      return {
        key: element.getAttribute('data-l10n'),
        values: { ...argsOf(element), ...slots },
        text: element.textContent.replace(/\s+/g, ' ').trim(),
        visible: element.getClientRects().length > 0 && element.closest('head') === null,
        overflows: style.display !== 'inline' && box.scrollWidth > box.clientWidth,
        box: box.outerHTML.slice(0, 80),
      };
    });
    const attributes = [...document.querySelectorAll('[data-l10n-attr]')].flatMap((element) =>
      element.getAttribute('data-l10n-attr').split(',').map((pair) => {
        const [name, key] = pair.split(':');
        return { key, values: argsOf(element), text: element.getAttribute(name) };
      }));
    return { texts, attributes, wide: document.documentElement.scrollWidth > innerWidth };
  });
}

// Every marked text in `tag`'s words, and (but for English) none in
// English's; nothing too wide for its box, nor the page for the window.
async function expectAllIn(tag) {
  const t = translator(tag, catalogOf(tag), english);
  const inEnglish = translator('en', english, english);
  const { texts, attributes, wide } = await markedTexts();
  for (const { key, values, text } of [...texts, ...attributes]) {
    assert.equal(text, t(key, values).replace(/\s+/g, ' ').trim(), `${tag} ${key}`);
    assert.doesNotMatch(text, /\{\{/, `${tag} ${key}: every placeholder filled`);
  }
  if (tag !== 'en') {
    const english = texts.filter(({ key, values, text, visible }) => visible && text === inEnglish(key, values));
    assert.deepEqual(english.map(({ key }) => key), [], `${tag}: left in English`);
  }
  const over = texts.filter(({ visible, overflows }) => visible && overflows);
  assert.deepEqual(over.map(({ key, box }) => `${key}: ${box}`), [], `${tag}: overflowing its box`);
  assert.equal(wide, false, `${tag}: the page is wider than the window`);
}

async function violations() {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await globalThis.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } });
    return results.violations.map((violation) => ({
      rule: violation.id,
      elements: violation.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
  });
}

const html = () => page.evaluate(() => ({
  lang: document.documentElement.lang,
  dir: document.documentElement.dir,
  title: document.title,
  heading: document.querySelector('h1').textContent,
}));
const hash = () => page.evaluate(() => location.hash);

describe(`The page in each language (${browserName}, ${served})`, { timeout: SUITE_LIMIT_MS }, () => {
  suite = pageSuite();
  afterEach(async () => {
    await page?.close();
    page = undefined;
  });

  for (const { tag, heading, axe } of LANGUAGES) {
    it(`${tag}: opened with #lang=${tag}, every marked text in it, whole, on a laptop and embedded`, async () => {
      problems = [];
      await open(`#lang=${tag}`);
      const catalog = catalogOf(tag);
      assert.deepEqual(await html(), { lang: tag, dir: catalog.dir, title: catalog.page.title, heading });
      assert.equal(await page.$eval('.language-menu', (menu) => menu.value), tag);
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      await expectAllIn(tag);
      await page.screenshot({ path: join(screenshots, `languages-${browserName}-${served}-${tag}.png`) });
      if (axe) assert.deepEqual(await violations(), [], `${tag}: axe-core`);
      await page.close();
      await open(`#embed&lang=${tag}`, { size: [800, 600] });
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      await expectAllIn(tag);
      if (tag === 'ar') await page.screenshot({ path: join(screenshots, `languages-${browserName}-${served}-ar-embedded.png`) });
      assert.deepEqual(problems, []);
    });
  }

  it('in Arabic, lays the page out right to left, and the terminals, grids, strip and code left to right', async () => {
    problems = [];
    await open('#lang=ar');
    for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
    // The handout's too, drawn once the terminals are open.
    await page.waitForSelector('.handout .grid-canvas', { timeout: WAIT_LIMIT_MS });
    const directions = await page.evaluate(() => Object.fromEntries(
      ['body', '#rowlay .terminal', '#collay .array', '#bytes', '.marked-rules', '#rowlay .subtitle bdi', '.link-field',
        '.handout .grid-canvas', '.handout-listing']
        .map((selector) => [selector, getComputedStyle(document.querySelector(selector)).direction])));
    assert.deepEqual(directions, {
      'body': 'rtl', '#rowlay .terminal': 'ltr', '#collay .array': 'ltr', '#bytes': 'ltr',
      '.marked-rules': 'ltr', '#rowlay .subtitle bdi': 'ltr', '.link-field': 'ltr',
      '.handout .grid-canvas': 'ltr', '.handout-listing': 'ltr',
    });
    // Mirrored: the first pane on the right; byte 0 still on the left.
    const boxes = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      return { rowlay: box('#rowlay'), collay: box('#collay'), first: box('#bytes li:first-child'), last: box('#bytes li:last-child') };
    });
    assert.ok(boxes.rowlay.left > boxes.collay.left, `rowlay's pane, the first, on the right: ${JSON.stringify(boxes)}`);
    assert.ok(boxes.first.left < boxes.last.left, `byte 0 on the left of the strip: ${JSON.stringify(boxes)}`);
    assert.deepEqual(problems, []);
  });

  it('switches at once from the menu, the programs running on, and writes lang only once chosen', async () => {
    problems = [];
    await open('');
    assert.equal((await html()).lang, 'en');
    for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
    await type(page, 'rowlay', ['Enter']);
    const twoBlocks = screenOf(block('rowlay', 1), '\n', block('rowlay', 2));
    await expectScreen(page, 'rowlay', twoBlocks);
    assert.equal(await hash(), '#rowlay=2&collay=1');
    for (const tag of ['ja', 'ar', 'en']) {
      await page.select('.language-menu', tag);
      await page.waitForFunction((wanted) => document.documentElement.lang === wanted, { timeout: WAIT_LIMIT_MS }, tag);
      await page.evaluate(() => globalThis.layouts.language.ready);
      assert.equal((await html()).heading, LANGUAGES.find((language) => language.tag === tag).heading);
      await expectAllIn(tag);
      assert.equal(await hash(), `#rowlay=2&collay=1&lang=${tag}`);
      await expectScreen(page, 'rowlay', twoBlocks);
      await expectScreen(page, 'collay', screenOf(block('collay', 1)));
    }
    assert.deepEqual(problems, []);
  });

  for (const tag of ['ja', 'ar']) {
    it(`${tag}: in the projector mode, every marked text in it and whole`, async () => {
      problems = [];
      await open(`#present&lang=${tag}`, { size: [1280, 720] });
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      assert.equal((await html()).lang, tag);
      await expectAllIn(tag);
      await page.screenshot({ path: join(screenshots, `languages-${browserName}-${served}-${tag}-present.png`) });
      assert.deepEqual(problems, []);
    });
  }

  const BROWSER_LANGUAGES = [
    [['zh-CN', 'en'], '', 'zh-Hans'],
    [['pt'], '', 'pt-BR'],
    [['es-MX'], '', 'es'],
    [['fr'], '', 'en'],
    [['fr', 'ja'], '', 'ja'],
    [['ja'], '#lang=ko', 'ko'],
  ];
  for (const [languages, fragment, expected] of BROWSER_LANGUAGES) {
    it(`speaks ${expected} to a browser asking for ${languages.join(', ')}${fragment && ` at ${fragment}`}`, async () => {
      problems = [];
      await open(fragment, { languages });
      assert.equal((await html()).lang, expected);
      await expectAllIn(expected);
      // The browser's choice is not the learner's: the address keeps none.
      assert.equal(await hash(), fragment);
      assert.deepEqual(problems, []);
    });
  }
});
