// The questions of "Check yourself" for random listings of any shape,
// storage order and notation: a seed always draws the same question, from
// the block; the right answer, however spaced and with or without the
// array's name, is judged right, any other not; the printed line and its
// filled-in rule come with the verdict; and a wrong answer is called the
// row-versus-column slip exactly where the other listing gives it to the
// same subscripts. fast-check prints the seed and the shrunk case of a
// failure.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import fc from 'fast-check';
import { drawQuestion, judge } from '../../web/lesson/quiz-questions.js';

fc.configureGlobal({ includeErrorInReport: true });

const NOTATIONS = {
  brackets: (name, subscripts) => name + subscripts.map((s) => `[${s}]`).join(''),
  parentheses: (name, subscripts) => `${name}(${subscripts.join(', ')})`,
};

// An array of these extents stored in `order` (its places, fastest first),
// as a program lists it: { array, lines: [{ array, element, value }] } in
// storage order, each line with its subscripts beside it.
function listingOf(extents, order, notation) {
  const strides = [];
  let stride = 1;
  for (const place of order) {
    strides[place] = stride;
    stride *= extents[place];
  }
  const array = `a${extents.length}`;
  const lines = [];
  const visit = (prefix) => {
    if (prefix.length === extents.length) {
      const value = prefix.reduce((sum, s, place) => sum + s * strides[place], 0);
      lines.push({ array, element: NOTATIONS[notation](array, prefix), value, subscripts: prefix });
      return;
    }
    for (let s = 0; s < extents[prefix.length]; s++) visit([...prefix, s]);
  };
  visit([]);
  lines.sort((a, b) => a.value - b.value);
  return { array, lines };
}

// Two programs' blocks of one array: the same extents, each its own
// storage order and notation.
const blocks = fc.array(fc.integer({ min: 1, max: 4 }), { minLength: 1, maxLength: 3 }).chain((extents) => {
  const order = fc.shuffledSubarray([...extents.keys()], { minLength: extents.length, maxLength: extents.length });
  const notation = fc.constantFrom(...Object.keys(NOTATIONS));
  return fc.tuple(order, notation, order, notation).map(([ownOrder, ownNotation, otherOrder, otherNotation]) => ({
    own: listingOf(extents, ownOrder, ownNotation),
    other: listingOf(extents, otherOrder, otherNotation),
  }));
});
const drawing = fc.record({ seed: fc.nat(), program: fc.constantFrom('rowlay', 'collay'), number: fc.integer({ min: 2, max: 3 }) });

// The asked element's line in the block.
const lineOf = (question, { lines }) => lines.find((line) => (question.kind === 'byte'
  ? line.element === question.element
  : line.value === question.value));

// An element's text as a learner may type it: the array's name or not,
// spaces anywhere between its characters.
const typed = (element, array) => fc.record({ named: fc.boolean(), spaces: fc.array(fc.nat({ max: 2 }), { maxLength: 20 }) })
  .map(({ named, spaces }) => [...(named ? element : element.slice(array.length))]
    .map((char, index) => ' '.repeat(spaces[index] ?? 0) + char).join(''));

describe('the questions of "Check yourself"', () => {
  it('draws the same question for the same seed, about an element of the block', () => {
    fc.assert(fc.property(blocks, drawing, ({ own }, options) => {
      const question = drawQuestion(own, options);
      assert.deepEqual(drawQuestion(own, options), question, 'the same question');
      const line = lineOf(question, own);
      assert.deepEqual([question.element, question.value], [line.element, line.value]);
      assert.equal(question.label, question.kind === 'byte'
        ? `Which byte does ${line.element} hold?`
        : `Which element of ${own.array} holds byte ${line.value}?`);
      if (question.kind === 'element') assert.ok(question.hint.includes(own.lines[0].element), 'the notation shown');
    }));
  });

  it('asks each kind, of various elements, over seeds', () => {
    const block = listingOf([2, 3, 4], [2, 1, 0], 'brackets');
    const questions = Array.from({ length: 200 }, (_, seed) => drawQuestion(block, { seed, program: 'rowlay', number: 3 }));
    assert.deepEqual(new Set(questions.map(({ kind }) => kind)), new Set(['byte', 'element']));
    assert.ok(new Set(questions.map(({ element }) => element)).size > 12, 'many elements');
  });

  it('judges the right answer right however it is typed, with the printed line and its rule', () => {
    fc.assert(fc.property(blocks, drawing, fc.context(), ({ own, other }, options, context) => {
      const question = drawQuestion(own, options);
      const line = lineOf(question, own);
      const answer = question.kind === 'byte'
        ? fc.constantFrom(`${line.value}`, ` ${line.value}  `)
        : typed(line.element, own.array);
      fc.assert(fc.property(answer, (text) => {
        context.log(JSON.stringify(text));
        const verdict = judge(question, text, own.lines, other);
        assert.deepEqual([verdict.right, verdict.slip], [true, null], text);
        assert.equal(verdict.line, line);
        assert.match(verdict.rule, new RegExp(` = ${line.value}$`));
      }), { numRuns: 5 });
    }));
  });

  it('judges any other answer not right, and names the slip where the other listing gives it', () => {
    fc.assert(fc.property(blocks, drawing, fc.nat(), ({ own, other }, options, pick) => {
      const question = drawQuestion(own, options);
      const line = lineOf(question, own);
      const wrong = own.lines.filter((candidate) => candidate !== line);
      if (wrong.length === 0) return;
      const chosen = wrong[pick % wrong.length];
      const theirs = question.kind === 'byte'
        ? other.lines.find(({ subscripts }) => subscripts.join() === line.subscripts.join())
        : other.lines.find(({ subscripts }) => subscripts.join() === chosen.subscripts.join());
      const text = question.kind === 'byte' ? String(chosen.value) : chosen.element;
      const slip = question.kind === 'byte' ? theirs.value === chosen.value : theirs.value === line.value;
      const verdict = judge(question, text, own.lines, other);
      assert.equal(verdict.right, false);
      assert.equal(verdict.slip, slip ? theirs : null);
    }));
  });

  const block = listingOf([2, 3], [1, 0], 'brackets');
  const columns = listingOf([2, 3], [0, 1], 'parentheses');
  const cases = [
    { name: 'no answer, or only spaces, is no answer', element: 'a2[1][0]', answer: null, right: null },
    { name: 'only spaces are no answer', element: 'a2[1][0]', answer: '   ', right: null },
    { name: 'a byte is a whole number', element: 'a2[1][0]', answer: '3.0', right: false },
    { name: 'the other notation is not the element as printed', value: 4, answer: 'a2(1, 1)', right: false },
    { name: 'another array\'s name is not left out', value: 4, answer: 'a3[1][1]', right: false },
    { name: 'the other listing\'s byte for the same subscripts is the slip', element: 'a2[1][0]', answer: '1', right: false, slip: 'a2(1, 0)' },
    { name: 'the subscripts where the other listing holds the byte are the slip', value: 1, answer: '[1][0]', right: false, slip: 'a2(1, 0)' },
  ];
  for (const { name, element, value, answer, right, slip } of cases) {
    it(name, () => {
      const question = element
        ? { kind: 'byte', array: 'a2', element, value: block.lines.find((line) => line.element === element).value }
        : { kind: 'element', array: 'a2', element: block.lines.find((line) => line.value === value).element, value };
      const verdict = judge(question, answer, block.lines, columns);
      assert.deepEqual([verdict.right, verdict.slip?.element], [right, slip]);
    });
  }

  it('says when the program did not print the element asked about', () => {
    const question = drawQuestion(block, { seed: 1, program: 'rowlay', number: 2 });
    assert.deepEqual(judge(question, '0', [], columns), { right: null, line: null, rule: '', slip: null });
  });
});
