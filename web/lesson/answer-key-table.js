// The answer key for a seed as tables, one a pane: each question as the
// pane words and numbers it ("Question 1 of 2: ..."), its answer in the
// program's notation, the answer the row-versus-column slip gives, and the
// line the program prints for it, from the reference run's listing. In
// the language shown; the answers and lines are code, as printed.
import { make } from '../base/elements.js';
import { t } from '../base/words.js';
import { isolate } from '../base/code-words.js';
import { answerKey } from './quiz-plan.js';
import { questionLabel } from './quiz-questions.js';

// Code in a cell of its own: left to right, in a right-to-left page too.
/** @param {string} text */
function codeCell(text) {
  const code = make('code', undefined, text);
  code.dir = 'ltr';
  return code;
}

/**
 * @param {Map<string, import('./reference-run.js').Listing>} listings the reference run's
 * @param {{ seed: number, programs: string[] }} draw
 * @returns {HTMLElement[]}
 */
export function answerKeyTables(listings, { seed, programs }) {
  return programs.map((program) => {
    const listing = listings.get(program);
    const entries = answerKey(listing, { seed, program });
    if (entries.length === 0) {
      return make('p', 'answer-key-none', listing?.reason ?? t('answerKey.none', { program: isolate(program) }));
    }
    const table = make('table', 'answer-key-table');
    table.dataset.program = program;
    const caption = make('caption', undefined, t('answerKey.caption', { program: isolate(program), seed: isolate(seed) }));
    const header = make('tr');
    const headings = [t('answerKey.question'), t('answerKey.answer'), t('answerKey.slip'),
                      t('answerKey.prints', { program: isolate(program) })];
    for (const heading of headings) {
      const cell = make('th', undefined, heading);
      cell.scope = 'col';
      header.append(cell);
    }
    const body = make('tbody');
    for (const { ordinal, count, question, answer, slip, line } of entries) {
      const row = make('tr');
      const asked = make('th', 'key-question', t('question.numbered', { number: ordinal, total: count, question: questionLabel(question) }));
      asked.scope = 'row';
      const right = make('td', 'key-answer');
      right.append(codeCell(answer));
      const slipped = make('td', 'key-slip');
      if (slip === null) slipped.append('—');
      else slipped.append(codeCell(slip));
      const printed = make('td', 'key-line');
      printed.append(codeCell(`${line.element}: ${line.value}`));
      row.append(asked, right, slipped, printed);
      body.append(row);
    }
    table.append(caption, make('thead'), body);
    table.tHead.append(header);
    return table;
  });
}
