// The questions of "Check yourself", drawn from a program's reference
// listing (reference-run.js) and judged by what the program then prints.
// Everything comes from the listings: the element's text as printed, its
// byte, and the other program's byte for the same subscripts. Pure.
import { readArrayLayout, ruleFor, subscriptsOf } from '../drawing/array-layout.js';

// A whole number below `count` from the text: its hash (FNV-1a), mixed
// (murmur3's finish) so that nearby texts draw far apart.
function pick(text, count) {
  let hash = 0x811c9dc5;
  for (const char of text) hash = Math.imul(hash ^ char.charCodeAt(0), 16777619);
  hash = Math.imul(hash ^ (hash >>> 16), 0x85ebca6b);
  hash = Math.imul(hash ^ (hash >>> 13), 0xc2b2ae35);
  return ((hash ^ (hash >>> 16)) >>> 0) % count;
}

// The question about `block` (one of listingBlocks()), the `number`th
// printed by `program`: the same for the same seed.
//   { kind: 'byte' | 'element', array, element, value, number, label, hint }
export function drawQuestion(block, { seed, program, number }) {
  const drawn = `${seed}/${program}/${number}`;
  const kind = pick(drawn, 2) ? 'element' : 'byte';
  const { array, lines } = block;
  const { element, value } = lines[pick(`${drawn}/line`, lines.length)];
  return kind === 'byte'
    ? { kind, array, element, value, number, label: `Which byte does ${element} hold?`, hint: 'A number.' }
    : { kind, array, element, value, number, label: `Which element of ${array} holds byte ${value}?`,
        hint: `Such as ${lines[0].element}; ${array} and spaces may be left out.` };
}

const compact = (text) => text.replace(/\s+/g, '');

// The answer's text as an element's, spaces and the array's name taken out.
function elementPart(array, text) {
  const answer = compact(text);
  return answer.startsWith(array) ? answer.slice(array.length) : answer;
}

// The line of `lines` with these subscripts, whatever its brackets.
function sameSubscripts(lines, subscripts) {
  const wanted = subscripts.join();
  return lines?.find((line) => subscriptsOf(line.element).subscripts.join() === wanted);
}

// The verdict on `answer` (the input's text, or null for no answer) once
// the program has printed `printed`, its lines of the question's array in
// this run; `other`: the other program's reference block of that array.
//   { right: true | false | null (no answer), line, rule, slip }
// `line`: the printed line ({ element, value }) of the element asked, null
// if it was not printed; `rule`: its rule filled in; `slip`: the other
// program's line for the same subscripts, where the wrong answer is what it
// holds there.
export function judge(question, answer, printed, other) {
  const found = printed.find((line) => (question.kind === 'byte'
    ? line.element === question.element
    : line.value === question.value));
  if (found === undefined) return { right: null, line: null, rule: '', slip: null };
  const layout = readArrayLayout(printed);
  const { subscripts } = subscriptsOf(found.element);
  const rule = layout.explained ? ruleFor(layout, subscripts) : '';
  const result = { right: null, line: found, rule, slip: null };
  if (answer === null || compact(answer) === '') return result;
  if (question.kind === 'byte') {
    const given = /^\d+$/.test(compact(answer)) ? Number(compact(answer)) : NaN;
    result.right = given === found.value;
    const theirs = sameSubscripts(other?.lines, subscripts);
    if (!result.right && theirs?.value === given) result.slip = theirs;
  } else {
    const given = elementPart(question.array, answer);
    result.right = given === elementPart(question.array, found.element);
    const theirs = sameSubscripts(other?.lines, given.match(/\d+/g)?.map(Number) ?? []);
    if (!result.right && theirs?.value === found.value) result.slip = theirs;
  }
  return result;
}
