// What a learner typed into a question's field, read as a teacher reads it:
// digits of any script count as their values, and subscripts are the
// numbers whatever brackets, commas and spaces stand around them. Pure.
import { t } from '../base/words.js';
import { subscriptsOf } from '../drawing/array-layout.js';
import { isolate } from '../base/code-words.js';

/**
 * An answer read (`ok`): `text` as typed (trimmed), and a byte's `number` or an element's
 * `subscripts`; or not such an answer, and `want` says what is.
 * @typedef {{ ok: boolean, text?: string, number?: number, subscripts?: number[], want?: string }} Reading
 */

const DECIMAL_DIGIT = /\p{Nd}/u;
const isDigit = (codePoint) => DECIMAL_DIGIT.test(String.fromCodePoint(codePoint));

// A decimal digit's value: every script's digits run from 0 to 9 in
// consecutive code points, so it is the digit's place in its run.
function digitValue(codePoint) {
  let start = codePoint;
  while (isDigit(start - 1)) start -= 1;
  return (codePoint - start) % 10;
}

// The text with its compatibility forms folded (full-width １３ and （）
// become 13 and ()) and every decimal digit written as an ASCII one.
/** @param {string} text */
export function plainDigits(text) {
  return [...text.normalize('NFKC')]
    .map((char) => (/[0-9]/.test(char) || !DECIMAL_DIGIT.test(char) ? char : String(digitValue(char.codePointAt(0)))))
    .join('');
}

// Brackets, commas and spaces, the full-width ones folded already; also
// the ideographic comma (、) of a Japanese or Chinese keyboard and the
// Arabic comma (،).
const SURROUNDING = '[\\s()[\\],\u3001\u060c]';
const SUBSCRIPTS = new RegExp(`^${SURROUNDING}*\\d+(?:${SURROUNDING}+\\d+)*${SURROUNDING}*$`);

// Reads `text` as an answer to `question` (see quiz-questions.js):
//   { ok: true, text, number }         a byte, for "Which byte…"
//   { ok: true, text, subscripts }     an element, for "Which element…"
//   { ok: false, want }                not such an answer: `want` says what is,
//                                      in the language shown (answerWanted())
// `text` is kept as typed (trimmed), for the verdict to repeat.
/**
 * @param {import('./quiz-questions.js').Question} question @param {string} typed
 * @returns {Reading}
 */
export function readAnswer(question, typed) {
  const text = typed.trim();
  const plain = plainDigits(text);
  if (question.kind === 'byte') {
    return /^\d+$/.test(plain)
      ? { ok: true, text, number: Number(plain) }
      : { ok: false, want: answerWanted(question) };
  }
  const named = plain.toLowerCase().startsWith(question.array.toLowerCase());
  const rest = named ? plain.slice(question.array.length) : plain;
  return SUBSCRIPTS.test(rest)
    ? { ok: true, text, subscripts: rest.match(/\d+/g).map(Number) }
    : { ok: false, want: answerWanted(question) };
}

// What an answer to `question` is, in the language shown: said when one
// could not be read.
/** @param {import('./quiz-questions.js').Question} question */
export function answerWanted({ kind, sample }) {
  return kind === 'byte'
    ? t('question.wantByte')
    : t('question.wantElement', { sample: isolate(sample), zeros: isolate(subscriptsOf(sample).subscripts.join(',')) });
}
