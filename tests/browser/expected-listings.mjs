// The blocks each program must print, from the test suite's own listings
// (print_expected_block, built beside the end-to-end suite and named by
// LAYOUTS_EXPECTED). Line ends are "\n" here; the tests compare screens,
// where line ends are rows.
import { execFileSync } from 'node:child_process';

const printed = new Map();

// Block 1, 2 or 3 as printed: blocks 1 and 2 end with an empty line.
export function expectedBlock(program, number) {
  const key = `${program} ${number}`;
  if (!printed.has(key)) {
    const printer = process.env.LAYOUTS_EXPECTED;
    if (!printer) throw new Error('LAYOUTS_EXPECTED names no print_expected_block');
    printed.set(key, execFileSync(printer, [program, String(number)], { encoding: 'latin1' }));
  }
  return printed.get(key) + (number < 3 ? '\n' : '');
}

// What a terminal shows after these pieces of output and echo, as the
// page's screenText gives it: rows joined by "\n", empty rows at the end
// dropped.
export function screenOf(...pieces) {
  return pieces.join('').replace(/\n+$/, '');
}
