// The page's own words on a terminal, under node: broken at spaces to the
// terminal's width, never mid-word unless a word is longer than a line.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { wrapWords } from '../../web/base/word-wrap.js';

describe('words broken to a terminal\'s width', () => {
  const cases = [
    ['[rowlay ended with status 0]', 17, ['[rowlay ended', 'with status 0]']],
    ['[collay ended with status 0]', 17, ['[collay ended', 'with status 0]']],
    ['[rowlay could not run: unreachable executed]', 17, ['[rowlay could not', 'run: unreachable', 'executed]']],
    ['exactly seventeen', 17, ['exactly seventeen']],
    ['a rowlay.async.wasm-is-too-long word', 10, ['a', 'rowlay.asy', 'nc.wasm-is', '-too-long', 'word']],
    ['', 17, ['']],
  ];
  for (const [text, width, lines] of cases) {
    it(`breaks ${JSON.stringify(text)} at ${width}`, () => {
      const got = wrapWords(text, width);
      assert.deepEqual(got, lines);
      assert.ok(got.every((line) => line.length <= width), 'no line past the width');
    });
  }
});
