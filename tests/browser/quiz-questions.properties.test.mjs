// The questions of "Check yourself" for random listings of any shape,
// storage order and notation: a seed always draws the same question, from
// the block; the right answer, in any notation and digits of any script,
// is judged right, any other element not; the printed line and its
// filled-in rule come with the verdict; a wrong answer is called the
// row-versus-column slip exactly where the other storage order, on the
// same extents, gives it, and never for a right one; answers of the wrong
// count of subscripts, or past an extent, say so. fast-check prints the
// seed and the shrunk case of a failure.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import fc from 'fast-check';
import { readAnswer } from '../../web/lesson/quiz-answers.js';
import { drawQuestion, judge, questionHint, questionLabel, slipAnswer, verdictText } from '../../web/lesson/quiz-questions.js';
import { ORDERS, byteAt, stepsAlong } from './storage-orders.mjs';

fc.configureGlobal({ includeErrorInReport: true });

const NOTATIONS = {
  brackets: (name, subscripts) => name + subscripts.map((s) => `[${s}]`).join(''),
  parentheses: (name, subscripts) => `${name}(${subscripts.join(', ')})`,
};

// An array of these extents stored in `order` (its places, fastest first),
// as a program lists it: { array, lines: [{ array, element, value }] } in
// storage order, each line with its subscripts beside it.
function listingOf(extents, order, notation) {
  const strides = stepsAlong(extents, order);
  const array = `a${extents.length}`;
  const lines = [];
  const visit = (prefix) => {
    if (prefix.length === extents.length) {
      const value = byteAt(strides, prefix);
      lines.push({ array, element: NOTATIONS[notation](array, prefix), value, subscripts: prefix });
      return;
    }
    for (let s = 0; s < extents[prefix.length]; s++) visit([...prefix, s]);
  };
  visit([]);
  lines.sort((a, b) => a.value - b.value);
  return { array, lines };
}

// A block of one array: extents of 24 elements or fewer, stored row- or
// column-major, or in another order of its places; either notation.
const blocks = fc.array(fc.integer({ min: 1, max: 4 }), { minLength: 1, maxLength: 3 }).chain((extents) => {
  const places = [...extents.keys()];
  const order = fc.oneof(
    fc.constantFrom(...Object.entries(ORDERS).map(([name, of]) => ({ name, places: of(extents.length) }))),
    fc.shuffledSubarray(places, { minLength: places.length, maxLength: places.length }).map((shuffled) => ({
      // A shuffle may store the array as one of the two orders does: the
      // places of extent 1 aside, in the same order.
      name: Object.keys(ORDERS).find((name) => {
        const varying = (order) => order.filter((place) => extents[place] > 1).join();
        return varying(ORDERS[name](extents.length)) === varying(shuffled);
      }) ?? null,
      places: shuffled,
    })),
  );
  const notation = fc.constantFrom(...Object.keys(NOTATIONS));
  return fc.tuple(order, notation).map(([{ name, places: stored }, written]) => ({
    extents, order: name, notation: written, own: listingOf(extents, stored, written),
  }));
});
const drawing = fc.record({ seed: fc.nat(), program: fc.constantFrom('rowlay', 'collay'), number: fc.integer({ min: 2, max: 3 }) });

// The asked element's line in the block.
const lineOf = (question, { lines }) => lines.find((line) => (question.kind === 'byte'
  ? line.element === question.element
  : line.value === question.value));

describe('the questions of "Check yourself"', () => {
  it('draws the same question for the same seed, about an element of the block', () => {
    fc.assert(fc.property(blocks, drawing, ({ own }, options) => {
      const question = drawQuestion(own, options);
      assert.deepEqual(drawQuestion(own, options), question, 'the same question');
      const line = lineOf(question, own);
      assert.deepEqual([question.element, question.value], [line.element, line.value]);
      assert.equal(questionLabel(question), question.kind === 'byte'
        ? `Which byte does ${line.element} hold?`
        : `Which element of ${own.array} holds byte ${line.value}?`);
      if (question.kind === 'element') assert.ok(questionHint(question).includes(own.lines[0].element), 'the notation shown');
    }));
  });

  it('draws far apart for nearby seeds: the next seed asks the same kind about half the time', () => {
    const block = listingOf([2, 3, 4], [2, 1, 0], 'brackets');
    const kinds = Array.from({ length: 1001 }, (_, seed) => drawQuestion(block, { seed, program: 'collay', number: 2 }).kind);
    const same = kinds.slice(1).filter((kind, seed) => kind === kinds[seed]).length;
    // Of 1000 pairs, as coin tosses: 500, give or take 16 at one deviation.
    assert.ok(same > 400 && same < 600, `${same} of 1000 nearby seeds ask the same kind`);
  });

  it('asks each kind, of various elements, over seeds', () => {
    const block = listingOf([2, 3, 4], [2, 1, 0], 'brackets');
    const questions = Array.from({ length: 200 }, (_, seed) => drawQuestion(block, { seed, program: 'rowlay', number: 3 }));
    assert.deepEqual(new Set(questions.map(({ kind }) => kind)), new Set(['byte', 'element']));
    assert.ok(new Set(questions.map(({ element }) => element)).size > 12, 'many elements');
  });

  // Subscripts as a learner may type them: each notation, the array's name
  // or not, spaces between, leading zeros, and digits of other scripts.
  const DIGITS = ['0123456789', '０１２３４５６７８９', '٠١٢٣٤٥٦٧٨٩', '०१२३४५६७८९'];
  const typedSubscripts = (array, subscripts) => fc.record({
    form: fc.constantFrom(
      (s) => s.map((x) => `[${x}]`).join(''), (s) => `(${s.join(',')})`, (s) => s.join(','),
      (s) => `[${s.join(', ')}]`, (s) => s.join(' '), (s) => `(${s.join(', ')})`),
    named: fc.boolean(),
    zeros: fc.nat({ max: 1 }),
    digits: fc.constantFrom(...DIGITS),
  }).map(({ form, named, zeros, digits }) => {
    const written = form(subscripts.map((x) => '0'.repeat(zeros) + String(x)));
    return (named ? array : '') + written.replace(/[0-9]/g, (d) => digits[Number(d)]);
  });

  // The byte the other storage order gives these subscripts on `extents`.
  function otherByte(extents, order, subscripts) {
    return byteAt(stepsAlong(extents, ORDERS[order === 'row' ? 'column' : 'row'](extents.length)), subscripts);
  }

  const read = (question, text) => {
    const answer = readAnswer(question, text);
    assert.ok(answer.ok, `${JSON.stringify(text)} read as an answer`);
    return answer;
  };

  it('judges the right answer right in any notation and any script, with the printed line and its rule', () => {
    fc.assert(fc.property(blocks, drawing, fc.context(), ({ own }, options, context) => {
      const question = drawQuestion(own, options);
      const line = lineOf(question, own);
      const answer = question.kind === 'byte'
        ? fc.constantFrom(...DIGITS).map((digits) => ` ${String(line.value).replace(/[0-9]/g, (d) => digits[Number(d)])} `)
        : typedSubscripts(own.array, line.subscripts);
      fc.assert(fc.property(answer, (text) => {
        context.log(JSON.stringify(text));
        const verdict = judge(question, read(question, text), own.lines);
        assert.deepEqual([verdict.right, verdict.slip, verdict.note], [true, null, null], text);
        assert.equal(verdict.line, line);
        assert.match(verdict.rule, new RegExp(` = ${line.value}$`));
        assert.ok(verdictText(question, verdict, { program: 'rowlay', answered: text.trim() })
          .startsWith(`Right. You answered ${text.trim()}. rowlay printed ${line.element}: ${line.value}, and `));
      }), { numRuns: 5 });
    }));
  });

  it('judges every other element not right, and names the slip exactly where the other order gives it', () => {
    fc.assert(fc.property(blocks, drawing, ({ extents, order, own }, options) => {
      const question = drawQuestion(own, options);
      const line = lineOf(question, own);
      for (const chosen of own.lines.filter((candidate) => candidate !== line)) {
        const text = question.kind === 'byte' ? String(chosen.value) : chosen.subscripts.join(',');
        const verdict = judge(question, read(question, text), own.lines);
        assert.equal(verdict.right, false, text);
        assert.equal(verdict.note, null, text);
        const slip = order !== null && (question.kind === 'byte'
          ? otherByte(extents, order, line.subscripts) === chosen.value
          : otherByte(extents, order, chosen.subscripts) === line.value);
        assert.equal(verdict.slip !== null, slip, `${text}: the slip named or not`);
        if (slip) {
          const subscripts = question.kind === 'byte' ? line.subscripts : chosen.subscripts;
          assert.equal(verdict.slip.value, otherByte(extents, order, subscripts));
          assert.equal(verdict.slip.element, NOTATIONS[own.notation ?? 'brackets'] && own.lines.find(
            (candidate) => candidate.subscripts.join() === subscripts.join()).element);
          assert.match(verdict.slip.rule, new RegExp(` = ${verdict.slip.value}$`));
          assert.equal(verdict.slip.order, order === 'row' ? 'column-major' : 'row-major');
        }
      }
    }));
  });

  // The answer key's column of slips: the answer that the judge calls the
  // slip, wherever the other order answers otherwise than the right one.
  it('gives the slip\'s answer for the answer key, which the judge calls the slip, where there is one', () => {
    fc.assert(fc.property(blocks, drawing, ({ extents, order, own }, options) => {
      const question = drawQuestion(own, options);
      const line = lineOf(question, own);
      const slip = slipAnswer(question, own.lines);
      const others = order === null ? [] : own.lines.filter((candidate) => candidate !== line && (question.kind === 'byte'
        ? otherByte(extents, order, line.subscripts) === candidate.value
        : otherByte(extents, order, candidate.subscripts) === line.value));
      assert.equal(slip, others.length ? (question.kind === 'byte' ? String(others[0].value) : others[0].element) : null);
      if (slip === null) return;
      const verdict = judge(question, read(question, slip), own.lines);
      assert.deepEqual([verdict.right, verdict.slip !== null], [false, true], slip);
    }));
  });

  it('says an element answer has the wrong count of subscripts, or lies past an extent, and names no slip', () => {
    fc.assert(fc.property(blocks, drawing, fc.nat(), ({ extents, own }, options, pick) => {
      const question = { ...drawQuestion(own, options), kind: 'element' };
      const line = lineOf(question, own);
      const { array } = own;
      const tooMany = [...line.subscripts, 0];
      const place = pick % extents.length;
      const past = line.subscripts.map((x, at) => (at === place ? extents[at] : x));
      const cases = [[tooMany, new RegExp(`^${array} has (one subscript|\\w+ subscripts)\\.$`)],
                     [past, new RegExp(` is past ${array}'s \\w+ extent, ${extents[place]}\\.$`)]];
      if (line.subscripts.length > 1) cases.push([line.subscripts.slice(1), /subscripts?\.$/]);
      for (const [subscripts, note] of cases) {
        const verdict = judge(question, read(question, subscripts.join(',')), own.lines);
        assert.deepEqual([verdict.right, verdict.slip], [false, null], subscripts.join());
        assert.match(verdict.note, note);
      }
    }));
  });

  const block = listingOf([2, 12], ORDERS.row(2), 'brackets');
  const columns = listingOf([12, 2], ORDERS.column(2), 'parentheses');
  const byteAsked = ({ lines }, element) => ({ kind: 'byte', array: 'a2', element, value: lines.find((line) => line.element === element).value, sample: lines[0].element });
  const elementAsked = ({ lines }, value) => ({ kind: 'element', array: 'a2', element: lines.find((line) => line.value === value).element, value, sample: lines[0].element });
  const cases = [
    { name: 'a skip is judged neither way', lines: block, question: byteAsked(block, 'a2[1][0]'), answer: null, right: null },
    { name: 'collay\'s a2(5, 1) read row-major is 11, the slip', lines: columns, question: byteAsked(columns, 'a2(5, 1)'), answer: '11', right: false, slip: 'a2(5, 1)', slipValue: 11, order: 'row-major' },
    { name: 'rowlay\'s byte 13 read column-major is in a2[1][6], the slip', lines: block, question: elementAsked(block, 13), answer: '[1][6]', right: false, slip: 'a2[1][6]', slipValue: 13, order: 'column-major' },
    { name: 'the other program\'s subscripts for the byte are right here too', lines: block, question: elementAsked(block, 13), answer: 'a2(1, 1)', right: true },
    { name: 'a wrong byte that neither order gives is no slip', lines: block, question: byteAsked(block, 'a2[1][0]'), answer: '5', right: false },
  ];
  for (const { name, lines, question, answer, right, slip, slipValue, order } of cases) {
    it(name, () => {
      const verdict = judge(question, answer === null ? null : read(question, answer), lines.lines);
      assert.equal(verdict.right, right);
      assert.deepEqual(verdict.slip && [verdict.slip.element, verdict.slip.value, verdict.slip.order],
                       slip ? [slip, slipValue, order] : null);
    });
  }

  const answers = [
    ['byte', '13', 13], ['byte', ' １３ ', 13], ['byte', '١٣', 13], ['byte', '۱۳', 13], ['byte', '𝟏𝟑', 13],
    ['byte', '013', 13], ['byte', '1 3', null], ['byte', '13a', null], ['byte', '', null], ['byte', '-1', null],
    ['byte', '3.0', null], ['element', 'a2[1][0]', [1, 0]], ['element', 'A2（１，０）', [1, 0]], ['element', '1 0', [1, 0]],
    ['element', '[1,0]', [1, 0]], ['element', 'a2', null], ['element', 'a3[1][0]', null], ['element', 'one, two', null],
    ['element', '', null], ['element', '1;0', null],
    // From Japanese, Chinese and Arabic keyboards: full-width brackets and
    // commas, the ideographic and the Arabic comma, other scripts' digits.
    ['element', '［１］［０］', [1, 0]], ['element', '１、０', [1, 0]], ['element', '١،٠', [1, 0]],
    ['element', 'a2（१, ०）', [1, 0]], ['byte', '१३', 13], ['element', '1、、0', [1, 0]], ['element', '1。0', null],
  ];
  it('reads numbers in digits of any script, and subscripts in any brackets; says what it wants of anything else', () => {
    for (const [kind, text, wanted] of answers) {
      const question = kind === 'byte' ? byteAsked(block, 'a2[1][1]') : elementAsked(block, 12);
      const answer = readAnswer(question, text);
      if (wanted === null) {
        assert.equal(answer.ok, false, JSON.stringify(text));
        assert.match(answer.want, kind === 'byte' ? /a number, such as 7\.$/ : /such as a2\[0\]\[0\] or 0,0\.$/);
      } else {
        assert.deepEqual(kind === 'byte' ? answer.number : answer.subscripts, wanted, JSON.stringify(text));
      }
    }
  });

  it('says when the program did not print the element asked about', () => {
    const question = drawQuestion(block, { seed: 1, program: 'rowlay', number: 2 });
    assert.deepEqual(judge(question, read(question, question.kind === 'byte' ? '0' : '0,0'), []),
                     { right: null, line: null, rule: '', slip: null, note: null });
  });
});
