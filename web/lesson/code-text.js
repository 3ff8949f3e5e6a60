// Code inside a sentence of the page's words (a2[1][0], rowlay, 12·1 + 0 =
// 12): never translated, and in a right-to-left language set apart by
// U+2068…U+2069 (first strong isolate), so that its own left-to-right
// order is kept whole within the sentence.
import { t } from '../base/words.js';

/** @param {string | number} code @returns {string} */
export function codeText(code) {
  return t('dir') === 'rtl' ? `\u2068${code}\u2069` : String(code);
}
