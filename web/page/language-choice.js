// Which of the page's languages a reader gets: the one the address names,
// else the first of the browser's that a catalog serves (its exact tag,
// else one for its language), else English. Pure.

// Each language the page speaks, by its own name, as the menu lists them.
export const LANGUAGES = [
  { tag: 'en', name: 'English' },
  { tag: 'es', name: 'Español' },
  { tag: 'pt-BR', name: 'Português (Brasil)' },
  { tag: 'zh-Hans', name: '简体中文' },
  { tag: 'ja', name: '日本語' },
  { tag: 'ko', name: '한국어' },
  { tag: 'ar', name: 'العربية' },
];
export const SERVED = LANGUAGES.map(({ tag }) => tag);

// Chinese written in traditional characters is not served by the
// simplified catalog: its readers get the next language they asked for.
const TRADITIONAL = /^zh-(?:Hant|TW|HK|MO)\b/i;

// The served tag for a language tag, or null.
/** @param {string} tag @param {string[]} [served] @returns {string | null} */
export function servedTag(tag, served = SERVED) {
  const exact = served.find((each) => each.toLowerCase() === tag.toLowerCase());
  if (exact) return exact;
  if (TRADITIONAL.test(tag)) return null;
  const base = tag.split('-')[0].toLowerCase();
  return served.find((each) => each.split('-')[0].toLowerCase() === base) ?? null;
}

// The language to show: the one chosen (the address's), else the first of
// `preferred` (navigator.languages) served, else English.
/** @param {string | null} chosen @param {readonly string[]} preferred @param {string[]} [served] */
export function chooseLanguage(chosen, preferred, served = SERVED) {
  for (const tag of [...(chosen ? [chosen] : []), ...preferred]) {
    const found = servedTag(tag, served);
    if (found) return found;
  }
  return 'en';
}
