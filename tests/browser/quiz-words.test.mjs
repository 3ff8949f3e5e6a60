// The words of "Check yourself" in each of the page's languages, under
// node: the questions, hints, verdicts (with the slip, or why an answer
// names no element), what an unreadable answer should be, and the result
// line a learner copies, each in the language shown, none of English's
// words left; the code in them (elements, arrays, programs, rules, what
// was typed) as it is, and in Arabic isolated so that it keeps its order.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, describe, it } from 'node:test';
import { translator } from '../../web/base/translate.js';
import { english, showLanguage } from '../../web/base/words.js';
import { resultLine } from '../../web/lesson/check-yourself.js';
import { answerWanted, readAnswer } from '../../web/lesson/quiz-answers.js';
import { judge, questionHint, questionLabel, verdictText } from '../../web/lesson/quiz-questions.js';
import { SERVED } from '../../web/page/language-choice.js';

const catalogOf = (tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${tag}.json`, import.meta.url), 'utf8'));

// rowlay's a2, 2 × 12 row-major; collay's, 12 × 2 column-major.
const rowlay = Array.from({ length: 24 }, (_, value) => ({
  array: 'a2', element: `a2[${Math.floor(value / 12)}][${value % 12}]`, value }));
const collay = Array.from({ length: 24 }, (_, value) => ({
  array: 'a2', element: `a2(${value % 12}, ${Math.floor(value / 12)})`, value }));
const byteAsked = (lines, element) => ({ kind: 'byte', array: 'a2', number: 2, element,
  value: lines.find((line) => line.element === element).value, sample: lines[0].element });
const elementAsked = (lines, value) => ({ kind: 'element', array: 'a2', number: 2, value,
  element: lines.find((line) => line.value === value).element, sample: lines[0].element });

// Each text as a function of the language shown, with the code it must
// carry: filled in (`code`), or the message's own (`kept`).
const verdict = (question, typed, lines) => () => verdictText(question, judge(question, typed === null ? null
  : readAnswer(question, typed), lines), { program: lines === rowlay ? 'rowlay' : 'collay', answered: typed });
const TEXTS = [
  { name: 'a byte asked', words: () => questionLabel(byteAsked(collay, 'a2(5, 1)')), code: ['a2(5, 1)'] },
  { name: 'an element asked', words: () => questionLabel(elementAsked(rowlay, 13)), code: ['a2', '13'] },
  { name: 'the hint for an element', words: () => questionHint(elementAsked(collay, 13)), code: ['a2(0, 0)', '0,0'] },
  { name: 'a byte wanted', words: () => answerWanted(byteAsked(rowlay, 'a2[1][0]')), code: [] },
  { name: 'an element wanted', words: () => answerWanted(elementAsked(rowlay, 3)), code: ['a2[0][0]', '0,0'] },
  { name: 'a byte\'s slip', words: verdict(byteAsked(collay, 'a2(5, 1)'), '11', collay),
    code: ['11', 'collay', 'a2(5, 1): 17', '5 + 12·1 = 17', '12 × 2', '2·5 + 1 = 11'] },
  { name: 'an element\'s slip', words: verdict(elementAsked(rowlay, 13), '[1][6]', rowlay),
    code: ['[1][6]', 'rowlay', 'a2[1][1]: 13', '12·1 + 1 = 13', '2 × 12', 'a2[1][6]', '1 + 2·6 = 13'] },
  { name: 'too many subscripts', words: verdict(elementAsked(rowlay, 13), '1,1,1', rowlay), code: ['1,1,1', 'a2'] },
  { name: 'past an extent', words: verdict(elementAsked(rowlay, 13), '[2][0]', rowlay), code: ['[2][0]', 'a2[2][0]', 'a2'] },
  { name: 'a skip', words: verdict(byteAsked(rowlay, 'a2[1][0]'), null, rowlay), code: ['rowlay', 'a2[1][0]: 12'] },
  { name: 'the result line', words: () => resultLine({ seed: 4711, right: 3, asked: 4, date: new Date(2026, 11, 3) }),
    code: ['4711', '2026-12-03'], kept: ['rowlay', 'collay'] },
];

const ISOLATES = /[\u2068\u2069]/g;
// The words of a text, its code taken out: what must be translated.
const wordsOf = (text, code) => code.reduce((rest, piece) => rest.replaceAll(piece, ' '), text.replace(ISOLATES, ''))
  .toLowerCase().match(/\p{L}{3,}/gu) ?? [];
// Words a translation may share with English.
const SHARED = new Set(['byte', 'array', 'rowlay', 'collay']);

describe('the words of "Check yourself" in each language', () => {
  after(() => showLanguage(translator('en', english, english)));
  for (const tag of SERVED) {
    it(`${tag}: translated, with its code kept${tag === 'ar' ? ' and isolated' : ''}`, () => {
      showLanguage(translator('en', english, english));
      const inEnglish = TEXTS.map(({ words }) => words());
      showLanguage(translator(tag, catalogOf(tag), english));
      for (const [at, { name, words, code, kept = [] }] of TEXTS.entries()) {
        const text = words();
        for (const piece of kept) assert.ok(text.includes(piece), `${tag} ${name}: ${piece} in ${JSON.stringify(text)}`);
        for (const piece of code) {
          assert.ok(text.includes(tag === 'ar' ? `\u2068${piece}` : piece) || text.includes(`${piece}\u2069`),
                    `${tag} ${name}: ${piece} in ${JSON.stringify(text)}`);
        }
        if (tag !== 'ar') assert.doesNotMatch(text, ISOLATES, `${tag} ${name}: no isolates`);
        if (tag === 'en') continue;
        const english = new Set(wordsOf(inEnglish[at], [...code, ...kept]));
        const left = wordsOf(text, [...code, ...kept]).filter((word) => english.has(word) && !SHARED.has(word));
        assert.deepEqual(left, [], `${tag} ${name}: English left in ${JSON.stringify(text)}`);
      }
    });
  }
});
