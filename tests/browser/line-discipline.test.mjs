// The page's line discipline alone, under node: what a program reads for
// what is typed, and the bounds that keep a huge paste cheap.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { LINE_LIMIT, LineDiscipline, QUEUE_LIMIT } from '../../web/line-discipline.js';

function discipline() {
  const echoed = [];
  const terminal = new LineDiscipline((text) => echoed.push(text));
  return { terminal, echoed: () => echoed.join('') };
}

const text = (bytes) => Buffer.from(bytes).toString('latin1');

// Everything a program could read now, one read call per element.
async function readAll(terminal, limit = 1024) {
  const reads = [];
  while (terminal.queued > 0) reads.push(text(await terminal.read(limit)));
  return reads;
}

describe('the line discipline', () => {
  it('hands over typed lines only at Enter, with a line feed, one line per read', async () => {
    const cases = [
      { keys: 'xy\r', reads: ['xy\n'], echo: 'xy\r\n' },
      { keys: 'ab\x7f\x7f\r', reads: ['\n'], echo: 'ab\b \b\b \b\r\n' },
      { keys: '\x7fq\r', reads: ['q\n'], echo: 'q\r\n' },
      { keys: 'a\r\nb\nc\r', reads: ['a\n', 'b\n', 'c\n'], echo: 'a\r\nb\r\nc\r\n' },
      { keys: 'abc', reads: [], echo: 'abc' },
      { keys: 'a\tb\x1b[A\r', reads: ['ab[A\n'], echo: 'ab[A\r\n' },
    ];
    for (const { keys, reads, echo } of cases) {
      const { terminal, echoed } = discipline();
      terminal.receive(keys);
      assert.deepEqual(await readAll(terminal), reads, JSON.stringify(keys));
      assert.equal(echoed(), echo, JSON.stringify(keys));
    }
  });

  it('gives a short read the rest of the line on the next one', async () => {
    const { terminal } = discipline();
    terminal.receive('abcde\r');
    assert.deepEqual(await readAll(terminal, 2), ['ab', 'cd', 'e\n']);
  });

  it('keeps a reader waiting until a line ends', async () => {
    const { terminal } = discipline();
    let got = null;
    terminal.read(16).then((bytes) => { got = text(bytes); });
    terminal.receive('ab');
    await new Promise((done) => setImmediate(done));
    assert.equal(got, null);
    terminal.receive('\r');
    await new Promise((done) => setImmediate(done));
    assert.equal(got, 'ab\n');
  });

  it('keeps at most one full line and a full queue of a huge paste', async () => {
    const { terminal, echoed } = discipline();
    terminal.receive('x'.repeat(1 << 20));
    assert.equal(echoed(), 'x'.repeat(LINE_LIMIT));
    terminal.receive('\r');
    assert.deepEqual(await readAll(terminal, 1 << 20), [`${'x'.repeat(LINE_LIMIT)}\n`]);

    const lines = discipline();
    lines.terminal.receive('abc\n'.repeat(1 << 18));
    assert.equal(lines.terminal.queued, QUEUE_LIMIT);
    assert.equal(lines.echoed(), 'abc\r\n'.repeat(QUEUE_LIMIT / 4));
  });

  it('forgets everything when reset and ignores keys when closed', async () => {
    const { terminal } = discipline();
    terminal.receive('ab\rcd');
    terminal.reset();
    terminal.receive('e\r');
    assert.deepEqual(await readAll(terminal), ['e\n']);
    terminal.close();
    terminal.receive('f\r');
    assert.equal(terminal.queued, 0);
  });
});
