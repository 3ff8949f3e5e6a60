// The guide for teachers, in a dialog over the page: what the page shows,
// the slip to listen for, three activities, how to embed, print and
// present, every key of the page's links with an example made from where
// the page stands, and the answer key for a seed (answer-key-table.js).
// Loaded on demand (page/guide-button.js). While it is open, printing
// prints the answer key alone (print.css), on one page. In the page's
// language, from the guide's own catalogs (guide-words.js), and written
// again in place when the reader picks another.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { answerKeyTables } from './answer-key-table.js';
import { code, figures, isolate, kbd, setSentence, words } from './guide-sentence.js';
import { guideWords } from './guide-words.js';
import { LINK_KEYS, linkExamples } from './link-examples.js';
import { onLanguage, t as pageT } from '../base/words.js';

const SEEDS = 999999999;
const pickSeed = () => 1 + Math.floor(Math.random() * 9999);

/** @typedef {import('./guide-sentence.js').Slot} Slot */
/** @typedef {import('./guide-sentence.js').Translate} Translate */

// What fills each key's note in the table of keys.
/** @type {Record<string, Record<string, Slot>>} */
const KEY_NOTE_SLOTS = {
  rowlay: { rowlay: code('rowlay') },
  collay: { collay: code('collay') },
  quiz: { checkYourself: words(() => pageT('checkYourself')) },
  embed: { size: figures('800 × 600') },
  lang: { tags: code('es, zh-Hans, ja, pt-BR, ko, ar, en') },
};

// The guide's prose: each section's heading and paragraphs, a paragraph
// led by a few words in bold where it has them, and its code at its
// placeholders.
/** @typedef {{ key: string, slots: Record<string, Slot>, title?: string, snippet?: boolean }} Paragraph */
/** @type {{ id: string, heading: string, list?: boolean, paragraphs: Paragraph[] }[]} */
const PROSE = [
  {
    id: 'guide-shows', heading: 'shows.heading',
    paragraphs: [{
      key: 'shows.text',
      slots: {
        rowlay: code('rowlay'), rowlayLine: code('a2[1][0]: 12'), collay: code('collay'),
        collayLine: code('a2(0, 1): 12'), columnElement: code('a2(i, j)'), rowElement: code('a2[j][i]'),
      },
    }],
  },
  {
    id: 'guide-slip', heading: 'slip.heading',
    paragraphs: [{
      key: 'slip.text',
      slots: {
        collay: code('collay'), element: code('a2(5, 1)'), shape: figures('12 × 2'),
        rowRule: code('5·2 + 1 = 11'), columnRule: code('5 + 12·1 = 17'),
        checkYourself: words(() => pageT('checkYourself')),
      },
    }],
  },
  {
    id: 'guide-activities', heading: 'activities.heading', list: true,
    paragraphs: [
      { title: 'activities.predictTitle', key: 'activities.predict' },
      { title: 'activities.compareTitle', key: 'activities.compare' },
      { title: 'activities.questionsTitle', key: 'activities.questions' },
    ].map((item) => ({
      ...item,
      slots: {
        rowlay: code('rowlay'), collay: code('collay'), enter: kbd('Enter'), tab: kbd('Tab'), quiz: code('quiz'),
        ...(item.key === 'activities.predict'
          ? { rowlayElement: code('a3[1][2][3]'), collayElement: code('a3(3, 2, 1)') }
          : { rowlayElement: code('a2[1][0]'), collayElement: code('a2(0, 1)') }),
      },
    })),
  },
  {
    id: 'guide-use', heading: 'use.heading',
    paragraphs: [
      { title: 'use.embedTitle', key: 'use.embed', slots: { embed: code('embed'), size: figures('800 × 600') }, snippet: true },
      { title: 'use.printTitle', key: 'use.print', slots: { keys: kbd('Ctrl-P') } },
      { title: 'use.presentTitle', key: 'use.present', slots: { present: code('present') } },
    ],
  },
];

// The lines a course page needs for a frame that sizes itself, as the
// README gives them, for the page at `address`.
// (The one-file build refuses a page whose text has a source attribute
// that is not a data address: the attribute's quotes come from `quoted`.)
const quoted = (text) => `"${text}"`;
/** @param {string} address @param {string} title the frame's, in the guide's language */
function frameSnippet(address, title) {
  const attribute = title.replaceAll('&', '&amp;').replaceAll('"', '&quot;').replaceAll('<', '&lt;');
  return `<iframe id="lesson" src=${quoted(`${address}#embed`)} width="800" height="600"
        title="${attribute}"></iframe>
<script>
  addEventListener('message', (event) => {
    const frame = document.getElementById('lesson');
    if (event.source === frame.contentWindow && event.data?.type === 'rowcol-layouts:height') {
      frame.height = event.data.height;
    }
  });
</script>`;
}

/**
 * @typedef {object} TeacherGuideOptions
 * @property {import('./lesson-state.js').LessonState} lesson
 * @property {import('./reference-run.js').ReferenceRun} reference the page's
 * @property {string[]} programs their names
 * @property {HTMLElement} opener what opened it, given the focus back when it closes
 */

export class TeacherGuide {
  // The guide in the language the page is shown in, its catalog loaded.
  /** @param {TeacherGuideOptions} options */
  static async load(options) {
    return new TeacherGuide(options, await guideWords(document));
  }

  /**
   * @param {TeacherGuideOptions} options
   * @param {{ tag: string, t: Translate }} language its words to begin with
   */
  constructor({ lesson, reference, programs, opener }, language) {
    this.lesson = lesson;
    this.reference = reference;
    this.programs = programs;
    this.t = language.t;
    this.tag = language.tag;
    /** Every text of the guide, to write again in another language. @type {{ element: Element, key: string, slots: Record<string, Slot> }[]} */
    this.texts = [];
    /** Every attribute with words. @type {{ element: Element, name: string, key: string, code: string }[]} */
    this.labels = [];
    /** What the copy status says: which key's link, copied or selected. @type {{ key: string, copied: boolean } | null} */
    this.copied = null;
    /** @type {number} */
    this.seed = lesson.state.seed ?? pickSeed();
    this.disposables = new Disposables();
    const dialog = this.dialog = make('dialog', 'teacher-guide');
    dialog.setAttribute('aria-labelledby', 'guide-title');
    const head = make('div', 'guide-head');
    const title = this.text(make('h2'), 'title');
    title.id = 'guide-title';
    const close = this.text(make('button', 'guide-close'), 'close');
    close.type = 'button';
    head.append(title, close);
    dialog.append(head, this.makeProse(), this.makeLinks(), this.makeKey());
    document.body.append(dialog);
    this.disposables.add(() => dialog.remove());
    this.disposables.listen(close, 'click', () => dialog.close());
    this.disposables.listen(dialog, 'close', () => {
      document.documentElement.removeAttribute('data-guide');
      opener.focus();
    });
    // A link opened or the page moved while the guide is shut: its links
    // follow when it opens again; while open, at once.
    this.disposables.add(lesson.watch(() => {
      if (dialog.open) this.showLinks();
    }));
    // Another language chosen: every word written again in it, open or
    // shut, with the seed typed, the place scrolled to and the focus kept.
    this.disposables.add(onLanguage(() => { this.redrawn = this.follow(); }));
    /** The last change of language followed. @type {Promise<void>} */
    this.redrawn = Promise.resolve();
  }

  async follow() {
    const language = await guideWords(document);
    if (language.tag !== (document.documentElement.lang || 'en')) return;
    this.t = language.t;
    this.tag = language.tag;
    for (const { element, key, slots } of this.texts) setSentence(element, this.t(key), slots);
    for (const { element, name, key, code } of this.labels) element.setAttribute(name, this.t(key, { key: isolate(code) }));
    this.snippet.textContent = frameSnippet(this.page, this.t('use.frameTitle'));
    this.showCopyStatus();
    this.showSeedNote();
    if (this.keyBody.hasChildNodes()) await this.drawKey();
  }

  // `element` with the message of `key`, and kept to be written again.
  /**
   * @template {Element} E
   * @param {E} element @param {string} key @param {Record<string, Slot>} [slots]
   * @returns {E}
   */
  text(element, key, slots = {}) {
    element.setAttribute('data-guide-text', key);
    setSentence(element, this.t(key), slots);
    this.texts.push({ element, key, slots });
    return element;
  }

  /** @param {Element} element @param {string} name @param {string} key @param {string} code */
  label(element, name, key, code) {
    element.setAttribute(name, this.t(key, { key: isolate(code) }));
    this.labels.push({ element, name, key, code });
  }

  // A status: the message of `key`, or none; marked with its key as the
  // fixed texts are.
  /** @param {Element} element @param {string | null} key @param {Record<string, Slot>} slots */
  status(element, key, slots) {
    if (key === null) {
      element.removeAttribute('data-guide-text');
      element.replaceChildren();
    } else {
      element.setAttribute('data-guide-text', key);
      setSentence(element, this.t(key), slots);
    }
  }

  makeProse() {
    const prose = make('div', 'guide-prose');
    for (const { id, heading, list, paragraphs } of PROSE) {
      const section = make('section');
      section.setAttribute('aria-labelledby', id);
      const title = this.text(make('h3'), heading);
      title.id = id;
      section.append(title);
      const items = list ? make('ol') : section;
      for (const { title: lead, key, slots, snippet } of paragraphs) {
        const paragraph = make(list ? 'li' : 'p');
        if (lead) paragraph.append(this.text(make('strong'), lead, slots), ' ');
        paragraph.append(this.text(make('span'), key, slots));
        items.append(paragraph);
        if (snippet) {
          const pre = make('pre', 'guide-snippet');
          pre.dir = 'ltr';
          this.snippet = make('code');
          this.page = location.pathname.split('/').pop() || 'rowcol-layouts.html';
          this.snippet.textContent = frameSnippet(this.page, this.t('use.frameTitle'));
          pre.append(this.snippet);
          items.append(pre);
        }
      }
      if (list) section.append(items);
      prose.append(section);
    }
    return prose;
  }

  open() {
    if (this.lesson.state.seed !== null) this.seed = this.lesson.state.seed;
    this.seedField.value = String(this.seed);
    this.seedField.removeAttribute('aria-invalid');
    this.showLinks();
    this.showKey();
    document.documentElement.setAttribute('data-guide', '');
    this.dialog.showModal();
    this.dialog.scrollTop = 0;
  }

  // The table of keys, each with an example link to copy.
  makeLinks() {
    const section = make('section', 'guide-links');
    section.setAttribute('aria-labelledby', 'guide-links-title');
    const title = this.text(make('h3'), 'links.heading');
    title.id = 'guide-links-title';
    const lead = this.text(make('p'), 'links.lead', { hash: code('#'), amp: code('&') });
    const table = make('table', 'link-keys');
    const header = make('tr');
    for (const heading of ['links.key', 'links.does', 'links.example']) {
      const cell = this.text(make('th'), heading);
      cell.scope = 'col';
      header.append(cell);
    }
    this.linkRows = make('tbody');
    table.append(make('thead'), this.linkRows);
    table.tHead.append(header);
    this.copyStatus = make('p', 'guide-copy-status');
    this.copyStatus.setAttribute('role', 'status');
    for (const key of LINK_KEYS) {
      const row = make('tr');
      row.dataset.key = key;
      const name = make('th');
      name.scope = 'row';
      name.append(Object.assign(make('code', undefined, key), { dir: 'ltr' }));
      const field = make('input', 'link-example');
      field.readOnly = true;
      field.dir = 'ltr';
      this.label(field, 'aria-label', 'links.field', key);
      const copy = this.text(make('button', 'copy-example'), 'links.copy');
      copy.type = 'button';
      this.label(copy, 'aria-label', 'links.copyLabel', key);
      this.disposables.listen(copy, 'click', () => this.copy(key, field));
      this.disposables.listen(field, 'focus', () => field.select());
      const example = make('td', 'link-cell');
      example.append(field, copy);
      row.append(name, this.text(make('td'), `links.notes.${key}`, KEY_NOTE_SLOTS[key]), example);
      this.linkRows.append(row);
    }
    section.append(title, lead, table, this.copyStatus);
    return section;
  }

  showLinks() {
    const { lesson, programs } = this;
    const base = `${location.href.split('#')[0]}`;
    const examples = linkExamples({
      hash: location.hash, state: lesson.state, programs, isAnchor: lesson.isAnchor, seed: this.seed,
    });
    for (const { key, fragment } of examples) {
      /** @type {HTMLInputElement} */ (this.linkRows.querySelector(`[data-key="${key}"] input`)).value =
        `${base}${fragment}`;
    }
    this.copied = null;
    this.showCopyStatus();
  }

  /** @param {string} key @param {HTMLInputElement} field */
  async copy(key, field) {
    try {
      await navigator.clipboard.writeText(field.value);
      this.copied = { key, copied: true };
    } catch {
      field.focus();
      field.select();
      this.copied = { key, copied: false };
    }
    this.showCopyStatus();
  }

  showCopyStatus() {
    const { copied } = this;
    this.status(this.copyStatus, copied && (copied.copied ? 'links.copied' : 'links.selected'), { key: code(copied?.key ?? '') });
  }

  // The answer key: a seed to type, and every question both panes ask for it.
  makeKey() {
    const section = make('section', 'answer-key');
    section.setAttribute('aria-labelledby', 'answer-key-title');
    const title = this.text(make('h3'), 'key.heading');
    title.id = 'answer-key-title';
    const seedLine = make('p', 'answer-key-seed');
    const label = make('label');
    const field = this.seedField = make('input', 'seed-field');
    field.inputMode = 'numeric';
    field.autocomplete = 'off';
    field.size = 10;
    field.dir = 'ltr';
    label.append(this.text(make('span'), 'key.seed'), ' ', field);
    this.seedNote = make('span', 'seed-note');
    this.seedNote.setAttribute('role', 'status');
    /** What the seed's note says. @type {'badSeed' | 'seedAsked' | 'noSeed' | null} */
    this.seedSays = null;
    const print = this.text(make('button', 'print-key'), 'key.print');
    print.type = 'button';
    seedLine.append(label, ' ', print, ' ', this.seedNote);
    this.keyBody = make('div', 'answer-key-body');
    this.disposables.listen(field, 'input', () => this.typedSeed(field.value));
    this.disposables.listen(print, 'click', () => window.print());
    section.append(title, seedLine, this.keyBody);
    return section;
  }

  showSeedNote() {
    const { seedSays } = this;
    this.status(this.seedNote, seedSays && `key.${seedSays}`, { largest: figures(String(SEEDS)), quiz: code('quiz') });
  }

  /** @param {string} text */
  typedSeed(text) {
    const plain = text.trim();
    const seed = /^(0|[1-9]\d*)$/.test(plain) ? Number(plain) : NaN;
    const fits = seed >= 0 && seed <= SEEDS;
    this.seedField.toggleAttribute('aria-invalid', !fits);
    if (!fits) {
      this.seedSays = 'badSeed';
      this.showSeedNote();
      return;
    }
    this.seed = seed;
    this.showLinks();
    this.showKey();
  }

  async showKey() {
    const { seed } = this;
    const { quiz, seed: asked } = this.lesson.state;
    this.seedSays = quiz && asked === seed ? 'seedAsked' : asked === null ? 'noSeed' : null;
    this.showSeedNote();
    await this.drawKey();
  }

  // The key's tables for the seed, in the language shown.
  async drawKey() {
    const { seed } = this;
    // A key shown stays until the new one replaces it (a change of
    // language draws it again, and should not flash).
    if (!this.keyBody.querySelector('.answer-key-share')) {
      this.keyBody.replaceChildren(make('p', undefined, this.t('key.drawing')));
    }
    const listings = await this.reference.listings();
    if (seed !== this.seed) return;
    // The link that asks them, to share (and on paper, to find the key's seed).
    const share = make('p', 'answer-key-share');
    setSentence(share, this.t('key.share'), {
      link: code(/** @type {HTMLInputElement} */ (this.linkRows.querySelector('[data-key="quiz"] input')).value),
    });
    this.keyBody.replaceChildren(share, ...answerKeyTables(listings, { seed, programs: this.programs }));
  }

  dispose() {
    if (this.dialog.open) this.dialog.close();
    this.disposables.dispose();
  }
}
