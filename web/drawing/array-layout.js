// Works out how an array is laid out in memory from nothing but its
// listing: the lines a program printed for one block, each an element's
// text ('a2[1][0]', 'a2(0, 1)') and the byte value beside it. Nothing here
// knows a program, a notation or a shape:
// - the shape is the largest subscript printed in each place, plus one;
// - the step of each subscript is the value of the element with that
//   subscript 1 and the others 0, less the value of the element with all 0;
// - then every printed line is checked against the rule those steps make,
//   and the lines against the order of memory, in which a program that
//   walks its array prints them.
// A listing that no such rule explains says why instead, and so does one of
// more subscripts than a grid draws (planes of rows: three), in the
// language shown whenever it is read.
import { sentence } from '../base/code-words.js';

/**
 * A printed element with its subscripts in written order.
 * @typedef {{ element: string, value: number, subscripts: number[] }} PrintedElement
 */

/**
 * A listing that a strided rule explains.
 * @typedef {object} Layout
 * @property {true} explained
 * @property {string} name the array's
 * @property {number[]} extents each subscript's, in written order
 * @property {number[]} steps each subscript's step
 * @property {number} origin the byte of the element with all subscripts 0
 * @property {string} sample the first element printed, for its notation
 * @property {string} pattern the element's text with the subscripts' names: 'a2[i][j]'
 * @property {string} rule 'byte = 4·i + j'
 * @property {Map<string, PrintedElement>} elements by 'i,j,k' key
 * @property {undefined} [reason] none: see Unexplained
 */

/**
 * A listing that no such rule explains, and why, in the language shown when read.
 * @typedef {{ explained: false, reason: string }} Unexplained
 */

export const SUBSCRIPT_NAMES = ['i', 'j', 'k', 'l', 'm', 'n'];
const MOST_SUBSCRIPTS = 3;

// The element's name and its subscripts in written order, taken from its
// text: 'a3[1][0][1]' and 'a3(1, 0, 1)' give a3 and [1, 0, 1].
/** @param {string} element @returns {{ name: string, subscripts: number[] }} */
export function subscriptsOf(element) {
  const name = /^[A-Za-z_]\w*/.exec(element)?.[0] ?? '';
  const subscripts = [...element.slice(name.length).matchAll(/\d+/g)].map((match) => Number(match[0]));
  return { name, subscripts };
}

// The element's text with each subscript given by `replace(position)`, in
// the program's own notation: 'a2[1][0]' gives 'a2[i][j]' for the names.
function rewriteSubscripts(element, replace) {
  const name = subscriptsOf(element).name;
  let position = 0;
  return name + element.slice(name.length).replace(/\d+/g, () => replace(position++));
}

// `sample`'s text with these subscripts: 'a2[0][0]' and [1, 0] give
// 'a2[1][0]', 'a2(0, 0)' and [1, 0] give 'a2(1, 0)'.
/** @param {string} sample @param {number[]} subscripts */
export function elementLike(sample, subscripts) {
  return rewriteSubscripts(sample, (position) => String(subscripts[position]));
}

const keyOf = (subscripts) => subscripts.join(',');

function product(numbers) {
  return numbers.reduce((total, number) => total * number, 1);
}

// One term of a rule: '12·i', 'j', or nothing for a step of 0.
function term(step, factor) {
  if (step === 0) return null;
  return step === 1 ? factor : `${step}·${factor}`;
}

function sumText(terms) {
  return terms.filter((part) => part !== null).join(' + ') || '0';
}

// `lines` in the order printed. Returns the layout when a strided rule
// explains them all, otherwise why not, in a sentence for the page.
/** @param {{ element: string, value: number }[]} lines @returns {Layout | Unexplained} */
export function readArrayLayout(lines) {
  if (lines.length === 0) return unexplained('noElement');
  const first = subscriptsOf(lines[0].element);
  const rank = first.subscripts.length;
  if (rank === 0) return unexplained('noSubscript', { element: lines[0].element });
  if (rank > MOST_SUBSCRIPTS) {
    return unexplained('tooMany', { element: lines[0].element, rank, most: MOST_SUBSCRIPTS });
  }
  const elements = new Map();
  for (const { element, value } of lines) {
    const { name, subscripts } = subscriptsOf(element);
    if (name !== first.name || subscripts.length !== rank) {
      return unexplained('notElement', { element, array: first.name, rank });
    }
    const key = keyOf(subscripts);
    if (elements.has(key)) return unexplained('twice', { element });
    elements.set(key, { element, value, subscripts });
  }

  const extents = Array.from({ length: rank }, (_, place) =>
    Math.max(...[...elements.values()].map(({ subscripts }) => subscripts[place])) + 1,
  );
  if (elements.size !== product(extents)) {
    return unexplained('missing', { array: first.name, extents: extents.join(' × '), listed: elements.size });
  }

  const zero = new Array(rank).fill(0);
  const origin = elements.get(keyOf(zero)).value;
  const steps = zero.map((_, place) => {
    if (extents[place] === 1) return 0;
    const unit = zero.map((__, other) => (other === place ? 1 : 0));
    return elements.get(keyOf(unit)).value - origin;
  });
  for (const { element, value, subscripts } of elements.values()) {
    const byRule = byteAt({ origin, steps }, subscripts);
    if (byRule !== value) {
      return unexplained('offRule', { element, value, expected: byRule });
    }
  }
  const values = new Set([...elements.values()].map(({ value }) => value));
  if (values.size !== elements.size) {
    return unexplained('sameByte');
  }
  const outOfOrder = lines.findIndex((line, index) => index > 0 && line.value < lines[index - 1].value);
  if (outOfOrder > 0) {
    const [before, after] = [lines[outOfOrder - 1], lines[outOfOrder]];
    return unexplained('outOfOrder', {
      after: after.element, afterValue: after.value, before: before.element, beforeValue: before.value,
    });
  }

  const names = SUBSCRIPT_NAMES.slice(0, rank);
  const pattern = rewriteSubscripts(lines[0].element, (position) => names[position]);
  const terms = names.map((factor, place) => term(steps[place], factor));
  if (origin !== 0) terms.push(String(origin));
  return {
    explained: true,
    name: first.name,
    extents,
    steps,
    origin,
    sample: lines[0].element,
    pattern,
    rule: `byte = ${sumText(terms)}`,
    elements,
  };
}

// Why, by its message's key and its code (elements, numbers of bytes and
// subscripts), written out each time it is read.
/** @param {string} key @param {Record<string, string | number>} [code] @returns {Unexplained} */
function unexplained(key, code = {}) {
  return { explained: false, get reason() { return sentence(`layout.${key}`, code); } };
}

// The rule with one element's subscripts put in:
// '12·1 + 4·0 + 1 = 13' for a3[1][0][1] of a row-major 2 × 3 × 4. A
// subscript of 0 still shows, so that the learner sees every place.
/** @param {{ steps: number[], origin: number }} layout @param {number[]} subscripts */
export function ruleFor(layout, subscripts) {
  const shown = subscripts.map((subscript, place) =>
    layout.steps[place] === 1 ? String(subscript) : `${layout.steps[place]}·${subscript}`,
  );
  if (layout.origin !== 0) shown.push(String(layout.origin));
  return `${shown.join(' + ')} = ${byteAt(layout, subscripts)}`;
}

function byteAt({ origin, steps }, subscripts) {
  return origin + subscripts.reduce((sum, subscript, place) => sum + subscript * steps[place], 0);
}

// The array as a learner draws it: planes, one for each value of the
// slowest subscript (the one whose step is largest) when there are more
// than two; in each plane, the first remaining subscript down and the
// second across. A single subscript makes one row. Each cell is the
// printed { element, value, subscripts }.
/** @param {Layout} layout */
export function gridOf(layout) {
  const rank = layout.extents.length;
  const places = [...Array(rank).keys()];
  let planePlace = null;
  if (rank > 2) {
    planePlace = places.reduce((widest, place) => (layout.steps[place] > layout.steps[widest] ? place : widest));
  }
  const inPlane = places.filter((place) => place !== planePlace);
  const down = rank === 1 ? null : inPlane[0];
  const across = rank === 1 ? inPlane[0] : inPlane[1];
  const planeCount = planePlace === null ? 1 : layout.extents[planePlace];
  const rowCount = down === null ? 1 : layout.extents[down];
  const columnCount = layout.extents[across];

  const planes = [];
  for (let plane = 0; plane < planeCount; plane++) {
    const rows = [];
    for (let row = 0; row < rowCount; row++) {
      const cells = [];
      for (let column = 0; column < columnCount; column++) {
        const subscripts = new Array(rank).fill(0);
        if (planePlace !== null) subscripts[planePlace] = plane;
        if (down !== null) subscripts[down] = row;
        subscripts[across] = column;
        cells.push(layout.elements.get(keyOf(subscripts)));
      }
      rows.push(cells);
    }
    const label =
      planePlace === null
        ? null
        : rewriteSubscripts(layout.sample, (position) =>
            position === planePlace ? String(plane) : SUBSCRIPT_NAMES[position],
          );
    planes.push({ label, rows });
  }
  return { planes, down, across, planePlace };
}

// How gridOf lays an array out, in words of the language shown: 'a plane
// for each i; j down, k across', 'i down, j across', 'i across' (with
// `inLines`, the count of a line of one subscript: 'i across, in lines of 12').
/**
 * @param {{ down: number | null, across: number, planePlace: number | null }} grid
 * @param {number} [inLines]
 */
export function gridOrientation({ down, across, planePlace }, inLines) {
  const names = {
    plane: SUBSCRIPT_NAMES[planePlace] ?? '', down: SUBSCRIPT_NAMES[down] ?? '', across: SUBSCRIPT_NAMES[across],
  };
  if (planePlace !== null) return sentence('grid.planes', names);
  if (down !== null) return sentence('grid.downAcross', names);
  return inLines === undefined ? sentence('grid.across', names) : sentence('grid.acrossInLines', names, { length: inLines });
}
