// Code inside a translated sentence (an element's text, a subscript, a
// rule, a program's name): never translated, and never reordered by the
// sentence around it. In a right-to-left language a string keeps it apart
// with Unicode's isolates; elsewhere it stays as it is, for search and
// copying. A sentence built as elements keeps each piece of code in a
// left-to-right <bdi> that a line never breaks inside.
import { make } from './elements.js';
import { t } from './words.js';

/** @typedef {import('./translate.js').Values} Values */

export const rightToLeft = () => t('dir') === 'rtl';

// The direction of the language shown, for a sentence inside a drawing
// that is left to right whatever the language.
/** @returns {'ltr' | 'rtl'} */
export const sentenceDir = () => (rightToLeft() ? 'rtl' : 'ltr');

/** @param {string | number} code */
export const isolate = (code) => (rightToLeft() ? `\u2068${code}\u2069` : String(code));

// What goes between a sentence and the next: a space, but none after a
// full-width stop (Chinese, Japanese), which has its own room.
/** @param {string} sentenceBefore */
export const sentenceGap = (sentenceBefore) => (/[。！？]$/.test(sentenceBefore) ? '' : ' ');

// A message as a string, each of `code`'s values isolated.
/** @param {string} key @param {Record<string, string | number>} code @param {Values} [values] */
export function sentence(key, code, values = {}) {
  return t(key, { ...values, ...Object.fromEntries(Object.entries(code).map(([name, value]) => [name, isolate(value)])) });
}

// A message as nodes for an element: its words as text, each of `code`'s
// values in an unbroken <bdi dir="ltr">.
/** @param {string} key @param {Record<string, string | number>} code @param {Values} [values] @returns {(string | HTMLElement)[]} */
export function sentenceNodes(key, code, values = {}) {
  const marked = Object.fromEntries(Object.keys(code).map((name) => [name, `{{${name}}}`]));
  return t(key, { ...values, ...marked }).split(/\{\{\s*(\w+)\s*\}\}/).map((piece, at) => {
    if (at % 2 === 0) return piece;
    const bdi = make('bdi', 'unbroken', String(code[piece]));
    bdi.dir = 'ltr';
    return bdi;
  }).filter((piece) => piece !== '');
}
