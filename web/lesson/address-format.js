// The lesson's state as a fragment, and back:
// `#rowlay=2&collay=3&byte=13&quiz&seed=7&present&lang=ja`, the block each
// program stands at, the pinned byte, whether the questions are on and their
// seed, whether the lesson is shown for a room (the projector mode), and the
// language the learner chose. Keys
// that others write there (`embed`, a course page's own) are kept byte for
// byte; a fragment that is the id of an element (`#bytes`) is an anchor,
// not a state. Pure.

/**
 * The lesson's state, as the address holds it.
 * @typedef {object} LessonStateData
 * @property {Record<string, number>} blocks the block each program stands at, 1 to 3
 * @property {number | null} byte the pinned byte, 0 to 23
 * @property {boolean} quiz whether the questions are on
 * @property {number | null} seed the questions' seed
 * @property {boolean} present whether the lesson is shown for a room
 * @property {string | null} lang the language chosen (a language tag), null where none was
 */

/** Whether a fragment is the id of an element of the page. @typedef {(fragment: string) => boolean} IsAnchor */

const BLOCKS = 3;
const BYTES = 24;
const SEEDS = 999999999;
// A language tag's shape (`ja`, `zh-Hans`, `pt-BR`); which are served is the
// page's to say.
const LANGUAGE_TAG = /^[A-Za-z]{2,3}(?:-[A-Za-z0-9]{2,8})*$/;

// The fragment's `&`-separated parts, each with its key decoded (null
// where it cannot be) and its text as written; none for an anchor.
/** @param {string} hash @param {IsAnchor} isAnchor @returns {{ key: string | null, value: string | null, text: string }[]} */
function partsOf(hash, isAnchor) {
  const fragment = hash.replace(/^#/, '');
  if (fragment === '' || isAnchor(fragment)) return [];
  return fragment.split('&').filter(Boolean).map((text) => {
    const [key, ...value] = text.split('=');
    return { key: decoded(key), value: value.length ? decoded(value.join('=')) : null, text };
  });
}

// A form-encoded piece of text, or null where its escapes are broken.
function decoded(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch {
    return null;
  }
}

// A key's one value as a whole number from `low` to `high`, else null: a
// key missing, given twice, or not such a number takes the default.
function wholeNumber(parts, key, low, high) {
  const values = parts.filter((part) => part.key === key);
  if (values.length !== 1 || !/^(0|[1-9]\d*)$/.test(values[0].value ?? '')) return null;
  const number = Number(values[0].value);
  return number >= low && number <= high ? number : null;
}

// A key's one value as a language tag, else null.
function languageTag(parts) {
  const values = parts.filter((part) => part.key === 'lang');
  return values.length === 1 && LANGUAGE_TAG.test(values[0].value ?? '') ? values[0].value : null;
}

// The keys of the page's own, in the order they are written.
export function ownKeys(programs) {
  return [...programs, 'byte', 'quiz', 'seed', 'present', 'lang'];
}

// Whether the fragment names any key of the page's own.
/** @param {string} hash @param {string[]} programs @param {IsAnchor} [isAnchor] */
export function namesOwnKeys(hash, programs, isAnchor = () => false) {
  const own = ownKeys(programs);
  return partsOf(hash, isAnchor).some(({ key }) => own.includes(key));
}

// The state from a fragment; `isAnchor(fragment)` tells an anchor.
/** @param {string} hash @param {string[]} programs @param {IsAnchor} [isAnchor] @returns {LessonStateData} */
export function parseAddress(hash, programs, isAnchor = () => false) {
  const parts = partsOf(hash, isAnchor);
  const blocks = Object.fromEntries(
    programs.map((name) => [name, wholeNumber(parts, name, 1, BLOCKS) ?? 1]));
  return {
    blocks,
    byte: wholeNumber(parts, 'byte', 0, BYTES - 1),
    quiz: parts.some(({ key }) => key === 'quiz'),
    seed: wholeNumber(parts, 'seed', 0, SEEDS),
    present: parts.some(({ key }) => key === 'present'),
    lang: languageTag(parts),
  };
}

// Whether two states are the same.
/** @param {LessonStateData} one @param {LessonStateData} other @param {string[]} programs */
export function sameState(one, other, programs) {
  return one.byte === other.byte && one.quiz === other.quiz && one.seed === other.seed &&
    one.present === other.present && one.lang === other.lang &&
    programs.every((name) => one.blocks[name] === other.blocks[name]);
}

// The fragment for `state`, with the parts of `hash` that are not the
// page's after its own, exactly as they were written. The blocks are
// written once a program has moved or the fragment named them; the byte
// where one is pinned; `quiz` while the questions are on; the seed where
// there is one; `present` in the projector mode; `lang` once one was chosen.
/**
 * @param {string} hash @param {LessonStateData} state @param {string[]} programs @param {IsAnchor} [isAnchor]
 * @returns {string}
 */
export function formatAddress(hash, state, programs, isAnchor = () => false) {
  const parts = partsOf(hash, isAnchor);
  const own = ownKeys(programs);
  const named = parts.some(({ key }) => programs.includes(key));
  const written = [];
  if (named || programs.some((name) => state.blocks[name] !== 1)) {
    for (const name of programs) written.push(`${name}=${state.blocks[name]}`);
  }
  if (state.byte !== null) written.push(`byte=${state.byte}`);
  if (state.quiz) written.push('quiz');
  if (state.seed !== null) written.push(`seed=${state.seed}`);
  if (state.present) written.push('present');
  if (state.lang !== null) written.push(`lang=${state.lang}`);
  for (const part of parts) {
    if (!own.includes(part.key)) written.push(part.text);
  }
  return written.length ? `#${written.join('&')}` : '';
}
