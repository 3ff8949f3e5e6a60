// The page in the learner's language: chosen by `lang` in the lesson's
// state, else by the browser's languages, else English; switched at once by
// the menu beside "Check yourself", which writes `lang` through the state.
// English is in the page's script; another language's catalog comes from
// the one file's `<script type="application/json" id="l10n:<tag>">`, else
// from the site's l10n/<tag>.json. Nothing is kept anywhere else. The
// page's fixed text changes here; the scripts' own words through words.js.
import { Disposables } from '../base/disposables.js';
import { chooseLanguage } from './language-choice.js';
import { applyPageText } from './page-text.js';
import { english, showLanguage } from '../base/words.js';
import { translator } from '../base/translate.js';

/** @typedef {import('../base/translate.js').Catalog} Catalog */

// A language's catalog, from the page itself or its server.
/** @param {Document} document @param {string} tag @returns {Promise<Catalog>} */
export async function loadCatalog(document, tag) {
  if (tag === 'en') return english;
  const inline = document.getElementById(`l10n:${tag}`);
  if (inline) return JSON.parse(inline.textContent);
  const response = await fetch(`l10n/${tag}.json`);
  if (!response.ok) throw new Error(`The ${tag} texts did not load (${response.status}).`);
  return response.json();
}

export class PageLanguage {
  /**
   * @param {object} options
   * @param {Document} options.root with the .language-menu select
   * @param {import('../lesson/lesson-state.js').LessonState} options.lesson
   * @param {readonly string[]} options.preferred the browser's languages
   */
  constructor({ root, lesson, preferred }) {
    this.root = root;
    this.preferred = preferred;
    this.disposables = new Disposables();
    // The language the page is in already (index.html's is English).
    this.shown = root.documentElement.lang || 'en';
    /** @type {HTMLSelectElement | null} */
    this.menu = root.querySelector('.language-menu');
    // Its options, each language by its own name, are in index.html, so
    // that its width is there at first paint.
    if (this.menu) {
      const menu = this.menu;
      this.disposables.listen(menu, 'change', () => lesson.change({ lang: menu.value }));
    }
    this.disposables.add(lesson.watch((state) => { this.ready = this.follow(state.lang); }));
    // The page hidden by index.html's first script until it is in another
    // language than English is shown once it is, whatever came of it.
    /** @type {Promise<void>} the language asked for last, shown */
    this.ready = this.follow(lesson.state.lang)
      .finally(() => root.documentElement.removeAttribute('data-translating'));
  }

  /** @param {string | null} chosen */
  async follow(chosen) {
    const tag = chooseLanguage(chosen, this.preferred);
    // A choice made while another catalog loads wins over it.
    this.wanted = tag;
    if (this.menu) this.menu.value = tag;
    let catalog = english;
    try {
      catalog = await loadCatalog(this.root, tag);
    } catch (error) {
      console.warn(error.message);
    }
    if (this.wanted !== tag) return;
    const shown = catalog === english ? 'en' : tag;
    if (this.menu) this.menu.value = shown;
    if (shown === this.shown) return;
    this.shown = shown;
    const t = translator(shown, catalog, english);
    applyPageText(this.root, shown, t('dir') === 'rtl' ? 'rtl' : 'ltr', t);
    showLanguage(t);
  }

  dispose() {
    this.disposables.dispose();
  }
}
