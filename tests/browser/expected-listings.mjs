// The blocks each program must print, made from the shapes alone:
// rowlay's arrays are 24, 2 x 12 and 2 x 3 x 4 with the last subscript
// fastest; collay's are 24, 12 x 2 and 4 x 3 x 2 with the first fastest.
// Line ends are "\n" here; the tests compare screens, where line ends
// are rows.

function rowMajorLines(name, extents) {
  const lines = [];
  const walk = (prefix, depth) => {
    if (depth === extents.length) {
      lines.push(`${name}${prefix.map((s) => `[${s}]`).join('')}: ${lines.length}`);
      return;
    }
    for (let s = 0; s < extents[depth]; s++) walk([...prefix, s], depth + 1);
  };
  walk([], 0);
  return lines;
}

function columnMajorLines(name, extents) {
  // The last subscript outermost, so the first runs fastest.
  const lines = [];
  const walk = (suffix, depth) => {
    if (depth < 0) {
      lines.push(`${name}(${suffix.join(', ')}): ${lines.length}`);
      return;
    }
    for (let s = 0; s < extents[depth]; s++) walk([s, ...suffix], depth - 1);
  };
  walk([], extents.length - 1);
  return lines;
}

const ROWLAY_SHAPES = [[24], [2, 12], [2, 3, 4]];
const COLLAY_SHAPES = [[24], [12, 2], [4, 3, 2]];

// Block 1, 2 or 3 as printed: blocks 1 and 2 end with an empty line.
export function expectedBlock(program, number) {
  const lines = program === 'rowlay'
    ? rowMajorLines(`a${number}`, ROWLAY_SHAPES[number - 1])
    : columnMajorLines(`a${number}`, COLLAY_SHAPES[number - 1]);
  return lines.join('\n') + (number < 3 ? '\n\n' : '\n');
}

// What a terminal shows after these pieces of output and echo, as the
// page's screenText gives it: rows joined by "\n", empty rows at the end
// dropped.
export function screenOf(...pieces) {
  return pieces.join('').replace(/\n+$/, '');
}
