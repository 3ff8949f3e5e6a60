// The guide for teachers: loaded only when opened; its answer key, for the
// lesson's seed or one typed, against the questions the page then asks and
// the verdicts it gives on the key's answers; its table of link keys, each
// example opened in a tab of its own and found to give the state it says;
// the guide in the page's language, written again in another chosen while
// it is open, and its failure to load said in it; and (in Chromium, whose driver prints) the answer key printed
// alone on one page while the guide is open.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   [LAYOUTS_SCREENSHOTS=<folder>] node --test guide.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { expectedBlock } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, screenshots, served } from './page-suite.mjs';
import { translator } from '../../web/base/translate.js';

const catalogOf = (folder, tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${folder}${tag}.json`, import.meta.url), 'utf8'));
const guideIn = (tag) => translator(tag, catalogOf('guide/', tag), catalogOf('guide/', 'en'));

const canPrint = browserName === 'chromium' || `${browserName}'s driver cannot print`;

let suite;
let page;
let problems;

async function openPage(fragment, { clipboard = false, viewport = { width: 1280, height: 900 } } = {}) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  await page.setViewport(viewport);
  if (clipboard) {
    await driver.keepClipboard(page);
  }
  await page.goto(suite.address(fragment));
  await page.waitForFunction(() => globalThis.layouts?.address !== undefined, { timeout: driver.WAIT_LIMIT_MS });
  await page.evaluate(() => globalThis.layouts.address.restored);
}

async function openGuide() {
  await page.click('.open-guide');
  await page.waitForSelector('dialog.teacher-guide[open] .answer-key-table', { timeout: driver.WAIT_LIMIT_MS });
}

// The answer key as the guide shows it: for each pane, its rows' question,
// answer and printed line, and the seed its caption names.
function answerKey() {
  return page.$$eval('.answer-key-table', (tables) => Object.fromEntries(tables.map((table) => [table.dataset.program, {
    caption: table.caption.textContent,
    rows: [...table.tBodies[0].rows].map((row) => ({
      question: row.cells[0].textContent, answer: row.cells[1].textContent, slip: row.cells[2].textContent,
      printed: row.cells[3].textContent,
    })),
  }])));
}

// Every line `program` prints, from the test suite's own listings.
const printedLines = (program) => [1, 2, 3].flatMap((number) => expectedBlock(program, number).split('\n').filter(Boolean));

// A pane's question form as it stands.
function form(program) {
  return page.$eval(`#${program} form.quiz`, (element) => ({
    asking: !element.querySelector('input').disabled,
    label: element.querySelector('label').textContent,
    verdict: element.querySelector('.quiz-verdict').textContent,
    score: element.querySelector('.quiz-score').textContent,
  }));
}

async function waitFor(what, test, read) {
  const now = await driver.pollUntil(read, test);
  if (!test(now)) assert.fail(`${what}: ${JSON.stringify(now)}`);
  return now;
}

// The `&`-separated parts of a fragment as a map of key to value (null for
// a key alone).
function partsOf(fragment) {
  return new Map(fragment.replace(/^#/, '').split('&').filter(Boolean).map((part) => {
    const [key, ...value] = part.split('=');
    return [key, value.length ? value.join('=') : null];
  }));
}

// What the page shows of its state, read from the page itself: each
// program's block (the array its grid draws), the byte marked in the strip,
// whether the questions are on, their seed, whether it is embedded, and
// its address.
function shownState() {
  return page.evaluate(() => ({
    blocks: Object.fromEntries(['rowlay', 'collay'].map((name) => [name,
      Number(document.querySelector(`#${name} .array [role=gridcell]`)?.dataset.element.slice(1, 2))])),
    byte: [...document.querySelectorAll('#bytes li')].findIndex((item) => item.getAttribute('aria-current') === 'true'),
    quiz: document.documentElement.hasAttribute('data-quiz') && document.querySelector('.quiz-switch').checked,
    seed: globalThis.layouts.lesson.state.seed,
    embedded: document.documentElement.hasAttribute('data-embedded') &&
      document.querySelector('h1').offsetHeight === 0,
    hash: location.hash,
  }));
}

describe(`the guide for teachers (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no page error and no console error');
  });

  // Where the key comes from: the lesson's seed with the questions on, the
  // address's seed with them off, or a seed typed into the guide; and which
  // of its answers are given: the right ones, judged right, or the slip's,
  // judged the row-versus-column slip.
  const KEYS = [
    { opened: '#quiz&seed=7', typed: null, seed: 7, given: 'answer' },
    { opened: '#seed=225', typed: null, seed: 225, given: 'slip' },
    { opened: '#rowlay=2', typed: '2', seed: 2, given: 'answer' },
    { opened: '#quiz&seed=7', typed: '1234', seed: 1234, given: 'answer' },
  ];
  for (const { opened, typed, seed, given } of KEYS) {
    it(`keys the questions the page asks for seed ${seed} (opened at ${opened}${typed ? `, ${typed} typed` : ''}), its ${given}s judged so`, async () => {
      problems = [];
      await openPage(opened);
      // Served, its module is fetched when the guide is opened, not before.
      const guideFetched = () => page.evaluate(() => performance.getEntriesByType('resource')
        .some(({ name }) => name.endsWith('/teacher-guide.js')));
      if (pageFile === null) assert.equal(await guideFetched(), false, 'the guide not loaded before it is opened');
      await openGuide();
      if (pageFile === null) assert.equal(await guideFetched(), true, 'the guide loaded when opened');
      if (typed !== null) {
        await page.$eval('.seed-field', (field) => { field.value = ''; });
        await page.type('.seed-field', typed);
        await waitFor('the key for the typed seed', (key) => key.rowlay?.caption.endsWith(`seed ${seed}`), answerKey);
      }
      const key = await answerKey();
      for (const program of PROGRAMS) {
        assert.equal(key[program].caption, `${program}'s pane, seed ${seed}`);
        assert.equal(key[program].rows.length, 2, `${program}: two questions`);
        for (const row of key[program].rows) {
          assert.ok(printedLines(program).includes(row.printed), `${program} prints ${row.printed}`);
          assert.ok(row.printed.startsWith(`${row.answer}:`) || row.printed.endsWith(`: ${row.answer}`),
                    `${row.answer} answers from ${row.printed}`);
        }
      }
      if (typed === '2' && pageFile === null) {
        await page.screenshot({ path: join(screenshots, `guide-${browserName}-top.png`) });
        await page.$eval('.answer-key', (section) => section.scrollIntoView());
        await page.screenshot({ path: join(screenshots, `guide-${browserName}-key.png`) });
      }
      await page.close();

      // The page with the questions of that seed: each pane asks the key's
      // questions in the key's order, and judges the key's answers right,
      // and its slips the row-versus-column slip.
      await openPage(`#quiz&seed=${seed}`);
      for (const program of PROGRAMS) {
        for (const [index, row] of key[program].rows.entries()) {
          const asked = await waitFor(`${program}'s question ${index + 1}`,
            (now) => now.asking && now.label === row.question, () => form(program));
          assert.equal(asked.label, row.question);
          const typedAnswer = row[given];
          assert.notEqual(typedAnswer, '—', `${program}: a slip to make for ${row.question}`);
          await page.focus(`#${program} form.quiz input`);
          await page.keyboard.type(typedAnswer);
          await page.keyboard.press('Enter');
          const right = given === 'answer' ? index + 1 : 0;
          const judged = await waitFor(`${program}'s verdict ${index + 1}`,
            (now) => now.score === `${right} of ${index + 1} right`, () => form(program));
          const head = given === 'answer' ? 'Right.' : 'Not right.';
          assert.ok(judged.verdict.startsWith(`${head} You answered ${typedAnswer}. ${program} printed ${row.printed}`),
                    judged.verdict);
          assert.equal(judged.verdict.endsWith('— the row-versus-column slip.'), given === 'slip', judged.verdict);
        }
      }
      assert.match(await page.$eval('.quiz-total', (total) => total.textContent),
                   new RegExp(`^rowlay and collay · seed ${seed} · ${given === 'answer' ? 4 : 0} of 4 right · `));
    });
  }

  it('gives an example link for every key, each the page as it stands with that key set, and each opened gives its state', async () => {
    problems = [];
    const current = '#collay=2&from=course';
    await openPage(current, { clipboard: true });
    const address = await page.evaluate(() => location.href);
    await openGuide();
    const examples = await page.$$eval('.link-keys tbody tr', (rows) => rows.map((row) => ({
      key: row.dataset.key, link: row.querySelector('input').value,
    })));
    assert.deepEqual(examples.map(({ key }) => key), ['rowlay', 'collay', 'byte', 'quiz', 'seed', 'embed', 'present', 'lang']);
    // Copied as shown.
    await page.click('.link-keys tr[data-key="embed"] button');
    assert.deepEqual(await driver.pollUntil(() => page.evaluate(() => globalThis.copied), (now) => now.length > 0),
                     [examples.find(({ key }) => key === 'embed').link]);
    await page.keyboard.press('Escape');
    await waitFor('the guide closed', (open) => !open, () => page.$eval('dialog.teacher-guide', (dialog) => dialog.open));
    assert.equal(await page.evaluate(() => document.activeElement.matches('.open-guide')), true, 'the focus back on its button');
    await page.close();

    const [base, fragment] = address.split('#');
    const written = partsOf(fragment);
    // A program's block not written is block 1.
    const withBlocks = (parts) => new Map([...PROGRAMS.map((name) => [name, '1']), ...parts]);
    const now = withBlocks(written);
    for (const { key, link } of examples) {
      assert.ok(link.startsWith(`${base}#`), `${key}: the page's own address: ${link}`);
      const parts = withBlocks(partsOf(link.slice(base.length)));
      // The address as it was, with that key set (where it was not set
      // already): with the questions, their seed too.
      assert.ok(parts.has(key), `${key}: ${link} has ${key}`);
      const changed = [...new Set([...now.keys(), ...parts.keys()])].filter((part) => now.get(part) !== parts.get(part));
      const allowed = key === 'quiz' ? ['quiz', 'seed'] : [key];
      assert.deepEqual(changed.filter((part) => !allowed.includes(part)), [], `${key}: ${link} sets ${key} alone`);
      assert.equal(changed.length > 0, !written.has(key), `${key}: ${link} differs where ${key} was not set`);
      await openPage(link.slice(base.length));
      await driver.waitForState(page, 'rowlay', 'waiting');
      const number = (name) => Number(parts.get(name) ?? 1);
      const expected = {
        blocks: { rowlay: number('rowlay'), collay: number('collay') },
        byte: parts.has('byte') ? Number(parts.get('byte')) : -1,
        quiz: parts.has('quiz'),
        seed: parts.has('seed') ? Number(parts.get('seed')) : null,
        embedded: parts.has('embed'),
        hash: link.slice(base.length),
      };
      const shown = await waitFor(`${key}: the state of ${link}`,
        (state) => JSON.stringify(state) === JSON.stringify(expected), shownState);
      assert.deepEqual(shown, expected, `${key}: ${link}`);
      await page.close();
    }
    page = undefined;
  });

  // What the guide shows of its words: each text by its key, with what
  // fills its placeholders, and whether its box holds it; its names read
  // out; its code and keys (its example links with their `lang` left
  // out, since choosing a language writes it into the address); the
  // title of the frame its code for a course page gives, the one words
  // in that code; and whether the guide is wider than itself.
  function guideTexts() {
    return page.evaluate(() => {
      const dialog = document.querySelector('dialog.teacher-guide');
      const texts = [...dialog.querySelectorAll('[data-guide-text]')].map((element) => {
        const box = element.closest('button, label, th, td, p, li, h2, h3') ?? element;
        return {
          key: element.getAttribute('data-guide-text'),
          values: Object.fromEntries([...element.querySelectorAll(':scope > [data-slot]')]
            .map((slot) => [slot.getAttribute('data-slot'), slot.textContent])),
          text: element.textContent.replace(/\s+/g, ' ').trim(),
          visible: element.getClientRects().length > 0,
          overflows: getComputedStyle(box).display !== 'inline' && box.scrollWidth > box.clientWidth,
          box: box.outerHTML.slice(0, 80),
        };
      });
      const labels = [...dialog.querySelectorAll('.link-keys [aria-label]')]
        .map((element) => ({ key: element.closest('tr').dataset.key, label: element.getAttribute('aria-label') }));
      const withoutLang = (text) => text.replace(/&lang=[\w-]+|lang=[\w-]+&?/, '');
      const code = [...dialog.querySelectorAll('code, kbd, input')].filter((element) => !element.closest('.guide-snippet'))
        .map((element) => withoutLang(element.value ?? element.textContent)).sort();
      const frameTitle = dialog.querySelector('.guide-snippet').textContent.match(/title="([^"]*)"/)[1];
      return { texts, labels, code, frameTitle, wide: dialog.scrollWidth > dialog.clientWidth };
    });
  }

  // The guide all in `tag`'s words, none left in English's, the page's
  // switch named as the page names it, every placeholder filled, nothing
  // wider than its box; its code as it was (`code`, where given).
  async function expectGuideIn(tag, code) {
    const t = guideIn(tag);
    const inEnglish = guideIn('en');
    const pageWords = catalogOf('', tag);
    const shown = await guideTexts();
    assert.ok(shown.texts.length > 40, `${tag}: the guide's texts found`);
    for (const { key, values, text } of shown.texts) {
      assert.equal(text, t(key, values).replace(/\s+/g, ' ').trim(), `${tag} ${key}`);
      assert.doesNotMatch(text, /\{\{/, `${tag} ${key}: every placeholder filled`);
      if (values.checkYourself !== undefined) assert.equal(values.checkYourself, pageWords.checkYourself, `${tag} ${key}`);
    }
    if (tag !== 'en') {
      const english = shown.texts.filter(({ key, values, text, visible }) => visible && text === inEnglish(key, values));
      assert.deepEqual(english.map(({ key }) => key), [], `${tag}: left in English`);
    }
    for (const { key, label } of shown.labels) {
      assert.ok([t('links.field', { key: `\u2068${key}\u2069` }), t('links.copyLabel', { key: `\u2068${key}\u2069` })].includes(label),
                `${tag}: ${label}`);
    }
    const over = shown.texts.filter(({ visible, overflows }) => visible && overflows);
    assert.deepEqual(over.map(({ key, box }) => `${key}: ${box}`), [], `${tag}: cut or overflowing`);
    assert.equal(shown.wide, false, `${tag}: the guide wider than its window`);
    assert.equal(shown.frameTitle, t('use.frameTitle'), `${tag}: the frame's title`);
    if (code) assert.deepEqual(shown.code, code, `${tag}: code, keys and links as they were`);
    return shown.code;
  }

  const SIZES = [[1366, 768], [390, 844]];
  // Opened in one language, and switched to another with the guide open,
  // a seed typed (or what is not a seed, which the seed's note says: the
  // key stays that of the last seed typed) and the focus in its field.
  const LANGUAGES = [
    { opened: 'es', switched: 'ar', typed: '1234', keyFor: '1234', note: null },
    { opened: 'ja', switched: 'es', typed: '12x', keyFor: '12', note: 'key.badSeed' },
    { opened: 'ar', switched: 'ja', typed: '1234', keyFor: '1234', note: null },
  ];
  for (const { opened, switched, typed, keyFor, note } of LANGUAGES) {
    it(`speaks ${opened} when opened in it, and ${switched} once chosen, keeping the ${typed} typed and the focus`, async () => {
      problems = [];
      await openPage(`#quiz&seed=7&lang=${opened}`);
      await page.evaluate(() => globalThis.layouts.language.ready);
      await openGuide();
      const title = (tag) => waitFor(`the guide's title in ${tag}`, (text) => text === guideIn(tag)('title'),
                                     () => page.$eval('#guide-title', (element) => element.textContent));
      await title(opened);
      /** @type {string[] | undefined} */
      let code;
      const expectBothSizes = async (tag) => {
        for (const [width, height] of SIZES) {
          await page.setViewport({ width, height });
          code = await expectGuideIn(tag, code);
          if (pageFile === null && width === SIZES[0][0]) {
            await page.$eval('dialog.teacher-guide', (dialog) => { dialog.scrollTop = 0; });
            await page.screenshot({ path: join(screenshots, `guide-${browserName}-${tag}.png`) });
          }
        }
      };
      await expectBothSizes(opened);

      await page.$eval('.seed-field', (field) => { field.value = ''; });
      await page.type('.seed-field', typed);
      await waitFor(`the key for seed ${keyFor}`, (text) => text.includes(`seed=${keyFor}&`),
                    () => page.$eval('.answer-key-share', (element) => element.textContent));
      const scrolled = await page.$eval('dialog.teacher-guide', (dialog) => dialog.scrollTop);
      assert.ok(scrolled > 0, 'the answer key scrolled to');
      ({ code } = await guideTexts());
      await page.select('.language-menu', switched);
      await page.evaluate(() => globalThis.layouts.language.ready);
      await title(switched);
      await waitFor(`the answer key's words in ${switched}`,
                    (text) => text.startsWith(guideIn(switched)('key.share', { link: '' })),
                    () => page.$eval('.answer-key-share', (element) => element.textContent));
      assert.deepEqual(await page.evaluate(() => ({
        seed: document.querySelector('.seed-field').value,
        note: document.querySelector('.seed-note').getAttribute('data-guide-text'),
        focused: document.activeElement.matches('.seed-field'),
        scrolled: document.querySelector('dialog.teacher-guide').scrollTop > 0,
      })), { seed: typed, note, focused: true, scrolled: true }, 'what was typed, its note, its focus and the place scrolled to kept');
      await expectBothSizes(switched);
      if (pageFile === null && browserName === 'chromium') {
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
        await page.$eval('.answer-key', (section) => section.scrollIntoView());
        await page.screenshot({ path: join(screenshots, `guide-${browserName}-${switched}-key-dark.png`) });
      }
    });
  }

  it('says in the page\'s language that the guide did not load, and again in another chosen', {
    skip: pageFile !== null && 'the one file holds the guide: nothing to fail to load',
  }, async () => {
    problems = [];
    await openPage('#lang=es');
    await page.evaluate(() => globalThis.layouts.language.ready);
    await page.setRequestInterception(true);
    page.on('request', (request) => (request.url().endsWith('/teacher-guide.js') ? request.abort() : request.continue()));
    await page.click('.open-guide');
    const status = () => page.$eval('.guide-status', (element) => element.textContent);
    // The page's sentence, with the browser's own reason after it.
    const failed = (tag) => catalogOf('', tag).guide.failed.replace('{{reason}}', '');
    const reason = (await waitFor('the failure said in es', (text) => text.startsWith(failed('es')), status)).slice(failed('es').length);
    assert.notEqual(reason.trim(), '', 'with its reason');
    await page.select('.language-menu', 'ja');
    await page.evaluate(() => globalThis.layouts.language.ready);
    await waitFor('the failure said in ja', (text) => text === `${failed('ja')}${reason}`, status);
    // The module that did not load, as Chromium reports it.
    problems = problems.filter((problem) => !problem.startsWith('console: Failed to load resource:'));
  });

  it('breaks no WCAG 2.1 A or AA rule that axe-core checks, in either colour scheme', async () => {
    problems = [];
    await openPage('#quiz&seed=7');
    await openGuide();
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
    // Debian's firefox takes the scheme at launch only.
    for (const scheme of browserName === 'chromium' ? ['light', 'dark'] : ['light']) {
      if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const violations = await page.evaluate(async () => {
        const results = await globalThis.axe.run(document.querySelector('dialog.teacher-guide'), {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        });
        return results.violations.map(({ id, nodes }) => `${id}: ${nodes.map(({ target }) => target).join(' ')}`);
      });
      assert.deepEqual(violations, [], `${scheme} scheme`);
    }
  });

  it('prints the answer key alone, on one page, while the guide is open', {
    skip: canPrint !== true && canPrint,
  }, async () => {
    problems = [];
    const folder = mkdtempSync(join(tmpdir(), 'layouts-guide-'));
    try {
      await openPage('#quiz&seed=7');
      await page.waitForSelector('.handout[data-state="ready"]', { timeout: driver.WAIT_LIMIT_MS });
      await openGuide();
      const key = await answerKey();
      for (const format of ['A4', 'Letter']) {
        const pdf = join(folder, `key-${format}.pdf`);
        writeFileSync(pdf, await page.pdf({ format }));
        const pages = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
        assert.equal(pages.length, 1, `${format}: one page`);
        const text = pages[0].replace(/\s+/g, ' ');
        for (const program of PROGRAMS) {
          for (const { question, answer, slip, printed } of key[program].rows) {
            const row = `${question} ${answer} ${slip} ${printed}`;
            assert.ok(text.includes(row), `${format}: ${row}`);
          }
        }
        for (const other of ['Name:', 'What the page shows', 'The keys of a link', 'Print the answer key']) {
          assert.ok(!text.includes(other), `${format}: no "${other}"`);
        }
        if (format === 'A4' && pageFile === null) execFileSync('pdftoppm', ['-png', '-r', '60', pdf, join(screenshots, 'answer-key-a4')]);
      }
      // Closed, the page prints its handout again.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.documentElement.hasAttribute('data-guide'), { timeout: driver.WAIT_LIMIT_MS });
      const closed = join(folder, 'closed.pdf');
      writeFileSync(closed, await page.pdf({ format: 'A4' }));
      assert.match(execFileSync('pdftotext', ['-layout', closed, '-'], { encoding: 'utf8' }), /Name:/);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
