// The questions of "Check yourself", drawn from a program's reference
// listing (reference-run.js) and judged by what the program then prints.
// Everything comes from the listings: the element's text as printed, its
// byte, and the other program's byte for the same subscripts. Pure.
import { readArrayLayout, ruleFor, subscriptsOf } from './array-layout.js';

// Numbers from 0 to 1 drawn from the text: a hash of it (FNV-1a) seeds
// a small generator (mulberry32) that mixes well from nearby seeds.
function generator(text) {
  let state = 0x811c9dc5;
  for (const char of text) state = Math.imul(state ^ char.charCodeAt(0), 16777619);
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
}

// The question about `block` (one of listingBlocks()), the `number`th
// printed by `program`: the same for the same seed.
//   { kind: 'byte' | 'element', array, element, value, label, hint }
export function drawQuestion(block, { seed, program, number }) {
  const random = generator(`${seed}/${program}/${number}`);
  const kind = random() < 0.5 ? 'byte' : 'element';
  const { array, lines } = block;
  const { element, value } = lines[Math.floor(random() * lines.length)];
  return kind === 'byte'
    ? { kind, array, element, value, label: `Which byte does ${element} hold?`, hint: 'A number.' }
    : { kind, array, element, value, label: `Which element of ${array} holds byte ${value}?`,
        hint: `As printed, such as ${lines[0].element}; ${array} and spaces may be left out.` };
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
