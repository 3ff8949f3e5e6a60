// Words broken at spaces to a width: the page's own words on a terminal,
// which breaks a line wherever its width ends, mid-word, and a figure's
// caption.

/**
 * Lines of at most `width` characters, broken at spaces; a word longer than
 * a line is cut where the line ends.
 * @param {string} text @param {number} width @returns {string[]}
 */
export function wrapWords(text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const joined = line === '' ? word : `${line} ${word}`;
    if (joined.length <= width) {
      line = joined;
      continue;
    }
    if (line !== '') lines.push(line);
    line = word;
    while (line.length > width) {
      lines.push(line.slice(0, width));
      line = line.slice(width);
    }
  }
  if (line !== '' || lines.length === 0) lines.push(line);
  return lines;
}
