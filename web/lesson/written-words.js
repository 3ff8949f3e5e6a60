// Words a part writes into its elements, written again in the new
// language each time the reader picks one: each kept as the function that
// makes it, not as the text it made.
import { onLanguage } from '../base/words.js';

export class WrittenWords {
  constructor() {
    /** @type {{ element: Element, attribute: string | null, words: () => string }[]} */
    this.written = [];
    this.language = onLanguage(() => {
      for (const written of this.written) this.put(written);
    });
  }

  // Writes `words()` as the element's text, or as its `attribute`, now and
  // after each change of language, in place of what was written there before.
  /** @param {Element} element @param {() => string} words @param {string | null} [attribute] */
  write(element, words, attribute = null) {
    this.written = this.written.filter((written) => written.element !== element || written.attribute !== attribute);
    const written = { element, attribute, words };
    this.written.push(written);
    this.put(written);
    return element;
  }

  /** @param {{ element: Element, attribute: string | null, words: () => string }} written */
  put({ element, attribute, words }) {
    if (attribute === null) element.textContent = words();
    else element.setAttribute(attribute, words());
  }

  // Forgets every element within `container` (or `container` itself).
  /** @param {Element} container */
  forget(container) {
    this.written = this.written.filter(({ element }) => !container.contains(element));
  }

  dispose() {
    this.language.dispose();
    this.written = [];
  }
}
