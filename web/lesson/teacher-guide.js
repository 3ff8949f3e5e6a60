// The guide for teachers, in a dialog over the page: what the page shows,
// the slip to listen for, three activities, how to embed, print and
// present, every key of the page's links with an example made from where
// the page stands, and the answer key for a seed (answer-key-table.js).
// Loaded on demand (page/guide-button.js). While it is open, printing
// prints the answer key alone (print.css), on one page.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { answerKeyTables } from './answer-key-table.js';
import { LINK_KEYS, linkExamples } from './link-examples.js';

const SEEDS = 999999999;
const pickSeed = () => 1 + Math.floor(Math.random() * 9999);

/** @type {Record<string, string>} */
const KEY_NOTES = {
  rowlay: 'The block rowlay stands at, 1 to 3: the link runs it there through its pauses.',
  collay: 'The block collay stands at, 1 to 3, likewise.',
  byte: 'The byte pinned in the strip, 0 to 23: marked in both grids and both listings, with both rules filled in.',
  quiz: 'Turns "Check yourself" on: a question in each pane before blocks 2 and 3.',
  seed: 'Which questions are asked: everyone who opens a link with the same seed gets the same ones, ' +
    'as in the answer key for that seed.',
  embed: 'The two panes and the strip alone, fitted to 800 × 600 for a frame on a course page; ' +
    'the page takes no focus as it loads.',
  present: 'For a projector: large type and light colours of high contrast, whatever the room\'s scheme.',
  lang: 'The page\'s language (es, zh-Hans, ja, pt-BR, ko, ar or en), where the class should not get the ' +
    'language of each browser.',
};

// The guide's fixed words. Code and keys in <code>.
const PROSE = `
<section aria-labelledby="guide-shows">
  <h3 id="guide-shows">What the page shows, and why</h3>
  <p>Two small programs copy the same 24 bytes, the values 0 to 23, into arrays of one, two and three
    dimensions and list every element. <code>rowlay</code> stores its arrays row-major and writes
    <code>a2[1][0]: 12</code>; <code>collay</code> stores them column-major and writes <code>a2(0, 1): 12</code>.
    Both list the values 0 to 23 in storage order: what differs is the subscripts beside them. Beside each
    terminal the array just printed is drawn as its grid, with the path of memory order and the rule that
    gives each element's byte; the strip under the panes is the 24 bytes as memory holds them. Learners see
    that <code>a2(i, j)</code> and <code>a2[j][i]</code> hold the same byte, and that the storage order
    decides which subscript varies fastest.</p>
</section>
<section aria-labelledby="guide-slip">
  <h3 id="guide-slip">The row-versus-column slip</h3>
  <p>The mistake to listen for: a learner applies the other storage order to the array in front of them,
    and answers with the byte that order would give. Asked which byte <code>collay</code>'s
    <code>a2(5, 1)</code> holds, in its 12 × 2 array, they say 5·2 + 1 = 11, reading it row-major; collay
    keeps it at 5 + 12·1 = 17. "Check yourself" knows this answer and names the slip in its verdict, with
    the rule that gives it; the answer key below gives each question's slip beside its answer.</p>
</section>
<section aria-labelledby="guide-activities">
  <h3 id="guide-activities">Three short activities</h3>
  <ol>
    <li><strong>Predict before pressing Enter.</strong> Before the next block, learners write down which
      byte a few elements will hold (<code>a3[1][2][3]</code> in rowlay, <code>a3(3, 2, 1)</code> in collay),
      then press Enter and check against the listing and the grid.</li>
    <li><strong>Compare the two listings at one byte.</strong> Pin a byte in the strip (click it, or Tab
      to it and press Enter): it is marked in both grids and both listings, each rule filled in. Byte 12 is
      <code>a2[1][0]</code> in rowlay and <code>a2(0, 1)</code> in collay: ask why the subscripts swap.</li>
    <li><strong>The questions, with a shared seed.</strong> Share the <code>quiz</code> link below: the
      whole class gets the same four questions, two in each pane. At the end each learner has a line to
      hand in with the seed, the score and the date; check it against the answer key for that seed.</li>
  </ol>
</section>
<section aria-labelledby="guide-use">
  <h3 id="guide-use">Embed, print, present</h3>
  <p><strong>Embed.</strong> In a frame, or with <code>embed</code> in its link, the page shows the two
    panes and the strip alone, fits 800 × 600, and takes no focus from the course page. Framed, it tells
    the course page its height; the script beside the frame below sizes the frame to it:</p>
  <pre class="guide-snippet"><code></code></pre>
  <p><strong>Print.</strong> Printing the page (Ctrl-P, A4 or Letter) gives a handout of two pages:
    each program's three blocks as grids with their rules, beside the lines the program printed, and a
    line for the learner's name and the date. It is the same whatever block the learner reached. With this
    guide open, printing gives the answer key instead.</p>
  <p><strong>Present.</strong> For a projector, add <code>present</code> to the link (see the table):
    large type and light colours of high contrast.</p>
</section>`;

// The lines a course page needs for a frame that sizes itself, as the
// README gives them, for the page at `address`.
// (The one-file build refuses a page whose text has a source attribute
// that is not a data address: the attribute's quotes come from `quoted`.)
const quoted = (text) => `"${text}"`;
/** @param {string} address */
function frameSnippet(address) {
  return `<iframe id="lesson" src=${quoted(`${address}#embed`)} width="800" height="600"
        title="rowlay and collay: 24 bytes, row-major and column-major"></iframe>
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
  /** @param {TeacherGuideOptions} options */
  constructor({ lesson, reference, programs, opener }) {
    this.lesson = lesson;
    this.reference = reference;
    this.programs = programs;
    /** @type {number} */
    this.seed = lesson.state.seed ?? pickSeed();
    this.disposables = new Disposables();
    const dialog = this.dialog = make('dialog', 'teacher-guide');
    dialog.setAttribute('aria-labelledby', 'guide-title');
    const head = make('div', 'guide-head');
    const title = make('h2', undefined, 'For teachers');
    title.id = 'guide-title';
    const close = make('button', 'guide-close', 'Close');
    close.type = 'button';
    head.append(title, close);
    const prose = make('div', 'guide-prose');
    prose.innerHTML = PROSE;
    const page = location.pathname.split('/').pop() || 'rowcol-layouts.html';
    prose.querySelector('.guide-snippet code').textContent = frameSnippet(page);
    dialog.append(head, prose, this.makeLinks(), this.makeKey());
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
    const title = make('h3', undefined, 'The keys of a link');
    title.id = 'guide-links-title';
    const lead = make('p', undefined, 'The page keeps its state in its address after #, keys joined by &. ' +
      'Each example is the page as it stands now with that key set: copy it, or select it.');
    const table = make('table', 'link-keys');
    const header = make('tr');
    for (const heading of ['Key', 'What it does', 'Example link']) header.append(make('th', undefined, heading));
    header.querySelectorAll('th').forEach((cell) => cell.setAttribute('scope', 'col'));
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
      name.append(make('code', undefined, key));
      const field = make('input', 'link-example');
      field.readOnly = true;
      field.setAttribute('aria-label', `an example link with ${key}`);
      const copy = make('button', 'copy-example', 'Copy');
      copy.type = 'button';
      copy.setAttribute('aria-label', `Copy the link with ${key}`);
      this.disposables.listen(copy, 'click', () => this.copy(key, field));
      this.disposables.listen(field, 'focus', () => field.select());
      const example = make('td', 'link-cell');
      example.append(field, copy);
      row.append(name, make('td', undefined, KEY_NOTES[key]), example);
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
    this.copyStatus.textContent = '';
  }

  /** @param {string} key @param {HTMLInputElement} field */
  async copy(key, field) {
    try {
      await navigator.clipboard.writeText(field.value);
      this.copyStatus.textContent = `The link with ${key} is copied.`;
    } catch {
      field.focus();
      field.select();
      this.copyStatus.textContent = `The link with ${key} is selected: copy it from there.`;
    }
  }

  // The answer key: a seed to type, and every question both panes ask for it.
  makeKey() {
    const section = make('section', 'answer-key');
    section.setAttribute('aria-labelledby', 'answer-key-title');
    const title = make('h3', undefined, 'Answer key');
    title.id = 'answer-key-title';
    const seedLine = make('p', 'answer-key-seed');
    const label = make('label', undefined, 'Seed ');
    const field = this.seedField = make('input', 'seed-field');
    field.inputMode = 'numeric';
    field.autocomplete = 'off';
    field.size = 10;
    label.append(field);
    this.seedNote = make('span', 'seed-note');
    this.seedNote.setAttribute('role', 'status');
    const print = make('button', 'print-key', 'Print the answer key');
    print.type = 'button';
    seedLine.append(label, ' ', print, ' ', this.seedNote);
    this.keyBody = make('div', 'answer-key-body');
    this.disposables.listen(field, 'input', () => this.typedSeed(field.value));
    this.disposables.listen(print, 'click', () => window.print());
    section.append(title, seedLine, this.keyBody);
    return section;
  }

  /** @param {string} text */
  typedSeed(text) {
    const plain = text.trim();
    const seed = /^(0|[1-9]\d*)$/.test(plain) ? Number(plain) : NaN;
    const fits = seed >= 0 && seed <= SEEDS;
    this.seedField.toggleAttribute('aria-invalid', !fits);
    if (!fits) {
      this.seedNote.textContent = `A seed is a whole number from 0 to ${SEEDS}.`;
      return;
    }
    this.seed = seed;
    this.showLinks();
    this.showKey();
  }

  async showKey() {
    const { seed } = this;
    const { quiz, seed: asked } = this.lesson.state;
    this.seedNote.textContent = quiz && asked === seed ? 'The seed the page asks with now.'
      : asked === null ? 'The page has no seed yet: share the quiz link with this one.'
        : '';
    this.keyBody.replaceChildren(make('p', undefined, 'The questions are being drawn…'));
    const listings = await this.reference.listings();
    if (seed !== this.seed) return;
    // The link that asks them, to share (and on paper, to find the key's seed).
    const share = make('p', 'answer-key-share', 'Asked through the link ');
    share.append(make('code', undefined,
                      /** @type {HTMLInputElement} */ (this.linkRows.querySelector('[data-key="quiz"] input')).value));
    this.keyBody.replaceChildren(share, ...answerKeyTables(listings, { seed, programs: this.programs }));
  }

  dispose() {
    if (this.dialog.open) this.dialog.close();
    this.disposables.dispose();
  }
}
