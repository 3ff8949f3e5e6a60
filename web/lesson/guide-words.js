// The guide's own words, in a catalog of their own (l10n/guide/<tag>.json)
// beside the page's: long prose that a visitor who never opens the guide
// should not load. English's is in the guide's script; another language's
// comes from the one file's `<script type="application/json"
// id="l10n-guide:<tag>">`, else from the site. A catalog that does not load
// leaves the guide in English.
import guideEnglish from '../l10n/guide/en.json' with { type: 'json' };
import { translator } from '../base/translate.js';

/** @typedef {import('../base/translate.js').Catalog} Catalog */
/** @typedef {(key: string, values?: import('../base/translate.js').Values) => string} Translate */

/** @type {Catalog} */
export const english = guideEnglish;

/** @param {Document} document @param {string} tag @returns {Promise<Catalog>} */
async function loadGuideCatalog(document, tag) {
  if (tag === 'en') return english;
  const inline = document.getElementById(`l10n-guide:${tag}`);
  if (inline) return JSON.parse(inline.textContent);
  const response = await fetch(`l10n/guide/${tag}.json`);
  if (!response.ok) throw new Error(`The guide's ${tag} texts did not load (${response.status}).`);
  return response.json();
}

// The guide's `t` for the language the page is shown in now (the one
// its `<html lang>` says, set with every change of language).
/** @param {Document} document @returns {Promise<{ tag: string, t: Translate }>} */
export async function guideWords(document) {
  const tag = document.documentElement.lang || 'en';
  let catalog = english;
  try {
    catalog = await loadGuideCatalog(document, tag);
  } catch (error) {
    console.warn(error.message);
  }
  const shown = catalog === english ? 'en' : tag;
  return { tag, t: translator(shown, catalog, english) };
}
