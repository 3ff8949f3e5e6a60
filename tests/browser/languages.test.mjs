// The page in each language it speaks: `<html lang dir>`, the title and
// every marked text from that language's catalog, none overflowing its box,
// on a laptop and embedded at 800x600; no English left in anything a learner
// reads or hears, a question asked, answered and skipped, nor in the printed
// handout; the menu switching at once while the programs run on; `lang` in
// the address only once chosen; the browser's languages choosing; nothing
// English shown while another language's catalog comes; Arabic right to
// left with the terminals, grids (the handout's too) and strip left to
// right; axe-core clean in every language; and, served, two made-up
// languages (every message 40% longer; every one right to left) whole on a
// laptop, a phone and embedded.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   [LAYOUTS_SCREENSHOTS=<folder>] node --test languages.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import { SUITE_LIMIT_MS, WAIT_LIMIT_MS, expectScreen, newWatchedPage, pollUntil, type } from './page-driver.mjs';
import { PROGRAMS, browserName, pageSuite, screenshots, served, siteDir } from './page-suite.mjs';
import { translator } from '../../web/base/translate.js';

const catalogOf = (tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${tag}.json`, import.meta.url), 'utf8'));
const english = catalogOf('en');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Each language, with a text of its own that must show (the heading).
const LANGUAGES = [
  { tag: 'es', heading: '24 bytes, por filas y por columnas' },
  { tag: 'zh-Hans', heading: '24 个字节，行优先与列优先' },
  { tag: 'ja', heading: '24 バイト、行優先と列優先' },
  { tag: 'pt-BR', heading: '24 bytes, por linhas e por colunas' },
  { tag: 'ko', heading: '24바이트, 행 우선과 열 우선' },
  { tag: 'ar', heading: '24 بايت، بترتيب الصفوف وبترتيب الأعمدة' },
  { tag: 'en', heading: '24 bytes, row-major and column-major' },
];

// Code in a text: the programs' names, an array with its subscripts in
// either notation, a subscript's name, a rule's `byte =`, the figures'
// formats. What is left with two Latin letters running is words.
const CODE = /\b(?:rowlay|collay|a\d(?:\[[^\]]*\]|\([^)]*\))*|[ijk]|byte(?= = )|SVG|PNG)\b|i\\j/g;
// The glossary's words that a language writes as English does.
const SHARED = { 'es': /\b(?:bytes?|terminal)\b/g, 'pt-BR': /\b(?:bytes?|arrays?|terminal)\b/g };
const isWords = (text, tag) => /[A-Za-z]{2,}/.test(text.replace(CODE, '').replace(SHARED[tag] ?? /^$/, ''));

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

// Every text the page shows now (the terminals' output aside: it is the
// programs') and every name it gives assistive technology, the title too.
function shownTexts() {
  return page.evaluate(() => {
    const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
    const texts = [document.title];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.parentElement.closest('.xterm, script, style, option') || !shown(node.parentElement)) continue;
      texts.push(node.textContent);
    }
    const NAMES = ['aria-label', 'title', 'alt', 'placeholder', 'aria-description', 'aria-roledescription', 'aria-valuetext'];
    for (const element of document.body.querySelectorAll(NAMES.map((name) => `[${name}]`).join())) {
      if (element.closest('.xterm') && element.tagName !== 'TEXTAREA') continue;
      texts.push(...NAMES.map((name) => element.getAttribute(name) ?? ''));
    }
    return [...new Set(texts.map((text) => text.replace(/\s+/g, ' ').trim()).filter(Boolean))];
  });
}

// The lesson with something in every part: a question in each pane, one
// answered with what cannot be read, the other skipped (its verdict, the
// score and the result line), byte 13 marked, the figures' menu open.
async function openLesson(tag) {
  await open(`#quiz&seed=7&byte=13&lang=${tag}`);
  for (const program of PROGRAMS) await page.waitForSelector(`#${program} form.quiz input:not([disabled])`, { timeout: WAIT_LIMIT_MS });
  await page.type('#rowlay form.quiz input', '?');
  await page.keyboard.press('Enter');
  await page.$eval('#collay form.quiz .skip', (skip) => skip.click());
  await expectScreen(page, 'collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
  await page.$eval('details.figures', (details) => { details.open = true; });
  await pollUntil(() => page.$eval('#collay .quiz-score', (score) => score.textContent), Boolean);
}

// What the page shows in `tag` that it shows in English too, word for word
// (code aside): the texts left untranslated.
const leftInEnglish = (tag, texts, englishTexts) => texts.filter((text) => englishTexts.has(text) && isWords(text, tag));

// A language made from English's catalog, every placeholder kept: `long`
// each message 40% longer in accented letters, `rtl` each in Hebrew letters,
// written right to left.
function madeUp(catalog, kind) {
  const ACCENTED = { a: 'á', e: 'ē', i: 'ï', o: 'õ', u: 'ů', A: 'Å', E: 'É', O: 'Ø' };
  const HEBREW = 'אבגדהוזחטיכלמנסעפצקרשת';
  const letters = (text) => (kind === 'long'
    ? text.replace(/[aeiouAEO]/g, (letter) => ACCENTED[letter])
    : text.replace(/[A-Za-z]/g, (letter) => HEBREW[letter.toLowerCase().charCodeAt(0) % HEBREW.length]));
  const remake = (message) => {
    const made = message.split(/(\{\{\s*\w+\s*\}\})/).map((piece, at) => (at % 2 ? piece : letters(piece))).join('');
    if (kind !== 'long') return made;
    const words = made.replace(/\{\{\s*\w+\s*\}\}/g, '').split(/\s+/).filter(Boolean);
    let longer = made;
    for (let at = 0; longer.length < message.length * 1.4; at += 1) longer += ` ${words[at % words.length] ?? 'ēē'}`;
    return longer;
  };
  return Object.fromEntries(Object.entries(catalog).map(([key, value]) => [key,
    key === 'dir' ? (kind === 'rtl' ? 'rtl' : 'ltr') : typeof value === 'string' ? remake(value) : madeUp(value, kind)]));
}

// Every text box cut or overflowing its box (the terminals and the grids,
// which scroll, aside), and whether the page is wider than the window.
function overflowing() {
  return page.evaluate(() => {
    const over = [];
    const BOXES = 'button, label, h1, h2, h3, p, li, th, td, summary, legend, figcaption, a, dt, dd, .status, .caption';
    for (const element of document.body.querySelectorAll(BOXES)) {
      // Said to assistive technology alone, a box of a pixel.
      if (element.closest('.xterm, [data-scrolls]') || element.clientWidth <= 1) continue;
      const style = getComputedStyle(element);
      if (style.visibility !== 'visible' || style.display === 'inline') continue;
      const clips = (overflow) => overflow === 'hidden' || overflow === 'clip';
      const wider = style.overflowX !== 'auto' && style.overflowX !== 'scroll' && element.scrollWidth > element.clientWidth + 1;
      const cut = clips(style.overflowY) && element.scrollHeight > element.clientHeight + 1;
      if (wider || cut) over.push(`${wider ? 'wider' : 'cut'}: ${element.outerHTML.slice(0, 100)}`);
    }
    return { over, wide: document.documentElement.scrollWidth > innerWidth };
  });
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

  for (const { tag, heading } of LANGUAGES) {
    it(`${tag}: opened with #lang=${tag}, every marked text in it, whole, on a laptop and embedded`, async () => {
      problems = [];
      await open(`#lang=${tag}`);
      const catalog = catalogOf(tag);
      assert.deepEqual(await html(), { lang: tag, dir: catalog.dir, title: catalog.page.title, heading });
      assert.equal(await page.$eval('.language-menu', (menu) => menu.value), tag);
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      await expectAllIn(tag);
      await page.screenshot({ path: join(screenshots, `languages-${browserName}-${served}-${tag}.png`) });
      assert.deepEqual(await violations(), [], `${tag}: axe-core`);
      await page.close();
      await open(`#embed&lang=${tag}`, { size: [800, 600] });
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      await expectAllIn(tag);
      if (tag === 'ar') await page.screenshot({ path: join(screenshots, `languages-${browserName}-${served}-ar-embedded.png`) });
      assert.deepEqual(problems, []);
    });
  }

  // What a learner reads in English, in the lesson as openLesson leaves it
  // and in the printed handout (Chromium alone can print).
  const englishTexts = { lesson: null, handout: null };
  const printing = browserName === 'chromium';
  async function handoutTexts() {
    await page.emulateMediaType('print');
    await page.waitForSelector('.handout .grid-canvas', { timeout: WAIT_LIMIT_MS });
    const texts = await shownTexts();
    await page.emulateMediaType(null);
    return texts;
  }
  for (const { tag } of LANGUAGES) {
    it(`${tag}: nothing left in English, a question answered and one skipped${printing ? ', nor in the handout' : ''}`, async () => {
      problems = [];
      if (englishTexts.lesson === null) {
        await openLesson('en');
        englishTexts.lesson = new Set(await shownTexts());
        if (printing) englishTexts.handout = new Set(await handoutTexts());
        await page.close();
      }
      await openLesson(tag);
      const texts = await shownTexts();
      assert.ok(texts.filter((text) => /\p{L}{2,}/u.test(text.replace(CODE, ''))).length > 20, `${tag}: words read: ${texts}`);
      if (tag !== 'en') assert.deepEqual(leftInEnglish(tag, texts, englishTexts.lesson), [], `${tag}: left in English`);
      if (printing) {
        const handout = await handoutTexts();
        if (tag !== 'en') assert.deepEqual(leftInEnglish(tag, handout, englishTexts.handout), [], `${tag}: the handout left in English`);
        // Printed, its first two sheets as pictures to look at.
        if (tag === 'ja' || tag === 'ar') {
          const pdf = join(screenshots, `languages-${served}-${tag}-handout.pdf`);
          writeFileSync(pdf, await page.pdf({ format: 'A4' }));
          execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '2', pdf, pdf.replace(/\.pdf$/, '')]);
        }
      }
      assert.deepEqual(problems, []);
    });
  }

  it('shows nothing in English while another language\'s catalog comes', { skip: served !== 'site' && 'the one file carries its catalogs' }, async () => {
    problems = [];
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const catalog = readFileSync(join(siteDir, 'l10n/ja.json'), 'utf8');
    suite.replaced.set('/l10n/ja.json', () => held.then(() => catalog));
    try {
      page = await newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
      await page.setViewport({ width: 1366, height: 768 });
      await page.goto(suite.address('#lang=ja'), { waitUntil: 'domcontentloaded' });
      assert.equal(await page.$eval('h1', (heading) => getComputedStyle(heading).visibility), 'hidden');
      // The programs run on meanwhile, the page hidden until it is in Japanese.
      for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
      assert.equal(await page.evaluate(() => document.documentElement.hasAttribute('data-translating')), true);
      release();
      await page.waitForFunction(() => document.documentElement.lang === 'ja', { timeout: WAIT_LIMIT_MS });
      assert.equal(await page.$eval('h1', (heading) => getComputedStyle(heading).visibility), 'visible');
      assert.equal((await html()).heading, LANGUAGES.find((language) => language.tag === 'ja').heading);
    } finally {
      release();
      suite.replaced.delete('/l10n/ja.json');
    }
    assert.deepEqual(problems, []);
  });

  // Two languages of the test's own, served in Spanish's place: every
  // message 40% longer, in accented letters (`long`), or in Hebrew letters
  // and right to left (`rtl`); their placeholders kept.
  const MADE_UP = ['long', 'rtl'];
  const SCREENS = [
    { size: [1366, 768], fragment: '' },
    { size: [390, 844], fragment: '' },
    { size: [800, 600], fragment: '&embed' },
  ];
  for (const kind of MADE_UP) {
    it(`${kind}: a made-up language whole on a laptop, a phone and embedded`, { skip: served !== 'site' && 'the one file carries its catalogs: the made-up ones are served' }, async () => {
      suite.replaced.set('/l10n/es.json', JSON.stringify(madeUp(english, kind)));
      try {
        for (const { size, fragment } of SCREENS) {
          problems = [];
          await open(`#quiz&seed=7&byte=13&lang=es${fragment}`, { size });
          for (const program of PROGRAMS) await expectScreen(page, program, screenOf(block(program, 1)));
          await page.waitForSelector('#collay form.quiz input:not([disabled])', { timeout: WAIT_LIMIT_MS });
          await page.$eval('#collay form.quiz .skip', (skip) => skip.click());
          await pollUntil(() => page.$eval('#collay .quiz-score', (score) => score.textContent), Boolean);
          assert.equal((await html()).dir, kind === 'rtl' ? 'rtl' : 'ltr');
          const { over, wide } = await overflowing();
          await page.screenshot({ path: join(screenshots, `languages-${browserName}-made-up-${kind}-${size.join('x')}.png`) });
          assert.deepEqual(over, [], `${kind} at ${size.join('x')}: cut or overflowing`);
          assert.equal(wide, false, `${kind} at ${size.join('x')}: the page wider than the window`);
          assert.deepEqual(problems, []);
          await page.close();
          page = undefined;
        }
      } finally {
        suite.replaced.delete('/l10n/es.json');
      }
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
      return {
        rowlay: box('#rowlay'), collay: box('#collay'), first: box('#bytes li:first-child'), last: box('#bytes li:last-child'),
        cell0: box('#rowlay .array [data-value="0"]'), cell1: box('#rowlay .array [data-value="1"]'),
      };
    });
    assert.ok(boxes.rowlay.left > boxes.collay.left, `rowlay's pane, the first, on the right: ${JSON.stringify(boxes)}`);
    assert.ok(boxes.first.left < boxes.last.left, `byte 0 on the left of the strip: ${JSON.stringify(boxes)}`);
    assert.ok(boxes.cell0.left < boxes.cell1.left, `byte 0 on the left of its grid: ${JSON.stringify(boxes)}`);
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
    [['ko-KR'], '', 'ko'],
    [['ar-EG', 'en'], '', 'ar'],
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
