// The questions of "Check yourself", drawn from a program's reference
// listing (reference-run.js) and judged by what the program then prints.
// Everything comes from the listings: the element's text as printed, its
// byte, and the array's extents and steps as array-layout.js reads them.
// The row-versus-column slip is the other storage order applied to the
// same array: the byte (or element) a learner gets who reads this array's
// extents the other way round. Pure.
import { t } from '../base/words.js';
import { elementLike, readArrayLayout, ruleFor, subscriptsOf } from '../drawing/array-layout.js';
import { isolate } from '../base/code-words.js';

/** @typedef {import('../base/listing-lines.js').ListingLine} ListingLine */

/**
 * A question about an element of a block: which byte it holds, or which element holds a byte.
 * @typedef {object} Question
 * @property {'byte' | 'element'} kind what is asked for
 * @property {string} array
 * @property {string} element the element asked about, or holding the byte asked about
 * @property {number} value its byte
 * @property {number} number the block's, in the program's listing
 * @property {string} sample the block's first element, to show its notation
 */

/**
 * Where a wrong answer is what the other storage order gives on the same array's extents.
 * @typedef {object} Slip
 * @property {string} element @property {number} value
 * @property {string} order 'row-major' or 'column-major', the other order
 * @property {number[]} extents @property {string} rule its rule filled in
 */

/**
 * The verdict on an answer. A right answer is never a slip.
 * @typedef {object} Verdict
 * @property {boolean | null} right null: skipped
 * @property {ListingLine | null} line the printed line of the element asked, null if it was not printed
 * @property {string} rule its rule filled in
 * @property {Slip | null} slip
 * @property {string | null} note why the answer names no element
 */

// A whole number below `count` from the text: its hash (FNV-1a), mixed
// (murmur3's finish) so that nearby texts draw far apart.
/** @param {string} text @param {number} count */
function pick(text, count) {
  let hash = 0x811c9dc5;
  for (const char of text) hash = Math.imul(hash ^ char.charCodeAt(0), 16777619);
  hash = Math.imul(hash ^ (hash >>> 16), 0x85ebca6b);
  hash = Math.imul(hash ^ (hash >>> 13), 0xc2b2ae35);
  return ((hash ^ (hash >>> 16)) >>> 0) % count;
}

// The question about `block` (one of listingBlocks()), the `number`th
// printed by `program`: the same for the same seed.
/**
 * @param {import('./reference-run.js').Block} block
 * @param {{ seed: number, program: string, number: number }} draw
 * @returns {Question}
 */
export function drawQuestion(block, { seed, program, number }) {
  const drawn = `${seed}/${program}/${number}`;
  const kind = pick(drawn, 2) ? 'element' : 'byte';
  const { array, lines } = block;
  const { element, value } = lines[pick(`${drawn}/line`, lines.length)];
  return { kind, array, element, value, number, sample: lines[0].element };
}

// The question in words, in the language shown.
/** @param {Question} question */
export function questionLabel({ kind, array, element, value }) {
  return kind === 'byte'
    ? t('question.byte', { element: isolate(element) })
    : t('question.element', { array: isolate(array), value: isolate(value) });
}

// What an answer to the question looks like, in the language shown.
/** @param {Question} question */
export function questionHint({ kind, sample }) {
  return kind === 'byte'
    ? t('question.byteHint')
    : t('question.elementHint', { sample: isolate(sample), zeros: isolate(subscriptsOf(sample).subscripts.join(',')) });
}

const ORDER_NAMES = { row: 'row-major', column: 'column-major' };

// The steps of each subscript when the last one varies fastest (row) or
// the first (column).
/** @param {number[]} extents @param {string} order 'row' or 'column' @returns {number[]} */
function stepsOf(extents, order) {
  const places = [...extents.keys()];
  if (order === 'row') places.reverse();
  const steps = [];
  let step = 1;
  for (const place of places) {
    steps[place] = step;
    step *= extents[place];
  }
  return steps;
}

// 'row' or 'column', the order the listing's layout is stored in; null
// where it is neither, or both (one subscript that varies).
/** @param {import('../drawing/array-layout.js').Layout} layout @returns {string | null} */
export function storageOrderOf(layout) {
  if (layout.origin !== 0) return null;
  const fits = (order) => stepsOf(layout.extents, order)
    .every((step, place) => layout.extents[place] === 1 || step === layout.steps[place]);
  const orders = ['row', 'column'].filter(fits);
  return orders.length === 1 ? orders[0] : null;
}

// The layout as it would be stored in the other order, or null.
function otherOrder(layout) {
  const order = storageOrderOf(layout);
  if (order === null) return null;
  const other = order === 'row' ? 'column' : 'row';
  return { order: other, origin: 0, steps: stepsOf(layout.extents, other), extents: layout.extents };
}

const byteAt = ({ steps }, subscripts) => subscripts.reduce((sum, subscript, place) => sum + subscript * steps[place], 0);

// The answer the row-versus-column slip gives to `question` about a block
// printed as `lines`: the byte the other storage order puts the element
// at, or the element it keeps the byte in; null where the block is stored
// in neither order, or the slip gives the right answer.
/** @param {Question} question @param {ListingLine[]} lines @returns {string | null} */
export function slipAnswer(question, lines) {
  const layout = readArrayLayout(lines);
  const other = layout.explained ? otherOrder(layout) : null;
  if (other === null) return null;
  const line = lines.find(({ element, value }) => (question.kind === 'byte' ? element === question.element : value === question.value));
  if (question.kind === 'byte') {
    const value = byteAt(other, subscriptsOf(line.element).subscripts);
    return value === line.value ? null : String(value);
  }
  const at = lines.map(({ element }) => subscriptsOf(element).subscripts).find((subscripts) => byteAt(other, subscripts) === line.value);
  const element = at ? elementLike(line.element, at) : null;
  return element === line.element ? null : element;
}

const PAST_EXTENT = ['verdict.pastFirst', 'verdict.pastSecond', 'verdict.pastThird'];

// Why these subscripts name no element of the layout, or null; in the
// language shown.
/** @param {import('../drawing/array-layout.js').Layout} layout @param {number[]} subscripts */
function outOfShape(layout, subscripts) {
  const { name, extents, sample } = layout;
  const array = isolate(name);
  if (subscripts.length !== extents.length) return t('verdict.subscripts', { array, count: extents.length });
  const past = subscripts.findIndex((subscript, place) => subscript >= extents[place]);
  if (past < 0) return null;
  return t(PAST_EXTENT[past] ?? 'verdict.pastNth', {
    element: isolate(elementLike(sample, subscripts)), array, extent: isolate(extents[past]), place: past + 1,
  });
}

// The verdict on `answer` (readAnswer()'s reading, or null for a skip)
// once the program has printed `printed`, its lines of the question's
// array in this run. Its note is in the language shown: judged again, the
// same answer gives the same verdict in another.
/**
 * @param {Question} question @param {import('./quiz-answers.js').Reading | null} answer
 * @param {ListingLine[]} printed
 * @returns {Verdict}
 */
export function judge(question, answer, printed) {
  const found = printed.find((line) => (question.kind === 'byte'
    ? line.element === question.element
    : line.value === question.value));
  if (found === undefined) return { right: null, line: null, rule: '', slip: null, note: null };
  const layout = readArrayLayout(printed);
  const { subscripts } = subscriptsOf(found.element);
  const rule = layout.explained ? ruleFor(layout, subscripts) : '';
  /** @type {Verdict} */
  const result = { right: null, line: found, rule, slip: null, note: null };
  if (answer === null) return result;
  const other = layout.explained ? otherOrder(layout) : null;
  const slipAt = (at) => {
    const value = byteAt(other, at);
    return { element: elementLike(found.element, at), value, order: ORDER_NAMES[other.order],
             extents: other.extents, rule: ruleFor(other, at) };
  };
  if (question.kind === 'byte') {
    result.right = answer.number === found.value;
    if (!result.right && other !== null && byteAt(other, subscripts) === answer.number) result.slip = slipAt(subscripts);
    return result;
  }
  const given = answer.subscripts;
  result.note = layout.explained ? outOfShape({ ...layout, sample: found.element }, given) : null;
  result.right = result.note === null && given.join() === subscripts.join();
  if (!result.right && result.note === null && other !== null && byteAt(other, given) === found.value) {
    result.slip = slipAt(given);
  }
  return result;
}

const SLIPS = {
  byte: { 'row-major': 'verdict.slipByteRow', 'column-major': 'verdict.slipByteColumn' },
  element: { 'row-major': 'verdict.slipElementRow', 'column-major': 'verdict.slipElementColumn' },
};

// The verdict on `question` in words, in the language shown: whether it
// was right, what was answered, why it names no element, what the program
// printed with its rule, and the slip. Sentences of their own, each whole.
/**
 * @param {Question} question @param {Verdict} verdict
 * @param {{ program: string, answered: string | null }} told
 */
export function verdictText(question, verdict, { program, answered }) {
  const { right, line, rule, slip, note } = verdict;
  const words = [t(right === null ? 'verdict.skipped' : right ? 'verdict.right' : 'verdict.notRight')];
  if (answered !== null) words.push(t('verdict.answered', { answer: isolate(answered) }));
  if (note) words.push(note);
  const printed = { program: isolate(program), line: isolate(`${line.element}: ${line.value}`), rule: isolate(rule) };
  words.push(t(rule ? 'verdict.printedRule' : 'verdict.printed', printed));
  if (slip) {
    words.push(t(SLIPS[question.kind][slip.order], {
      value: isolate(slip.value), element: isolate(slip.element),
      extents: isolate(slip.extents.join(' × ')), rule: isolate(slip.rule),
    }));
  }
  // A space between sentences, but none after a full-width stop (ja, zh).
  return words.join(' ').replace(/([。！？]) /gu, '$1');
}
