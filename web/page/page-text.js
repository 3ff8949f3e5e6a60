// The page's fixed text in a language: every element marked
// `data-l10n="key"` takes its message, and `data-l10n-attr="name:key,..."`
// its attributes'. `data-l10n-args` (JSON) fills placeholders; a child
// marked `data-l10n-slot="name"` (code, kept left to right in a `<bdi>`)
// stands where its placeholder is, never translated nor reordered.

/** @typedef {(key: string, values?: Record<string, string | number>) => string} Translate */

/** @param {Element} element @returns {Record<string, string>} */
function argsOf(element) {
  const args = element.getAttribute('data-l10n-args');
  return args ? JSON.parse(args) : {};
}

// The element's text as the message, with its slots kept where the
// message puts them.
/** @param {Element} element @param {string} message */
function fill(element, message) {
  const slots = new Map([...element.querySelectorAll('[data-l10n-slot]')]
    .map((slot) => [slot.getAttribute('data-l10n-slot'), slot]));
  if (slots.size === 0) {
    element.textContent = message;
    return;
  }
  const pieces = message.split(/\{\{\s*(\w+)\s*\}\}/);
  element.replaceChildren(...pieces.map((piece, at) => (at % 2 ? slots.get(piece) ?? `{{${piece}}}` : piece)));
}

/** @param {Document} document @param {string} lang @param {'ltr' | 'rtl'} dir @param {Translate} t */
export function applyPageText(document, lang, dir, t) {
  document.documentElement.lang = lang;
  document.documentElement.dir = dir;
  for (const element of document.querySelectorAll('[data-l10n]')) {
    const args = argsOf(element);
    const slotted = Object.fromEntries([...element.querySelectorAll('[data-l10n-slot]')]
      .map((slot) => { const name = slot.getAttribute('data-l10n-slot'); return [name, `{{${name}}}`]; }));
    fill(element, t(element.getAttribute('data-l10n'), { ...args, ...slotted }));
  }
  for (const element of document.querySelectorAll('[data-l10n-attr]')) {
    const args = argsOf(element);
    for (const pair of element.getAttribute('data-l10n-attr').split(',')) {
      const [name, key] = pair.split(':').map((part) => part.trim());
      element.setAttribute(name, t(key, args));
    }
  }
}
