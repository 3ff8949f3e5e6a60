// The reader of listings for random listings, as printed text: every valid
// listing of any shape, storage order and notation gives the rule that its
// every line satisfies, and a listing with one line moved, dropped,
// doubled or altered gives a sentence, never a rule that a line breaks.
// fast-check prints the seed and the shrunk listing of a failure.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import fc from 'fast-check';
import { gridOf, readArrayLayout, ruleFor } from '../../web/drawing/array-layout.js';
import { LineSplitter, parseListingLine } from '../../web/base/listing-lines.js';

// A failure says which assertion failed, beside the seed and the listing.
fc.configureGlobal({ includeErrorInReport: true });

const NOTATIONS = {
  brackets: (name, subscripts) => name + subscripts.map((s) => `[${s}]`).join(''),
  parentheses: (name, subscripts) => `${name}(${subscripts.join(', ')})`,
};
const NAMES = ['i', 'j', 'k', 'l', 'm', 'n'];

// Every ordered shape of one to three extents with 24 elements, as the
// programs' 24 bytes may be shaped.
const divisors = (n) => [...Array(n).keys()].map((d) => d + 1).filter((d) => n % d === 0);
const SHAPES_OF_24 = [
  [24],
  ...divisors(24).map((a) => [a, 24 / a]),
  ...divisors(24).flatMap((a) => divisors(24 / a).map((b) => [a, b, 24 / a / b])),
];

// An array of these extents stored in `order` (its places, fastest first:
// row-major is the last place first, column-major the first), written in
// one notation: its lines in storage order, as both programs print them.
const listing = (extents) =>
  fc.record({
    extents: fc.constant(extents),
    order: fc.shuffledSubarray([...extents.keys()], { minLength: extents.length, maxLength: extents.length }),
    notation: fc.constantFrom(...Object.keys(NOTATIONS)),
  });
function linesOf({ extents, order }) {
  const strides = [];
  let stride = 1;
  for (const place of order) {
    strides[place] = stride;
    stride *= extents[place];
  }
  const lines = [];
  const visit = (prefix) => {
    if (prefix.length === extents.length) {
      const value = prefix.reduce((sum, s, place) => sum + s * strides[place], 0);
      lines.push({ name: `a${extents.length}`, subscripts: prefix, value });
      return;
    }
    for (let s = 0; s < extents[prefix.length]; s++) visit([...prefix, s]);
  };
  visit([]);
  lines.sort((a, b) => a.value - b.value);
  return { strides, lines };
}
const listingOf24 = fc.constantFrom(...SHAPES_OF_24).chain(listing);
const listingOfAnyCount = fc.array(fc.integer({ min: 1, max: 5 }), { minLength: 1, maxLength: 3 }).chain(listing);

// The listing as a program prints it, with either line end, cut into
// pieces at random as output arrives, read back as the page reads it.
const printing = fc.record({ lineEnd: fc.constantFrom('\n', '\r\n'), cuts: fc.array(fc.nat(), { maxLength: 6 }) });
function readPrinted(notation, lines, { lineEnd, cuts }) {
  const text = `${lines.map(({ name, subscripts, value }) => `${NOTATIONS[notation](name, subscripts)}: ${value}`).join(lineEnd)}${lineEnd}${lineEnd}`;
  const at = [...new Set(cuts.map((cut) => cut % (text.length + 1)))].sort((a, b) => a - b);
  const splitter = new LineSplitter();
  const read = [];
  [0, ...at].forEach((from, index) => read.push(...splitter.push(text.slice(from, at[index] ?? text.length))));
  return readArrayLayout(read.map(parseListingLine).filter((line) => line !== null));
}

// The byte a rule as shown ('byte = 12·i + j + 3') gives an element.
function byRule(rule, subscripts) {
  const terms = rule.replace(/^byte = /, '').split(' + ');
  return terms.reduce((sum, termText) => {
    const scaled = /^(-?\d+)·([ijklmn])$/.exec(termText);
    if (scaled) return sum + Number(scaled[1]) * subscripts[NAMES.indexOf(scaled[2])];
    if (/^[ijklmn]$/.test(termText)) return sum + subscripts[NAMES.indexOf(termText)];
    assert.match(termText, /^-?\d+$/, `a term of ${rule}`);
    return sum + Number(termText);
  }, 0);
}

// Every line of the listing ({ subscripts, value }) satisfies the rule
// shown and its own filled-in rule, each at a byte of its own, and the
// grid draws each line once.
function assertRuleOfEveryLine(read, lines) {
  assert.equal(read.elements.size, lines.length, 'elements read');
  assert.equal(new Set(lines.map(({ value }) => value)).size, lines.length, 'two elements at one byte');
  for (const { subscripts, value } of lines) {
    const what = `[${subscripts}]: ${value}`;
    assert.equal(byRule(read.rule, subscripts), value, `${what} under ${read.rule}`);
    const [sum, result] = ruleFor(read, subscripts).split(' = ');
    const terms = sum.split(' + ').map((part) => part.split('·').reduce((product, n) => product * Number(n), 1));
    assert.deepEqual([terms.reduce((a, b) => a + b, 0), Number(result)], [value, value], `${what}, filled in`);
  }
  const drawn = gridOf(read).planes.flatMap((plane) => plane.rows.flat()).map((cell) => cell?.value);
  const byValue = (a, b) => a - b;
  assert.deepEqual(drawn.sort(byValue), lines.map(({ value }) => value).sort(byValue), 'bytes drawn');
}

// One change to a listing's lines. Alterations change what a line says:
// its byte, one subscript, the array's name, or the count of subscripts.
const change = fc.oneof(
  fc.record({ kind: fc.constant('moved'), from: fc.nat(), to: fc.nat() }),
  fc.record({ kind: fc.constant('dropped'), at: fc.nat() }),
  fc.record({ kind: fc.constant('doubled'), at: fc.nat(), to: fc.nat() }),
  fc.record({ kind: fc.constant('value'), at: fc.nat(), value: fc.nat({ max: 100 }) }),
  fc.record({ kind: fc.constant('subscript'), at: fc.nat(), place: fc.nat(), subscript: fc.nat({ max: 30 }) }),
  fc.record({ kind: fc.constant('name'), at: fc.nat(), name: fc.constantFrom('a1', 'a2', 'a3') }),
  fc.record({ kind: fc.constant('subscripts'), at: fc.nat(), more: fc.boolean() }),
);

// The lines with the change made, or null where it changes nothing.
function changed(lines, { kind, from, to, at, value, place, subscript, name, more }) {
  const result = lines.map((line) => ({ ...line, subscripts: [...line.subscripts] }));
  const count = result.length;
  const line = result[(at ?? 0) % count];
  if (kind === 'moved') {
    if (from % count === to % count) return null;
    result.splice(to % count, 0, ...result.splice(from % count, 1));
  }
  if (kind === 'dropped') result.splice(at % count, 1);
  if (kind === 'doubled') result.splice(to % (count + 1), 0, { ...line });
  if (kind === 'value') {
    if (line.value === value) return null;
    line.value = value;
  }
  if (kind === 'subscript') {
    const p = place % line.subscripts.length;
    if (line.subscripts[p] === subscript) return null;
    line.subscripts[p] = subscript;
  }
  if (kind === 'name') {
    if (line.name === name) return null;
    line.name = name;
  }
  if (kind === 'subscripts') {
    // A line with no subscript is no listing line: that is a drop.
    if (!more && line.subscripts.length === 1) return null;
    if (more) line.subscripts.push(0);
    else line.subscripts.pop();
  }
  return result;
}

const isLastOfOneRow = (extents, subscripts) =>
  extents.filter((extent) => extent > 1).length === 1 && subscripts.every((s, place) => s === extents[place] - 1);

describe('the reader of listings for random listings', () => {
  it('gives every valid listing of any shape, order and notation the rule its every line satisfies', () => {
    fc.assert(
      fc.property(fc.oneof(listingOf24, listingOfAnyCount), printing, (valid, print) => {
        const { strides, lines } = linesOf(valid);
        const read = readPrinted(valid.notation, lines, print);
        assert.equal(read.explained, true, read.reason);
        assert.deepEqual(read.extents, valid.extents);
        assert.deepEqual(read.steps, strides.map((stride, place) => (valid.extents[place] === 1 ? 0 : stride)));
        assert.equal(read.pattern, NOTATIONS[valid.notation](`a${valid.extents.length}`, NAMES.slice(0, valid.extents.length)));
        assertRuleOfEveryLine(read, lines);
      }),
    );
  });

  it('gives a listing with a line moved, dropped, doubled or altered a sentence', () => {
    fc.assert(
      fc.property(listingOf24, change, printing, (valid, what, print) => {
        const { lines } = linesOf(valid);
        const changedLines = changed(lines, what);
        fc.pre(changedLines !== null);
        const read = readPrinted(valid.notation, changedLines, print);
        const original = readPrinted(valid.notation, lines, print);
        if (what.kind === 'dropped' && isLastOfOneRow(valid.extents, lines[what.at % lines.length].subscripts)) {
          // Without its last line, a row of 24 is a row of 23 that the
          // same rule explains.
          assert.equal(read.rule, original.rule, read.reason);
          assert.equal(read.elements.size, 23);
        } else {
          assert.equal(read.explained, false, `${what.kind}: read as ${read.rule}`);
          assert.match(read.reason, /^\S.*\.$/);
        }
        if (read.explained) assertRuleOfEveryLine(read, changedLines);
      }),
    );
  });

  it('gives listings of any rank, steps and bytes the rule of their every line, or a sentence', () => {
    const anyListing = fc
      .record({
        extents: fc.array(fc.integer({ min: 1, max: 3 }), { minLength: 1, maxLength: 8 }),
        steps: fc.array(fc.integer({ min: -20, max: 20 }), { minLength: 8, maxLength: 8 }),
        origin: fc.integer({ min: -5, max: 30 }),
        noise: fc.array(fc.record({ at: fc.nat(), by: fc.integer({ min: -3, max: 3 }) }), { maxLength: 2 }),
      })
      .filter(({ extents }) => extents.reduce((a, b) => a * b, 1) <= 300);
    fc.assert(
      fc.property(anyListing, ({ extents, steps, origin, noise }) => {
        const lines = [];
        const visit = (prefix) => {
          if (prefix.length === extents.length) {
            const value = prefix.reduce((sum, s, place) => sum + s * steps[place], origin);
            lines.push({ element: NOTATIONS.brackets('a', prefix), subscripts: prefix, value });
            return;
          }
          for (let s = 0; s < extents[prefix.length]; s++) visit([...prefix, s]);
        };
        visit([]);
        for (const { at, by } of noise) lines[at % lines.length].value += by;
        // Printed as a program walks its array: in the order of memory.
        lines.sort((a, b) => a.value - b.value);
        const read = readArrayLayout(lines);
        const distinct = new Set(lines.map(({ value }) => value)).size === lines.length;
        if (!read.explained) {
          assert.match(read.reason, /^\S.*\.$/);
          // Steps of any sign, padding and origin are still a rule of steps.
          assert.ok(noise.length > 0 || !distinct || extents.length > 3, `refused: ${read.reason}`);
          return;
        }
        assertRuleOfEveryLine(read, lines);
      }),
    );
  });
});
