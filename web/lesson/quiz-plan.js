// Which questions a pane asks for a seed: one before each block of its
// program's reference listing after the first, drawn as quiz-questions.js
// draws them. "Check yourself" asks them and the teachers' answer key lists
// them, so both go through here and cannot drift apart. Pure.
import { drawQuestion, slipAnswer } from './quiz-questions.js';

/** @typedef {import('./reference-run.js').Listing} Listing */
/** @typedef {import('./quiz-questions.js').Question} Question */
/** @typedef {import('../base/listing-lines.js').ListingLine} ListingLine */

// How many questions a pane asks whose program printed `listing`.
/** @param {Listing | undefined} listing */
export function questionCount(listing) {
  return Math.max(0, (listing?.blocks?.length ?? 0) - 1);
}

// The question asked before block `number` of `program`'s listing, or null
// where the listing has no such block.
/**
 * @param {Listing | undefined} listing @param {{ seed: number, program: string, number: number }} draw
 * @returns {Question | null}
 */
export function questionAbout(listing, { seed, program, number }) {
  const block = listing?.blocks?.[number - 1];
  return block ? drawQuestion(block, { seed, program, number }) : null;
}

/**
 * A question as an answer key lists it.
 * @typedef {object} KeyEntry
 * @property {number} ordinal its number in its pane, from 1, as the pane numbers it
 * @property {number} count how many the pane asks
 * @property {Question} question
 * @property {string} answer what a right answer is: the byte, or the element in the program's notation
 * @property {string | null} slip the answer of the row-versus-column slip, where it is another
 * @property {ListingLine} line the line the program prints for it
 */

// Every question a pane asks for `seed`, in the order asked, with its answer.
/** @param {Listing | undefined} listing @param {{ seed: number, program: string }} draw @returns {KeyEntry[]} */
export function answerKey(listing, { seed, program }) {
  const count = questionCount(listing);
  const entries = [];
  for (let ordinal = 1; ordinal <= count; ordinal++) {
    const number = ordinal + 1;
    const question = questionAbout(listing, { seed, program, number });
    const { lines } = listing.blocks[number - 1];
    const line = lines.find((printed) => printed.element === question.element);
    const answer = question.kind === 'byte' ? String(line.value) : line.element;
    entries.push({ ordinal, count, question, answer, slip: slipAnswer(question, lines), line });
  }
  return entries;
}
