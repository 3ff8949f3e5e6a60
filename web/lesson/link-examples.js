// An example link for each key the page reads from its address, made from
// the state it stands in: the current address with that one key set. The
// lesson's own keys are written as address-format.js writes them; `embed`,
// which the page reads but does not write, is added after them unless the
// address has it already. Pure.
import { formatAddress } from './address-format.js';

export const LINK_KEYS = ['rowlay', 'collay', 'byte', 'quiz', 'seed', 'embed', 'present', 'lang'];

// Whether the fragment has `key` among its `&`-separated parts.
/** @param {string} fragment @param {string} key */
function hasKey(fragment, key) {
  return fragment.replace(/^#/, '').split('&').some((part) => part.split('=')[0] === key);
}

/**
 * The fragment of each key's example: `{ key, fragment }` in LINK_KEYS's order.
 * @param {object} from
 * @param {string} from.hash the address's fragment now
 * @param {import('./address-format.js').LessonStateData} from.state the lesson's state now
 * @param {string[]} from.programs their names, each a key
 * @param {import('./address-format.js').IsAnchor} from.isAnchor
 * @param {number} from.seed the seed the questions' examples use
 * @returns {{ key: string, fragment: string }[]}
 */
export function linkExamples({ hash, state, programs, isAnchor, seed }) {
  const withState = (change) => formatAddress(hash, { ...state, ...change, blocks: { ...state.blocks, ...change.blocks } },
                                              programs, isAnchor);
  const withFlag = (key) => {
    const fragment = withState({});
    if (hasKey(fragment, key)) return fragment;
    return fragment === '' ? `#${key}` : `${fragment}&${key}`;
  };
  return LINK_KEYS.map((key) => {
    if (programs.includes(key)) {
      const block = state.blocks[key] === 1 ? 2 : state.blocks[key];
      return { key, fragment: withState({ blocks: { [key]: block } }) };
    }
    if (key === 'byte') return { key, fragment: withState({ byte: state.byte ?? 13 }) };
    if (key === 'quiz') return { key, fragment: withState({ quiz: true, seed }) };
    if (key === 'seed') return { key, fragment: withState({ seed }) };
    if (key === 'present') return { key, fragment: withState({ present: true }) };
    if (key === 'lang') return { key, fragment: withState({ lang: state.lang ?? 'es' }) };
    return { key, fragment: withFlag(key) };
  });
}
