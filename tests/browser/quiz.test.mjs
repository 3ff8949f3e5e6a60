// "Check yourself": a question in each pane before blocks 2 and 3, answered
// or skipped with the keyboard alone, judged by the line the program then
// prints, with the row-versus-column slip named; seeds that give the same
// questions; the switch and the address; the page's state link alongside;
// with the modules exchanged, each pane asks and judges in its own
// output's notation; nothing moves while the questions appear.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>]
//   [LAYOUTS_SCREENSHOTS=<folder>] node --test quiz.test.mjs
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { afterEach, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';
import { expectedBlock } from './expected-listings.mjs';
import { ORDERS, byteAt, stepsAlong } from './storage-orders.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageFile, pageSuite, screenshots, served, serveExchangedSite } from './page-suite.mjs';

const OTHER = { rowlay: 'collay', collay: 'rowlay' };

let suite;
let page;
let problems;

// The listing lines of a program's block, from the test suite's own
// listings: [{ element, value, subscripts }].
function listing(program, number) {
  return expectedBlock(program, number).split('\n').filter(Boolean).map((line) => {
    const [element, value] = line.split(': ');
    return { element, value: Number(value), subscripts: element.slice(2).match(/\d+/g).join() };
  });
}

// What a question asks, read from its words: { kind, element } or { kind, value }.
function asked(label) {
  const numbered = /^Question ([12]) of 2: (.*)$/.exec(label);
  assert.ok(numbered, `a numbered question: ${label}`);
  label = numbered[2];
  const byte = /^Which byte does (.+) hold\?$/.exec(label);
  if (byte) return { kind: 'byte', element: byte[1] };
  const element = /^Which element of (a\d) holds byte (\d+)\?$/.exec(label);
  assert.ok(element, `a question: ${label}`);
  return { kind: 'element', array: element[1], value: Number(element[2]) };
}

// The line of the element a question is about, in `program`'s listing of
// block `number` (the program that runs in the pane, which the page does
// not know).
function lineAsked(question, program, number) {
  const lines = listing(program, number);
  const line = question.kind === 'byte'
    ? lines.find(({ element }) => element === question.element)
    : lines.find(({ value }) => value === question.value);
  assert.ok(line, `${program}'s block ${number} answers ${JSON.stringify(question)}`);
  return line;
}

// The row-versus-column slip on the array that `program` prints in block
// `number`: the other storage order applied to its own extents. Asked for
// an element's byte, the byte that order gives its subscripts; asked for a
// byte's element, the element that order puts it in.
function slipFor(question, program, number) {
  const lines = listing(program, number).map((line) => ({ ...line, at: line.subscripts.split(',').map(Number) }));
  const extents = lines[0].at.map((_, place) => Math.max(...lines.map(({ at }) => at[place])) + 1);
  const steps = stepsAlong(extents, ORDERS[program === 'rowlay' ? 'column' : 'row'](extents.length));
  const byteOf = (at) => byteAt(steps, at);
  const line = lineAsked(question, program, number);
  if (question.kind === 'byte') return { answer: String(byteOf(line.subscripts.split(',').map(Number))), line };
  const slip = lines.find(({ at }) => byteOf(at) === line.value);
  return { answer: slip.element, line };
}

// An answer of each kind: right (typed with spaces, the array's name left
// out where an element is asked), the row-versus-column slip, or plainly
// wrong (past the array's extents, where an element is asked).
function answerFor(kind, question, program, number) {
  const line = lineAsked(question, program, number);
  if (kind === 'right') {
    return question.kind === 'byte' ? ` ${line.value} ` : line.element.slice(2).replace(/[\],]/g, '$& ');
  }
  if (kind === 'slip') {
    const { answer } = slipFor(question, program, number);
    assert.notEqual(answer.trim(), question.kind === 'byte' ? String(line.value) : line.element,
                    `a slip to make for ${JSON.stringify(question)}`);
    return answer;
  }
  return question.kind === 'byte' ? '99' : '9,9,9';
}

function pageAddress(origin = suite.server?.origin) {
  return pageFile === null ? `${origin}/index.html` : pathToFileURL(pageFile).href;
}

async function openPage(fragment, origin, { viewport, clipboard } = {}) {
  page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  if (viewport) await page.setViewport(viewport);
  // A clipboard that keeps what it is given, where the test reads it.
  if (clipboard) {
    await driver.keepClipboard(page);
  }
  await page.goto(`${pageAddress(origin)}${fragment}`);
  await page.waitForFunction(() => globalThis.layouts?.address !== undefined, { timeout: driver.WAIT_LIMIT_MS });
  await page.evaluate(() => globalThis.layouts.address.restored);
}

// The pane's form as it stands.
function form(program) {
  return page.$eval(`#${program} form.quiz`, (element) => {
    const question = element.querySelector('.quiz-question');
    const input = element.querySelector('input');
    return {
      shown: !element.hidden && element.offsetHeight > 0,
      asking: getComputedStyle(question).visibility === 'visible' && !input.disabled,
      label: element.querySelector('label').textContent,
      named: input.labels[0]?.textContent,
      hint: element.querySelector('.quiz-hint').textContent,
      focused: document.activeElement === input,
      verdict: element.querySelector('[role=status]').textContent,
      score: element.querySelector('.quiz-score').textContent,
      height: element.offsetHeight,
    };
  });
}

async function waitFor(what, test, read) {
  const now = await driver.pollUntil(read, test);
  if (!test(now)) assert.fail(`${what}: ${JSON.stringify(now)}`);
  return now;
}

// Waits for the pane's question, then gives it.
async function questionIn(program) {
  const now = await waitFor(`${program}'s question`, (state) => state.asking, () => form(program));
  assert.equal(now.named, now.label, 'the input is labelled with the question');
  return now;
}

// Answers the pane's question with the keyboard alone: the answer typed
// into the input, which has the focus, and Enter; or Tab to "Skip" and
// Enter. `kind`: right, slip, wrong or skip.
async function answer(program, kind, number, runs = program) {
  const now = await questionIn(program);
  if (!now.focused) await page.focus(`#${program} form.quiz input`);
  let typed = null;
  if (kind === 'skip') {
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Skip');
  } else {
    typed = answerFor(kind, asked(now.label), runs, number);
    await page.keyboard.type(typed);
  }
  await page.keyboard.press('Enter');
  return { ...now, typed };
}

// The verdict once the block asked about has printed, with the score it
// leaves.
async function verdictIn(program, score) {
  const now = await waitFor(`${program}'s score`, (state) => state.score === score, () => form(program));
  return now.verdict;
}

// The terms of a filled-in rule ('12·1 + 4·0 + 1') added up.
const sumOf = (terms) => terms.split(' + ').reduce((total, term) => total + term.split('·').reduce((p, n) => p * Number(n), 1), 0);

// The verdict's words for a question about block `number` answered so.
function expectVerdict(verdict, { kind, label, program, runs = program, number, typed }) {
  const question = asked(label);
  const line = lineAsked(question, runs, number);
  const head = { right: 'Right.', slip: 'Not right.', wrong: 'Not right.', skip: 'Skipped.' }[kind];
  const answered = kind === 'skip' ? '' : ` You answered ${typed.trim()}.`;
  assert.ok(verdict.startsWith(`${head}${answered} `), `${verdict} begins ${head}${answered}`);
  const printed = ` ${program} printed ${line.element}: ${line.value}, and `;
  assert.ok(verdict.includes(printed), `${verdict} says ${printed}`);
  // The rule filled in: its terms add up to the byte.
  const [, terms, result] = /printed [^:]+: \d+, and (.+?) = (\d+)\.(?: |$)/.exec(verdict);
  assert.deepEqual([sumOf(terms), Number(result)], [line.value, line.value], `the rule in ${verdict}`);
  const slip = / (\S+(?:, \S+)*) is where a (row|column)-major ([\d × ]+) array keeps (.+): (.+) = (\d+) — the row-versus-column slip\.$/.exec(verdict);
  assert.equal(slip !== null, kind === 'slip', `the slip named or not: ${verdict}`);
  if (slip) {
    // The slip is the wrong answer, with the other order's rule for it.
    const { answer } = slipFor(question, runs, number);
    assert.equal(slip[2], runs === 'rowlay' ? 'column' : 'row', `the other order in ${verdict}`);
    if (question.kind === 'byte') {
      assert.deepEqual([slip[1], slip[4], slip[6]], [answer, line.element, answer], `the slip in ${verdict}`);
    } else {
      assert.deepEqual([slip[1], slip[4], slip[6]], [answer, `byte ${line.value}`, String(line.value)], `the slip in ${verdict}`);
    }
    assert.equal(sumOf(slip[5]), Number(slip[6]), `the slip's rule in ${verdict}`);
  }
  return line;
}

// The words of a text that must be translated: code (what has a digit, a
// bracket or a parenthesis), the programs' names and the terms a language
// may share with English taken out.
const wordsOf = (text) => text.replace(/\S*[\d[\]()]\S*/g, ' ').toLowerCase().match(/\p{L}{3,}/gu)
  ?.filter((word) => !['rowlay', 'collay', 'byte', 'array'].includes(word)) ?? [];

// Each piece of code isolated in the quiz's texts (Arabic's), and whether
// its characters stand left to right on screen as it is written.
function isolatedCode() {
  return page.$$eval('form.quiz label, form.quiz .quiz-hint, form.quiz .quiz-verdict', (elements) => elements.flatMap((element) => {
    const node = element.firstChild;
    if (node === null) return [];
    return [...node.textContent.matchAll(/\u2068([^\u2069]*)\u2069/g)].map((found) => {
      const xs = [];
      for (let at = found.index + 1; at < found.index + 1 + found[1].length; at++) {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        const box = range.getClientRects()[0];
        // A piece wrapped onto the next line starts again at the left.
        if (box && box.width > 0 && found[1][at - found.index - 1] !== ' ') xs.push({ x: box.x, y: box.y });
      }
      return { code: found[1], leftToRight: xs.every((at, index) => index === 0 || at.y > xs[index - 1].y + 1 || at.x > xs[index - 1].x) };
    });
  }));
}

async function markedCell(program) {
  return page.$$eval(`#${program} .array [aria-current="true"]`, (cells) => cells.map((cell) => cell.dataset.element));
}

async function hash() {
  return page.evaluate(() => location.hash);
}

// One pane through both pauses, answered as `kinds` say; its verdicts and
// the score they leave checked, the element asked marked in its grid, the
// terminal given the focus back after the last.
async function answerBoth(program, kinds, runs = program) {
  const tally = { right: 0, answered: 0, skipped: 0 };
  const labels = [];
  for (const [index, kind] of kinds.entries()) {
    const number = index + 2;
    const { label, typed } = await answer(program, kind, number, runs);
    labels.push(label);
    if (kind === 'skip') tally.skipped += 1;
    else tally.answered += 1;
    if (kind === 'right') tally.right += 1;
    const score = [tally.answered && `${tally.right} of ${tally.answered} right`, tally.skipped && `${tally.skipped} skipped`]
      .filter(Boolean).join(', ');
    const verdict = await verdictIn(program, score);
    const line = expectVerdict(verdict, { kind, label, program, runs, number, typed });
    const marked = await waitFor('the element marked', (cells) => cells[0] === line.element, () => markedCell(program));
    assert.deepEqual(marked, [line.element]);
  }
  await driver.waitForState(page, program, 'waiting');
  const after = await form(program);
  assert.equal(after.asking, false, 'no question after block 3');
  assert.equal(await page.evaluate((name) => document.activeElement === document.querySelector(
    `#${name} .xterm-helper-textarea`), program), true, 'the terminal has the focus back');
  return labels;
}

describe(`"Check yourself" (${served}) in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no page error and no console error');
  });

  it('asks before blocks 2 and 3, and judges right, wrong and skipped answers by the printed line', async () => {
    problems = [];
    // Seed 225 asks each pane for a byte and for an element, each with a
    // slip to make.
    await openPage('#quiz&seed=225', undefined, { clipboard: true });
    // The first pane's question takes the focus as the page opens.
    assert.equal((await questionIn('rowlay')).focused, true, 'rowlay\'s question has the focus');
    assert.equal((await questionIn('collay')).focused, false, 'one question takes the focus');
    // Each kind of answer at each pause, over two runs; the first leaves a
    // right and a wrong verdict to be seen.
    const first = { rowlay: ['wrong', 'right'], collay: ['skip', 'slip'] };
    const again = { rowlay: ['slip', 'skip'], collay: ['right', 'wrong'] };
    const labels = {};
    for (const program of PROGRAMS) labels[program] = await answerBoth(program, first[program]);
    // The total over both panes, and the result a learner hands in.
    const result = await page.$eval('.quiz-total', (total) => total.textContent);
    assert.match(result, /^rowlay and collay · seed 225 · 1 of 4 right · \d{4}-\d{2}-\d{2}$/);
    await page.click('.copy-result');
    // The pointer away from the grids, which it would mark as it passed.
    await page.mouse.move(0, 0);
    assert.deepEqual(await driver.pollUntil(() => page.evaluate(() => globalThis.copied), (now) => now.length > 0), [result]);
    if (pageFile === null) {
      // As a learner sees them on a laptop, and on a phone.
      for (const [width, height, fullPage] of [[1366, 768, false], [412, 915, true]]) {
        await page.setViewport({ width, height });
        await page.evaluate(() => document.querySelector('#collay form.quiz').scrollIntoView({ block: 'nearest' }));
        for (const scheme of browserName === 'chromium' ? ['light', 'dark'] : ['light']) {
          if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
          await page.screenshot({ path: join(screenshots, `quiz-${browserName}-${width}-${scheme}.png`), fullPage });
        }
      }
      if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
      await page.setViewport({ width: 800, height: 600 });
    }
    // "Run again" starts a new count, with the same questions.
    for (const program of PROGRAMS) {
      await page.focus(`#${program} .restart`);
      await page.keyboard.press('Enter');
      assert.equal((await questionIn(program)).score, '', `${program}: a new count`);
      assert.deepEqual(await answerBoth(program, again[program]), labels[program], `${program}: the same questions`);
    }
  });

  it('gives the same questions for the same seed, picks one where there is none, and another on asking', async () => {
    problems = [];
    const questions = async () => Promise.all(PROGRAMS.map(async (program) => (await questionIn(program)).label));
    await openPage('#quiz&seed=1234');
    const seeded = await questions();
    await page.close();
    await openPage('#quiz&seed=1234');
    assert.deepEqual(await questions(), seeded, 'the same seed, the same questions');
    // Each pane, each block, its own question: over a few seeds, they differ.
    const seen = new Set();
    await page.close();
    await openPage('#quiz');
    const picked = await hash();
    assert.match(picked, /^#quiz&seed=\d+$/, 'a seed picked and written');
    for (let round = 0; round < 4; round++) {
      seen.add((await questions()).join('|'));
      const before = await hash();
      await page.click('.new-questions');
      await waitFor('a new seed', (now) => now !== before, hash);
    }
    assert.ok(seen.size > 1, 'new questions');
    assert.match(await hash(), /^#quiz&seed=\d+$/);
  });

  it('is off until switched on, and keeps its keys in the address beside the page\'s state', async () => {
    problems = [];
    await openPage('#collay=2&from=course');
    assert.equal((await form('rowlay')).shown, false, 'no form while off');
    assert.equal(await page.$eval('.new-questions', (button) => getComputedStyle(button).visibility), 'hidden');
    await page.click('.quiz-switch');
    const question = await questionIn('collay');
    assert.equal(question.shown, true);
    assert.match(await hash(), /^#rowlay=1&collay=2&quiz&seed=\d+&from=course$/);
    // Switching off keeps the seed, for the same questions next time.
    await page.click('.quiz-switch');
    assert.match(await hash(), /^#rowlay=1&collay=2&seed=\d+&from=course$/);
    assert.equal((await form('collay')).shown, false);
    await page.close();

    // A state link with the questions: the page is brought to its blocks
    // first, then each pane asks about its next block.
    const link = '#rowlay=2&collay=1&byte=13&quiz&seed=7';
    await openPage(link);
    const rowlay = asked((await questionIn('rowlay')).label);
    const collay = asked((await questionIn('collay')).label);
    assert.ok(lineAsked(rowlay, 'rowlay', 3) && lineAsked(collay, 'collay', 2), 'questions about the next blocks');
    assert.equal(await hash(), link, 'the address as it was');
    assert.deepEqual(await markedCell('rowlay'), ['a2[1][1]'], 'byte 13 marked');
    await page.focus('#rowlay form.quiz input');
    await page.keyboard.type(answerFor('right', rowlay, 'rowlay', 3));
    await page.keyboard.press('Enter');
    const line = lineAsked(rowlay, 'rowlay', 3);
    await waitFor('the address', (now) => now === `#rowlay=3&collay=1&byte=${line.value}&quiz&seed=7`, hash);
  });

  it('holds together through a teacher\'s script, keyboard only: answers, a typed link, a pinned byte, its copied link', async () => {
    problems = [];
    const laptop = { width: 1366, height: 768 };
    await openPage('#quiz&seed=7', undefined, { viewport: laptop, clipboard: true });
    // The page opens at its top, the first question with the focus.
    const rowlay = await questionIn('rowlay');
    assert.equal(rowlay.focused, true);
    assert.equal(await page.evaluate(() => scrollY), 0, 'opened at the top');
    assert.equal(rowlay.label, 'Question 1 of 2: Which element of a2 holds byte 6?');
    // Keys typed in the terminal while a question waits go to its field:
    // nothing reaches the program, no question is passed over.
    await driver.type(page, 'rowlay', ['a', 'b', 'Enter']);
    const unread = await form('rowlay');
    assert.deepEqual([unread.asking, unread.focused, unread.hint],
      [true, true, 'Type the element\'s subscripts, such as a2[0][0] or 0,0.'], 'an answer it cannot read');
    assert.equal(await page.$eval('#rowlay .status', (status) => status.textContent), 'type the answer below, or Skip');
    assert.equal(await driver.state(page, 'rowlay'), 'waiting');
    // Right in the other notation; then collay's slip.
    await page.evaluate(() => { document.querySelector('#rowlay form.quiz input').value = ''; });
    await page.keyboard.type('(0, 6)');
    await page.keyboard.press('Enter');
    const right = await verdictIn('rowlay', '1 of 1 right');
    assert.equal(right, 'Right. You answered (0, 6). rowlay printed a2[0][6]: 6, and 12·0 + 6 = 6.');
    await page.focus('#collay form.quiz input');
    await page.keyboard.type('11');
    await page.keyboard.press('Enter');
    assert.equal(await verdictIn('collay', '0 of 1 right'), 'Not right. You answered 11. collay printed a2(5, 1): 17, ' +
      'and 5 + 12·1 = 17. 11 is where a row-major 12 × 2 array keeps a2(5, 1): 2·5 + 1 = 11 — the row-versus-column slip.');
    await waitFor('the address', (now) => now === '#rowlay=2&collay=2&byte=17&quiz&seed=7', hash);
    // A link typed into the address bar: rowlay goes on to block 3 through
    // a pause the link ends, collay runs again to block 1. No skip is
    // recorded, no byte added, and the questions wait where they stand.
    await page.evaluate(() => new Promise((heard) => {
      addEventListener('hashchange', () => setTimeout(heard), { once: true });
      location.hash = '#rowlay=3&quiz&seed=7';
    }));
    await page.evaluate(() => globalThis.layouts.address.restored);
    await driver.waitForState(page, 'rowlay', 'waiting');
    assert.equal((await form('rowlay')).score, '1 of 1 right', 'no skip recorded');
    assert.equal((await form('rowlay')).verdict, right, 'the verdict as it was');
    assert.equal(await hash(), '#rowlay=3&quiz&seed=7', 'the link as typed');
    assert.equal((await questionIn('collay')).label, 'Question 1 of 2: Which byte does a2(5, 1) hold?');
    // Byte 13 pinned by keyboard in the strip; Tab on to "Copy link" keeps it.
    await page.focus('#bytes [tabindex="0"]');
    await page.keyboard.press('Home');
    for (let step = 0; step < 13; step++) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await waitFor('the pinned byte in the address', (now) => now === '#rowlay=3&collay=1&byte=13&quiz&seed=7', hash);
    for (let tabs = 0; tabs < 12 && !(await page.evaluate(() => document.activeElement.matches('.copy-link'))); tabs++) {
      await page.keyboard.press('Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.matches('.copy-link')), true, 'Tab reaches "Copy link"');
    const live = await page.$eval('.marked-rules', (region) => region.textContent);
    assert.equal(live, 'a3[1][0][1]: 12·1 + 4·0 + 1 = 13; a1(13): 13 = 13', 'the rules of the pinned byte as drawn');
    await page.keyboard.press('Enter');
    const [link] = await driver.pollUntil(() => page.evaluate(() => globalThis.copied), (copied) => copied.length > 0);
    assert.equal(link, `${pageAddress()}#rowlay=3&collay=1&byte=13&quiz&seed=7`);
    assert.deepEqual(problems, [], 'no error in the first tab');
    await page.close();
    // The link, opened in a fresh tab, gives the same screen.
    await openPage('#rowlay=3&collay=1&byte=13&quiz&seed=7', undefined, { viewport: laptop });
    await driver.waitForState(page, 'rowlay', 'waiting');
    assert.equal((await questionIn('collay')).label, 'Question 1 of 2: Which byte does a2(5, 1) hold?');
    assert.deepEqual(await markedCell('rowlay'), ['a3[1][0][1]']);
    assert.equal(await page.$eval('.marked-rules', (region) => region.textContent), live);
    assert.equal((await form('rowlay')).score, '', 'nothing counted in a fresh tab');
    assert.equal(await hash(), '#rowlay=3&collay=1&byte=13&quiz&seed=7');
    if (pageFile === null) await page.screenshot({ path: join(screenshots, `quiz-${browserName}-teacher.png`) });
  });

  // Its button beside "Check yourself", and, embedded (where the heading
  // is hidden), beside the strip's title.
  for (const { way, keys, button } of [
    { way: 'in the page', keys: '', button: '.title-row .start-over' },
    { way: 'embedded', keys: '&embed', button: '.strip .start-over' },
  ]) {
    it(`starts over ${way}: both programs at block 1, no byte pinned, a new count and the same questions`, async () => {
      problems = [];
      await openPage(`#quiz&seed=7${keys}`);
      const first = await questionIn('rowlay');
      await page.focus('#rowlay form.quiz input');
      await page.keyboard.type('0,6');
      await page.keyboard.press('Enter');
      await verdictIn('rowlay', '1 of 1 right');
      assert.equal(await page.$eval('.quiz-total', (total) => total.textContent), 'So far: 1 of 1 right.');
      await waitFor('the address', (now) => now === `#rowlay=2&collay=1&byte=6&quiz&seed=7${keys}`, hash);
      assert.equal(await page.$$eval('.start-over', (buttons) => buttons.filter((shown) => shown.offsetHeight > 0).length), 1,
                   'one "Start over" to be seen');
      await page.click(button);
      await waitFor('the address', (now) => now === `#rowlay=1&collay=1&quiz&seed=7${keys}`, hash);
      const again = await questionIn('rowlay');
      assert.deepEqual([again.label, again.score, again.verdict], [first.label, '', ''], 'asked afresh');
      assert.equal(await page.$eval('.quiz-total', (total) => total.textContent), '', 'a new count');
      assert.deepEqual(await markedCell('rowlay'), [], 'no byte pinned');
      for (const program of PROGRAMS) assert.equal(await driver.state(page, program), 'waiting');
    });
  }

  // Opened in a language, the question, the hint, what an unreadable
  // answer should be, the verdict, the score, the running total and the
  // link's status are in it, the code as printed (in Arabic isolated, left
  // to right); switched to English and back with the menu, each is written
  // again, the question and the answer typed kept: English's words are the
  // ones the English checks above read, and none of them is left in the
  // other language's.
  for (const tag of ['es', 'ar', 'ja']) {
    it(`speaks ${tag}, and writes its words again in the language picked, the question and the answer kept`, async () => {
      problems = [];
      await openPage(`#quiz&seed=225&lang=${tag}`, undefined, { clipboard: true });
      await page.evaluate(() => globalThis.layouts.language.ready);
      // A language picked is shown once the page's own tag is its.
      const pick = async (language) => {
        await page.select('.language-menu', language);
        await page.waitForFunction((shown) => document.documentElement.lang === shown, { timeout: driver.WAIT_LIMIT_MS }, language);
        return form('rowlay');
      };
      const typedNow = () => page.$eval('#rowlay form.quiz input', (input) => input.value);
      const asking = await questionIn('rowlay');
      await page.focus('#rowlay form.quiz input');
      await page.keyboard.type('x');
      await page.keyboard.press('Enter');
      const unread = await waitFor('what an answer is', (now) => now.hint !== asking.hint, () => form('rowlay'));
      const inEnglish = await pick('en');
      const question = asked(inEnglish.label);
      assert.match(inEnglish.hint, /^Type the (byte|element's subscripts) as|such as/, 'what an answer is, in English');
      assert.equal(await typedNow(), 'x', 'the answer typed is kept');
      const back = await pick(tag);
      assert.deepEqual([back.label, back.hint, await typedNow()], [unread.label, unread.hint, 'x'], 'written again alike');
      // A slip, judged in the language shown; the link copied.
      const typed = answerFor('slip', question, 'rowlay', 2);
      await page.$eval('#rowlay form.quiz input', (input) => { input.value = ''; });
      await page.focus('#rowlay form.quiz input');
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      const judged = await waitFor('the verdict', (now) => now.score !== '', () => form('rowlay'));
      const { line } = slipFor(question, 'rowlay', 2);
      assert.ok(judged.verdict.includes(`${line.element}: ${line.value}`), `the printed line in ${judged.verdict}`);
      await page.click('.copy-link');
      const shared = () => page.$eval('.copy-status', (status) => status.textContent);
      const told = await driver.pollUntil(shared, (text) => text !== '');
      const total = await page.$eval('.quiz-total', (element) => element.textContent);
      if (tag === 'ar') {
        const code = await isolatedCode();
        assert.ok(code.some(({ code: piece }) => piece === `${line.element}: ${line.value}`), JSON.stringify(code));
        assert.deepEqual(code.filter(({ leftToRight }) => !leftToRight), [], 'code kept left to right');
      }
      const english = await pick('en');
      expectVerdict(english.verdict, { kind: 'slip', label: inEnglish.label, program: 'rowlay', number: 2, typed });
      // The language is in the address: the link copied is not the page's now.
      assert.deepEqual([english.score, await page.$eval('.quiz-total', (element) => element.textContent), await shared()],
                       ['0 of 1 right', 'So far: 0 of 1 right.', '']);
      await page.click('.copy-link');
      assert.equal(await driver.pollUntil(shared, (text) => text !== ''), 'Link copied.');
      const pairs = [[unread.label, inEnglish.label], [unread.hint, inEnglish.hint], [judged.verdict, english.verdict],
                     [judged.score, english.score], [total, 'So far: 0 of 1 right.'], [told, 'Link copied.']];
      for (const [shown, englishText] of pairs) {
        const left = wordsOf(shown).filter((word) => wordsOf(englishText).includes(word));
        assert.deepEqual(left, [], `${tag}: no English in ${JSON.stringify(shown)}`);
      }
      const again = await pick(tag);
      assert.deepEqual([again.verdict, again.score], [judged.verdict, judged.score], 'written again alike');
    });
  }

  it('says how to be asked once switched on past the questions', async () => {
    problems = [];
    await openPage('#rowlay=3&collay=3');
    await page.click('.quiz-switch');
    for (const program of PROGRAMS) {
      const now = await waitFor(`${program}'s note`, (state) => state.verdict !== '', () => form(program));
      assert.deepEqual([now.asking, now.verdict], [false, 'Press "Run again" to be asked the questions from the start.']);
    }
  });

  it('asks and judges in each pane\'s own output\'s notation with the modules exchanged', {
    skip: pageFile !== null && 'the served site\'s own case',
  }, async () => {
    problems = [];
    const other = await serveExchangedSite();
    try {
      // Seeds that ask each kind of question in each pane, each with a slip
      // to make.
      for (const seed of [225, 2]) {
        await openPage(`#quiz&seed=${seed}`, other.origin);
        for (const program of PROGRAMS) {
          const runs = OTHER[program];
          const { label, hint } = await questionIn(program);
          const elements = `${label} ${hint}`.match(/a\d[[(][^?;]*?[\])](?=[ ?;])/g) ?? [];
          const notation = runs === 'collay' ? /^a\d\(\d+(, \d+)*\)$/ : /^a\d(\[\d+\])+$/;
          for (const element of elements) assert.match(element, notation, `${program}'s question in ${runs}'s notation`);
          await answerBoth(program, ['right', 'slip'], runs);
        }
        await page.close();
      }
      page = undefined;
    } finally {
      await other.close();
    }
  });

  it('moves nothing on screen while the page opens with its questions, and keeps their room', async (context) => {
    problems = [];
    if (browserName !== 'chromium') {
      context.skip(`${browserName} reports no layout shifts`);
      return;
    }
    for (const width of [1280, 412]) {
      page = await driver.newPage(suite.browser.browser);
      await page.setViewport({ width, height: 900 });
      await driver.recordLayoutShifts(page);
      await page.goto(`${pageAddress()}#quiz&seed=7`);
      await page.waitForFunction(() => globalThis.layouts?.address !== undefined, { timeout: driver.WAIT_LIMIT_MS });
      await questionIn('collay');
      assert.deepEqual(await driver.layoutShifts(page), [], `${width} px wide`);
      // The question's room as high with no question as with one: at the
      // last pause, where none is asked.
      const room = () => page.$eval('#collay .quiz-question', (element) => element.offsetHeight);
      const asking = await room();
      for (const number of [2, 3]) {
        // Scrolled to, as a learner would, clear of the strip at the foot.
        await page.$eval('#collay form.quiz .skip', (skip) => skip.scrollIntoView({ block: 'center' }));
        await page.click('#collay form.quiz .skip');
        await waitFor(`block ${number} judged`, (now) => now.score === `${number - 1} skipped`, () => form('collay'));
      }
      assert.equal((await form('collay')).asking, false);
      assert.equal(await room(), asking, 'the room kept');
      await page.close();
    }
    page = undefined;
  });
});
