// Reads a program's listing as it is printed: the output is cut into lines
// and each listing line is taken apart into its array, its subscripts and
// the byte value beside them. The line forms are those of the two programs:
//   a2[1][0]: 12      (rowlay: row-major, square brackets)
//   a2(0, 1): 12      (collay: column-major, parentheses)

const ROW_MAJOR_LINE = /^(a[123])((?:\[\d+\])+): (\d+)$/;
const COLUMN_MAJOR_LINE = /^(a[123])(\(\d+(?:, \d+)*\)): (\d+)$/;

/**
 * A listing line taken apart: `{ array: 'a2', element: 'a2[1][0]', value: 12 }`.
 * @typedef {object} ListingLine
 * @property {string} array the array's name
 * @property {string} element the element's text, in the program's notation
 * @property {number} value the byte printed beside it
 */

// The listing line, or null for any other line (an empty line between
// blocks, say).
/** @param {string} line @returns {ListingLine | null} */
export function parseListingLine(line) {
  const match = ROW_MAJOR_LINE.exec(line) ?? COLUMN_MAJOR_LINE.exec(line);
  if (match === null) return null;
  return { array: match[1], element: match[1] + match[2], value: Number(match[3]) };
}

// Whether `line` begins a block: the first line, or one of another array
// than the line `before` it. A program lists one array a block.
/** @param {ListingLine} line @param {ListingLine | null | undefined} before */
export function beginsBlock(line, before) {
  return before?.array !== line.array;
}

// Collects printed text and hands back the lines it completes, without
// their line ends (LF or CR LF).
export class LineSplitter {
  constructor() {
    this.partial = '';
  }

  reset() {
    this.partial = '';
  }

  /** @param {string} text @returns {string[]} */
  push(text) {
    const lines = (this.partial + text).split('\n');
    this.partial = lines.pop();
    return lines.map((line) => (line.endsWith('\r') ? line.slice(0, -1) : line));
  }
}
