// The drawings' words and the page's first words under node, in each
// language: why no rule explains a listing, and the figures saved for
// slides, each in the language shown when asked for, its code as printed
// (isolated in Arabic); and the words that show before any catalog loads
// (preflight.js's own copy, index.html's noscript) the catalogs' own.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';
import { describe, it } from 'node:test';
import { readArrayLayout } from '../../web/drawing/array-layout.js';
import { gridFigure, stripFigure } from '../../web/drawing/figure-svg.js';
import { translator } from '../../web/base/translate.js';
import { english, showLanguage } from '../../web/base/words.js';

const TAGS = ['en', 'es', 'pt-BR', 'zh-Hans', 'ja', 'ko', 'ar'];
const source = (path) => readFileSync(new URL(`../../web/${path}`, import.meta.url), 'utf8');
const catalogOf = (tag) => JSON.parse(source(`l10n/${tag}.json`));

// Each language's t(), and code as a right-to-left language isolates it.
function language(tag) {
  const t = translator(tag, catalogOf(tag), english);
  const code = (text) => (t('dir') === 'rtl' ? `\u2068${text}\u2069` : text);
  return { t, code };
}

const rows = Array.from({ length: 24 }, (_, value) => ({ element: `a2[${Math.floor(value / 12)}][${value % 12}]`, value }));
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

describe('the drawings\' words in each language', () => {
  it('says why no rule explains a listing in the language shown when read, its code as printed', () => {
    const swapped = rows.map((line) => ({ ...line }));
    [swapped[5].value, swapped[17].value] = [swapped[17].value, swapped[5].value];
    const cases = [
      { lines: swapped, key: 'layout.offRule', code: { element: 'a2[0][5]', value: 17, expected: 5 } },
      { lines: rows.slice(0, 23), key: 'layout.missing', code: { array: 'a2', extents: '2 × 12', listed: 23 } },
      { lines: [rows[12], ...rows.slice(0, 12), ...rows.slice(13)], key: 'layout.outOfOrder',
        code: { after: 'a2[0][0]', afterValue: 0, before: 'a2[1][0]', beforeValue: 12 } },
    ];
    const read = cases.map(({ lines }) => readArrayLayout(lines));
    try {
      for (const tag of TAGS) {
        const { t, code } = language(tag);
        showLanguage(t);
        cases.forEach(({ key, code: values }, index) => {
          const isolated = Object.fromEntries(Object.entries(values).map(([name, value]) => [name, code(String(value))]));
          assert.equal(read[index].reason, t(key, isolated), `${tag}: ${key}, read after the change`);
        });
      }
    } finally {
      showLanguage(translator('en', english, english));
    }
  });

  it('saves figures in the language shown, their code as printed', () => {
    const layout = readArrayLayout(rows);
    assert.equal(layout.explained, true);
    try {
      for (const tag of TAGS) {
        const { t, code } = language(tag);
        showLanguage(t);
        const grid = gridFigure({ program: 'rowlay', layout }).svg;
        const rule = t('grid.rule', { pattern: code('a2[i][j]'), rule: code('byte = 12·i + j') });
        assert.ok(grid.includes(`>${escaped(rule)}</text>`), `${tag}: the grid's rule, ${rule}`);
        assert.ok(grid.includes(`<title>rowlay · a2[i][j]: 2 × 12</title>`), `${tag}: the title, code alone`);
        // Right to left, the sentences start at the figure's right.
        const rtl = (svg, words) => /<text [^>]*direction="rtl"[^>]*>$/.test(svg.slice(0, svg.lastIndexOf(`>${escaped(words)}<`) + 1));
        assert.equal(rtl(grid, rule), tag === 'ar', `${tag}: the rule, right to left or not`);
        const orientation = t('grid.downAcross', { down: code('i'), across: code('j') });
        const caption = [t('figure.caption', { pattern: code('a2[i][j]'), orientation }), t('grid.path')]
          .join(['ja', 'zh-Hans'].includes(tag) ? '' : ' ');
        assert.ok(grid.includes(`<desc>${escaped(caption)} ${escaped(rule)}.</desc>`), `${tag}: the description`);

        const strip = stripFigure({ programs: ['rowlay', 'collay'], bytes: [{ value: 0, labels: { rowlay: 'a2[0][0]', collay: '' } }] }).svg;
        assert.equal(rtl(strip, t('strip.title')), tag === 'ar', `${tag}: the strip's title, right to left or not`);
        for (const words of [t('strip.title'), t('strip.legend', { program: code('rowlay') }),
                             t('figure.stripOne', { program: code('rowlay') })]) {
          assert.ok(strip.includes(escaped(words)), `${tag}: the strip's figure says ${words}`);
        }
      }
    } finally {
      showLanguage(translator('en', english, english));
    }
  });
});

// preflight.js run as a browser would, in a page that cannot run: what its
// message line then says.
function preflightSays({ protocol, wasm = true, hash = '', languages = [], loaded = true }) {
  const message = { hidden: true, textContent: '', dataset: {} };
  const html = { dataset: loaded ? { page: 'started' } : {}, hidden: true, removeAttribute(name) {
    if (name === 'data-translating') this.hidden = false;
  } };
  let onLoad = () => {};
  runInNewContext(source('page/preflight.js'), {
    document: {
      documentElement: html,
      getElementById: () => message,
      querySelector: () => null,
    },
    location: { protocol, hash },
    navigator: { languages },
    window: { addEventListener: (_, then) => { onLoad = then; } },
    // A context of node's own has WebAssembly: taken away where the browser has none.
    WebAssembly: wasm ? {} : undefined,
  });
  onLoad();
  return { text: message.hidden ? null : message.textContent, lang: message.lang, shown: !html.hidden };
}

describe('the words shown before any catalog loads', () => {
  it('preflight.js says each reason in the language the address or the browser asks for', () => {
    const cases = [
      { page: { protocol: 'file:', languages: ['ja-JP', 'en'] }, tag: 'ja', key: 'fromFile' },
      { page: { protocol: 'file:', hash: '#lang=ar', languages: ['ko'] }, tag: 'ar', key: 'fromFile' },
      { page: { protocol: 'https:', wasm: false, languages: ['pt-BR'] }, tag: 'pt-BR', key: 'noWebAssembly' },
      { page: { protocol: 'https:', wasm: false, languages: ['pt-PT'] }, tag: 'pt-BR', key: 'noWebAssembly' },
      { page: { protocol: 'https:', loaded: false, languages: ['es-MX'] }, tag: 'es', key: 'codeNotLoaded' },
      { page: { protocol: 'https:', loaded: false, hash: '#quiz&lang=zh-Hans' }, tag: 'zh-Hans', key: 'codeNotLoaded' },
      { page: { protocol: 'https:', loaded: false, languages: ['zh-TW', 'de'] }, tag: 'en', key: 'codeNotLoaded' },
      { page: { protocol: 'https:', loaded: false, languages: ['ko-KR'] }, tag: 'ko', key: 'codeNotLoaded' },
    ];
    for (const { page, tag, key } of cases) {
      const said = preflightSays(page);
      assert.deepEqual(said, { text: catalogOf(tag).preflight[key], lang: tag, shown: true }, JSON.stringify(page));
    }
    assert.deepEqual(preflightSays({ protocol: 'https:', languages: ['ar'] }), { text: null, lang: undefined, shown: false },
                     'a page that runs: nothing said');
  });

  it('index.html\'s noscript says its notice in every language, each the catalog\'s', () => {
    const noscript = /<noscript>([\s\S]*?)<\/noscript>/.exec(source('index.html'))[1];
    const notices = Object.fromEntries([...noscript.matchAll(/<p class="notice" lang="([^"]+)"[^>]*>([^<]*)<\/p>/g)]
      .map(([, tag, text]) => [tag, text]));
    assert.deepEqual(notices, Object.fromEntries(TAGS.map((tag) => [tag, catalogOf(tag).preflight.noScript])));
  });
});
