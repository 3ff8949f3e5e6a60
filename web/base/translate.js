// The page's words in the learner's language: a catalog's message by its
// key (i18next's JSON: nested keys, `{{name}}` placeholders, plural forms
// as CLDR suffixes), English's where the catalog lacks it. Placeholders are
// filled exactly as given: code and its numbers keep their own digits.

/** A catalog: messages, or groups of them, by key. @typedef {{ [key: string]: string | Catalog }} Catalog */
/** @typedef {Record<string, string | number>} Values */

// A message by its dotted key, or undefined.
/** @param {Catalog} catalog @param {string} key @returns {string | undefined} */
function messageAt(catalog, key) {
  /** @type {string | Catalog | undefined} */
  let found = catalog;
  for (const part of key.split('.')) {
    if (typeof found !== 'object') return undefined;
    found = found[part];
  }
  return typeof found === 'string' ? found : undefined;
}

/**
 * `t(key, values)` for a language: its catalog, then English; a key with a
 * `count` takes the plural form the language's rules choose for it (and
 * `_other` where the catalog has not that form).
 * @param {string} lang @param {Catalog} catalog @param {Catalog} english
 * @returns {(key: string, values?: Values) => string}
 */
export function translator(lang, catalog, english) {
  const plurals = new Intl.PluralRules(lang);
  const englishPlurals = new Intl.PluralRules('en');
  /** @param {Catalog} within @param {Intl.PluralRules} rules @param {string} key @param {Values} values */
  const find = (within, rules, key, values) => {
    if (typeof values.count !== 'number') return messageAt(within, key);
    return messageAt(within, `${key}_${rules.select(values.count)}`) ?? messageAt(within, `${key}_other`);
  };
  return (key, values = {}) => {
    const message = find(catalog, plurals, key, values) ?? find(english, englishPlurals, key, values) ?? key;
    return message.replace(/\{\{\s*(\w+)\s*\}\}/g,
      (whole, name) => (Object.hasOwn(values, name) ? String(values[name]) : whole));
  };
}
