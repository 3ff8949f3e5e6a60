// The page's words in every language, under node: each catalog has every
// message of English (a plural message in each form its language's rules
// choose) with the same placeholders; the lookup falls back to English,
// fills placeholders as given and picks Arabic's six plural forms; and the
// language a reader gets from the address and the browser's languages.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import { LANGUAGES, SERVED, chooseLanguage, servedTag } from '../../web/page/language-choice.js';
import { translator } from '../../web/base/translate.js';

// A catalog of the page (folder ''), or of the guide for teachers ('guide/').
const catalogOf = (tag, folder = '') => JSON.parse(readFileSync(new URL(`../../web/l10n/${folder}${tag}.json`, import.meta.url), 'utf8'));
const PLURAL = /_(zero|one|two|few|many|other)$/;

// Every message of a catalog by its dotted key.
function messages(catalog, prefix = '') {
  return Object.entries(catalog).flatMap(([key, value]) => (typeof value === 'string'
    ? [[`${prefix}${key}`, value]]
    : messages(value, `${prefix}${key}.`)));
}
const placeholders = (message) => [...message.matchAll(/\{\{\s*(\w+)\s*\}\}/g)].map((found) => found[1]).sort();

for (const { folder, name } of [{ folder: '', name: 'the page' }, { folder: 'guide/', name: 'the guide for teachers' }]) {
  describe(`the catalogs of ${name}`, () => {
    const englishMessages = new Map(messages(catalogOf('en', folder)));
    const pluralKeys = new Set([...englishMessages.keys()].filter((key) => PLURAL.test(key)).map((key) => key.replace(PLURAL, '')));
    const notes = JSON.parse(readFileSync(new URL(`../../web/l10n/${folder}notes.json`, import.meta.url), 'utf8'));
    for (const tag of SERVED) {
      it(`${tag}: every message, and no other, with English's placeholders`, () => {
        const own = new Map(messages(catalogOf(tag, folder)));
        const forms = new Intl.PluralRules(tag).resolvedOptions().pluralCategories;
        const wanted = [
          ...[...englishMessages.keys()].filter((key) => !PLURAL.test(key)),
          ...[...pluralKeys].flatMap((key) => forms.map((form) => `${key}_${form}`)),
        ].sort();
        assert.deepEqual([...own.keys()].sort(), wanted);
        for (const [key, message] of own) {
          const base = englishMessages.get(key) ?? englishMessages.get(key.replace(PLURAL, '_other'));
          assert.deepEqual(placeholders(message), placeholders(base), `${tag} ${key}`);
          assert.notEqual(message.trim(), '', `${tag} ${key}`);
        }
      });
    }
    it('has a note for translators on every key', () => {
      assert.deepEqual(Object.keys(notes).sort(), [...englishMessages.keys()].map((key) => key.replace(PLURAL, '')).sort()
        .filter((key, at, all) => key !== all[at - 1]));
    });
  });
}

describe('the languages', () => {
  it('lists every language in the page\'s menu by its own name', () => {
    const page = readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8');
    const options = [...page.matchAll(/<option value="([^"]+)" lang="([^"]+)"[^>]*>([^<]+)<\/option>/g)]
      .map(([, value, lang, name]) => ({ tag: value, lang, name }));
    assert.deepEqual(options, LANGUAGES.map(({ tag, name }) => ({ tag, lang: tag, name })));
  });
  it('writes Arabic right to left, and every other language left to right', () => {
    for (const tag of SERVED) assert.equal(catalogOf(tag).dir, tag === 'ar' ? 'rtl' : 'ltr', tag);
  });
});

describe('the lookup', () => {
  const fallback = {
    greeting: 'Hello, {{name}}',
    only: 'Only in English',
    nested: { deep: 'Deep {{code}}' },
    bytes_one: '{{count}} byte',
    bytes_other: '{{count}} bytes',
  };
  const arabic = {
    greeting: 'مرحبًا {{name}}',
    nested: { deep: 'عميق {{code}}' },
    bytes_zero: 'لا بايت',
    bytes_one: 'بايت واحد',
    bytes_two: 'بايتان',
    bytes_few: '{{count}} بايتات',
    bytes_many: '{{count}} بايتًا',
    bytes_other: '{{count}} بايت',
  };
  const japanese = { bytes_other: '{{count}} バイト' };
  const cases = [
    ['ar', arabic, 'greeting', { name: 'a2[1][0]' }, 'مرحبًا a2[1][0]'],
    ['ar', arabic, 'only', {}, 'Only in English'],
    ['ar', arabic, 'missing.key', {}, 'missing.key'],
    ['ar', arabic, 'nested.deep', { code: 'a2(0, 1)' }, 'عميق a2(0, 1)'],
    ['ar', arabic, 'greeting', {}, 'مرحبًا {{name}}'],
    ['ar', arabic, 'bytes', { count: 0 }, 'لا بايت'],
    ['ar', arabic, 'bytes', { count: 1 }, 'بايت واحد'],
    ['ar', arabic, 'bytes', { count: 2 }, 'بايتان'],
    // Digits as given, never Arabic-Indic.
    ['ar', arabic, 'bytes', { count: 3 }, '3 بايتات'],
    ['ar', arabic, 'bytes', { count: 11 }, '11 بايتًا'],
    ['ar', arabic, 'bytes', { count: 100 }, '100 بايت'],
    ['ar-EG', arabic, 'bytes', { count: 13 }, '13 بايتًا'],
    ['en', fallback, 'bytes', { count: 1000 }, '1000 bytes'],
    ['ja', japanese, 'bytes', { count: 1 }, '1 バイト'],
    ['ja', {}, 'bytes', { count: 1 }, '1 byte'],
    ['en', fallback, 'bytes', { count: 24 }, '24 bytes'],
    ['en', fallback, 'nested', {}, 'nested'],
  ];
  for (const [lang, catalog, key, values, expected] of cases) {
    it(`${lang}: ${key} ${JSON.stringify(values)} → ${expected}`, () => {
      assert.equal(translator(lang, catalog, fallback)(key, values), expected);
    });
  }
});

describe('the language chosen', () => {
  const cases = [
    [null, ['zh-CN'], 'zh-Hans'],
    [null, ['zh'], 'zh-Hans'],
    [null, ['zh-SG', 'en'], 'zh-Hans'],
    [null, ['zh-TW', 'ko'], 'ko'],
    [null, ['pt'], 'pt-BR'],
    [null, ['pt-PT'], 'pt-BR'],
    [null, ['es-MX'], 'es'],
    [null, ['fr'], 'en'],
    [null, ['fr', 'ja'], 'ja'],
    [null, ['AR-eg'], 'ar'],
    [null, [], 'en'],
    ['ko', ['ja'], 'ko'],
    ['zh-hans', ['ja'], 'zh-Hans'],
    ['en', ['ja'], 'en'],
    ['fr', ['ja'], 'ja'],
  ];
  for (const [chosen, preferred, expected] of cases) {
    it(`${chosen ?? 'nothing'} chosen, ${JSON.stringify(preferred)} preferred: ${expected}`, () => {
      assert.equal(chooseLanguage(chosen, preferred), expected);
    });
  }
  it('serves no tag it has no catalog for', () => {
    assert.equal(servedTag('de-DE'), null);
  });
});
