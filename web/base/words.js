// The words the page's scripts write, in the language the page is shown
// in. `t(key, values)` reads the catalog the reader's language chose
// (English until another is chosen, and for any message a catalog lacks);
// `onLanguage(redraw)` has a part write its words again each time the
// reader picks another language. PageLanguage alone changes the language.
import englishMessages from '../l10n/en.json' with { type: 'json' };
import { translator } from './translate.js';

/** @typedef {import('./translate.js').Catalog} Catalog */
/** @typedef {import('./translate.js').Values} Values */
/** @typedef {(key: string, values?: Values) => string} Translate */

/** @type {Catalog} */
export const english = englishMessages;

/** @type {Translate} */
let current = translator('en', english, english);
/** @type {Set<() => void>} */
const redraws = new Set();

/** A message of the language shown. @type {Translate} */
export const t = (key, values) => current(key, values);

// Calls `redraw()` after each change of language. Disposable.
/** @param {() => void} redraw */
export function onLanguage(redraw) {
  redraws.add(redraw);
  return { dispose: () => { redraws.delete(redraw); } };
}

// The language shown from now on; every part writes its words again.
/** @param {Translate} translate */
export function showLanguage(translate) {
  current = translate;
  for (const redraw of [...redraws]) redraw();
}
