// The reader of listings alone, under node: made-up listings in both
// notations and layouts, and listings that no rule of steps explains.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { gridOf, readArrayLayout, ruleFor, subscriptsOf } from '../../web/drawing/array-layout.js';

const brackets = (name, subscripts) => name + subscripts.map((s) => `[${s}]`).join('');
const parentheses = (name, subscripts) => `${name}(${subscripts.join(', ')})`;

// Every element of an array of these extents, printed as `write` writes
// it, with the byte `byteOf` puts it at, in the order of their bytes.
function listing(name, extents, write, byteOf) {
  const lines = [];
  const visit = (prefix) => {
    if (prefix.length === extents.length) {
      lines.push({ element: write(name, prefix), value: byteOf(prefix) });
      return;
    }
    for (let s = 0; s < extents[prefix.length]; s++) visit([...prefix, s]);
  };
  visit([]);
  return lines.sort((a, b) => a.value - b.value);
}

const rowMajor = (extents) => (s) => s.reduce((offset, subscript, place) => offset * extents[place] + subscript, 0);
const columnMajor = (extents) => (s) =>
  s.reduceRight((offset, subscript, place) => offset * extents[place] + subscript, 0);

const gridText = (grid) =>
  grid.planes.map((plane) => plane.rows.map((row) => row.map((cell) => cell.value).join(' ')).join(' / '));

describe('the reader of listings', () => {
  it('reads shape, steps and rule from listings of both layouts and notations', () => {
    const cases = [
      { name: 'a1', extents: [24], write: brackets, layout: rowMajor, pattern: 'a1[i]', rule: 'byte = i' },
      { name: 'a2', extents: [2, 12], write: brackets, layout: rowMajor, pattern: 'a2[i][j]', rule: 'byte = 12·i + j' },
      { name: 'a2', extents: [12, 2], write: parentheses, layout: columnMajor, pattern: 'a2(i, j)', rule: 'byte = i + 12·j' },
      { name: 'a3', extents: [2, 3, 4], write: brackets, layout: rowMajor, pattern: 'a3[i][j][k]', rule: 'byte = 12·i + 4·j + k' },
      { name: 'a3', extents: [4, 3, 2], write: parentheses, layout: columnMajor, pattern: 'a3(i, j, k)', rule: 'byte = i + 4·j + 12·k' },
      // The notation does not decide the layout: the bytes do.
      { name: 'b', extents: [3, 5], write: brackets, layout: columnMajor, pattern: 'b[i][j]', rule: 'byte = i + 3·j' },
    ];
    for (const { name, extents, write, layout, pattern, rule } of cases) {
      const read = readArrayLayout(listing(name, extents, write, layout(extents)));
      assert.equal(read.explained, true, `${pattern}: ${read.reason}`);
      assert.deepEqual(read.extents, extents, pattern);
      assert.equal(read.pattern, pattern);
      assert.equal(read.rule, rule, pattern);
    }
  });

  it('draws the first subscript down, the second across, and planes by the slowest', () => {
    const cases = [
      { extents: [2, 12], write: brackets, layout: rowMajor, planes: [null], shape: [2, 12], cornerRows: ['0 1 2', '12 13 14'] },
      { extents: [12, 2], write: parentheses, layout: columnMajor, planes: [null], shape: [12, 2], cornerRows: ['0 12', '1 13'] },
      { extents: [2, 3, 4], write: brackets, layout: rowMajor, planes: ['a[0][j][k]', 'a[1][j][k]'], shape: [3, 4], cornerRows: ['0 1 2', '4 5 6'] },
      { extents: [4, 3, 2], write: parentheses, layout: columnMajor, planes: ['a(i, j, 0)', 'a(i, j, 1)'], shape: [4, 3], cornerRows: ['0 4 8', '1 5 9'] },
      { extents: [24], write: brackets, layout: rowMajor, planes: [null], shape: [1, 24], cornerRows: ['0 1 2'] },
    ];
    for (const { extents, write, layout, planes, shape, cornerRows } of cases) {
      const grid = gridOf(readArrayLayout(listing('a', extents, write, layout(extents))));
      const what = extents.join(' × ');
      assert.deepEqual(grid.planes.map((plane) => plane.label), planes, what);
      for (const plane of grid.planes) {
        assert.deepEqual([plane.rows.length, plane.rows[0].length], shape, what);
      }
      const corner = grid.planes[0].rows.slice(0, 2).map((row) => row.slice(0, 3).map((cell) => cell.value).join(' '));
      assert.deepEqual(corner, cornerRows, what);
      // Every byte is drawn once.
      const drawn = gridText(grid).join(' / ').split(/ \/ | /).map(Number).sort((a, b) => a - b);
      assert.deepEqual(drawn, [...Array(24).keys()], what);
    }
  });

  it('puts an element\'s subscripts into its rule', () => {
    const cases = [
      { extents: [2, 3, 4], layout: rowMajor, subscripts: [1, 0, 1], text: '12·1 + 4·0 + 1 = 13' },
      { extents: [4, 3, 2], layout: columnMajor, subscripts: [1, 0, 1], text: '1 + 4·0 + 12·1 = 13' },
      { extents: [2, 12], layout: rowMajor, subscripts: [1, 0], text: '12·1 + 0 = 12' },
      { extents: [24], layout: rowMajor, subscripts: [7], text: '7 = 7' },
    ];
    for (const { extents, layout, subscripts, text } of cases) {
      const read = readArrayLayout(listing('a', extents, brackets, layout(extents)));
      assert.equal(ruleFor(read, subscripts), text);
    }
  });

  it('says why when no rule of steps explains a listing', () => {
    const rows = listing('a2', [2, 12], brackets, rowMajor([2, 12]));
    const swapped = rows.map((line) => ({ ...line }));
    [swapped[5].value, swapped[17].value] = [swapped[17].value, swapped[5].value];
    const cases = [
      { lines: swapped, reason: /No rule of steps explains this listing: a2\[0\]\[5\] holds 17/ },
      { lines: rows.slice(0, 23), reason: /spans 2 × 12 subscripts, but 23 of its elements are listed/ },
      { lines: [...rows, rows[3]], reason: /a2\[0\]\[3\] is listed twice/ },
      // Every line right, but a line moved: no program walks memory so.
      { lines: [rows[12], ...rows.slice(0, 12), ...rows.slice(13)],
        reason: /not in the order of memory: a2\[0\]\[0\] \(byte 0\) is listed after a2\[1\]\[0\] \(byte 12\)/ },
      { lines: [...rows.slice(1), { element: 'a2[0]', value: 0 }], reason: /a2\[0\] is not an element of a2 with 2 subscripts/ },
      { lines: [], reason: /holds no element/ },
      { lines: rows.map((line) => ({ ...line, value: 3 })), reason: /No rule of steps explains this listing/ },
      // More subscripts than a grid draws: the rule left out the seventh,
      // and the grid of five drew one of its two bytes.
      { lines: [{ element: 'a[0][0][0][0][0][0][0]', value: 0 }, { element: 'a[0][0][0][0][0][0][1]', value: 5 }],
        reason: /a\[0\]\[0\]\[0\]\[0\]\[0\]\[0\]\[0\] has 7 subscripts, more than the 3 a grid draws/ },
      { lines: [{ element: 'a[0][0][0][0][0]', value: 0 }, { element: 'a[0][0][0][0][1]', value: -1 }], reason: /has 5 subscripts/ },
    ];
    for (const { lines, reason } of cases) {
      const read = readArrayLayout(lines);
      assert.equal(read.explained, false, String(reason));
      assert.match(read.reason, reason);
    }
  });

  it('takes an element\'s text apart in either notation', () => {
    assert.deepEqual(subscriptsOf('a3[1][0][1]'), { name: 'a3', subscripts: [1, 0, 1] });
    assert.deepEqual(subscriptsOf('a3(1, 0, 1)'), { name: 'a3', subscripts: [1, 0, 1] });
    assert.deepEqual(subscriptsOf('a1(23)'), { name: 'a1', subscripts: [23] });
  });
});
