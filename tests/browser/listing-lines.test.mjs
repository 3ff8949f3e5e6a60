// The reading of printed lines, under node: which lines are listing lines
// and what they hold, output cut into lines however it arrives, and where
// a block begins.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { LineSplitter, beginsBlock, parseListingLine } from '../../web/base/listing-lines.js';

describe('listing lines', () => {
  const lines = [
    ['a2[1][0]: 12', { array: 'a2', element: 'a2[1][0]', value: 12 }],
    ['a3(3, 2, 1): 23', { array: 'a3', element: 'a3(3, 2, 1)', value: 23 }],
    ['a1(0): 0', { array: 'a1', element: 'a1(0)', value: 0 }],
    ['a1[23]: 23', { array: 'a1', element: 'a1[23]', value: 23 }],
    ['', null],
    ['a4[0]: 0', null],
    ['a2[1][0] = 12', null],
    ['a2(0,1): 12', null],
    ['a2[1](0): 12', null],
    [' a2[1][0]: 12', null],
    ['a2[1][0]: 12 ', null],
    ['a2[1][0]: -1', null],
    ['[collay ended with status 0]', null],
  ];
  for (const [line, parsed] of lines) {
    it(`reads ${JSON.stringify(line)}`, () => assert.deepEqual(parseListingLine(line), parsed));
  }

  it('cuts output into lines however it arrives, LF or CR LF, keeping the unfinished one', () => {
    const splitter = new LineSplitter();
    const pieces = ['a1(0', '): 0\r', '\na1(1): 1\r\n\r', '\na2'];
    const got = pieces.map((piece) => splitter.push(piece));
    assert.deepEqual(got, [[], [], ['a1(0): 0', 'a1(1): 1'], ['']]);
    assert.equal(splitter.partial, 'a2');
    splitter.reset();
    assert.deepEqual(splitter.push('x\n'), ['x']);
  });

  it('begins a block at the first line and wherever the array changes', () => {
    const listed = ['a1[22]: 22', 'a1[23]: 23', 'a2[0][0]: 0', 'a2[0][1]: 1', 'a3[0][0][0]: 0'].map(parseListingLine);
    assert.deepEqual(listed.map((line, at) => beginsBlock(line, listed[at - 1])), [true, false, true, false, true]);
  });
});
