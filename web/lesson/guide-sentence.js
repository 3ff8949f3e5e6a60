// A message of the guide set into an element, with code, keys and figures
// at its placeholders as elements of their own (each marked
// `data-slot="name"`): never translated, and kept left to right inside
// right-to-left text. The element is marked `data-guide-text="key"`, so
// that it can be found and written again in another language.
import { make } from '../base/elements.js';

/** A placeholder's content, made anew each time it is set. @typedef {() => Node} Slot */
/** @typedef {(key: string, values?: import('../base/translate.js').Values) => string} Translate */

/** @param {string} text @returns {Slot} */
export const code = (text) => () => Object.assign(make('code', undefined, text), { dir: 'ltr' });
/** A key of the keyboard. @param {string} text @returns {Slot} */
export const kbd = (text) => () => Object.assign(make('kbd', undefined, text), { dir: 'ltr' });
/** Figures such as `12 × 2`, which right to left would read backwards. @param {string} text @returns {Slot} */
export const figures = (text) => () => Object.assign(make('span', undefined, text), { dir: 'ltr' });
/** Words from elsewhere (the page's own catalog). @param {() => string} words @returns {Slot} */
export const words = (words) => () => make('span', undefined, words());

/**
 * @param {Element} element
 * @param {string} message with `{{name}}` placeholders
 * @param {Record<string, Slot>} slots
 */
export function setSentence(element, message, slots) {
  const pieces = message.split(/\{\{\s*(\w+)\s*\}\}/);
  element.replaceChildren(...pieces.map((piece, at) => {
    if (at % 2 === 0) return piece;
    if (!Object.hasOwn(slots, piece)) return `{{${piece}}}`;
    const slot = slots[piece]();
    if (slot instanceof Element) slot.setAttribute('data-slot', piece);
    return slot;
  }));
}

// Text set as plain text (a status, an attribute) with code in it: the
// code isolated, so that right to left it does not reorder.
/** @param {string} text */
export const isolate = (text) => `\u2068${text}\u2069`;
