// The page's line discipline alone, under node: what a program reads for
// what is typed, and the bounds that keep a huge paste cheap.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { InputStopped, LINE_LIMIT, LineDiscipline, QUEUE_LIMIT } from '../../web/run/line-discipline.js';

function discipline() {
  const echoed = [];
  let interrupts = 0;
  const terminal = new LineDiscipline((text) => echoed.push(text), () => interrupts++);
  return { terminal, echoed: () => echoed.join(''), interrupts: () => interrupts };
}

// Bytes as the program reads them: UTF-8 shown as \x escapes.
const text = (bytes) => Buffer.from(bytes).toString('latin1')
  .replace(/[\x80-\xff]/g, (byte) => `\\x${byte.charCodeAt(0).toString(16)}`);

// Everything a program could read now, one read call per element.
async function readAll(terminal, limit = 1024) {
  const reads = [];
  while (terminal.waiting.bytes > 0) reads.push(text(await terminal.read(limit)));
  return reads;
}

// Only guards against a hang: a read that never settles ends the suite
// here, named, instead of at CTest's limit.
const SUITE_LIMIT_MS = 60000;

describe('the line discipline', { timeout: SUITE_LIMIT_MS }, () => {
  it('hands over typed lines only at Enter, with a line feed, one line per read', async () => {
    const cases = [
      { keys: 'xy\r', reads: ['xy\n'], echo: 'xy\r\n' },
      { keys: 'ab\x7f\x7f\r', reads: ['\n'], echo: 'ab\b \b\b \b\r\n' },
      { keys: '\x7fq\r', reads: ['q\n'], echo: 'q\r\n' },
      { keys: 'a\r\nb\nc\r', reads: ['a\n', 'b\n', 'c\n'], echo: 'a\r\nb\r\nc\r\n' },
      { keys: 'abc', reads: [], echo: 'abc' },
      // Keys that are not characters put nothing on screen or in the line:
      // Tab, cursor keys in both modes, Home, End, Insert, Delete, Page Up
      // and Down, F1 and F5, Escape, and Alt with a key.
      { keys: 'a\tb\x1b[A\x1bOB\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1bOP\x1b[15~\x1b\x1bxc\r',
        reads: ['abc\n'], echo: 'abc\r\n' },
      { keys: '\x1b[1;5D\x01\x02z\r', reads: ['z\n'], echo: 'z\r\n' },
      // Alt with a character beyond the Basic Multilingual Plane, and the
      // same character closing a CSI or SS3 sequence, go whole; so does a
      // lone half of a surrogate pair, which no key sends.
      { keys: 'a\x1b\u{1f600}b\x1b[1;\u{1f600}c\x1bO\u{10ffff}d\ud83de\ude00\r', reads: ['abcde\n'],
        echo: 'abcde\r\n' },
      // Characters beyond ASCII echo as typed and reach the program as
      // UTF-8; Backspace takes a whole character.
      { keys: '\u00e9\r', reads: ['\\xc3\\xa9\n'], echo: '\u00e9\r\n' },
      { keys: 'a\u30c6\u{1f600}\x7f\r', reads: ['a\\xe3\\x83\\x86\n'],
        echo: 'a\u30c6\u{1f600}\b \b\r\n' },
      // Ctrl-U erases the line; Ctrl-D hands it over as it is, and on an
      // empty line gives one read the end of input (no bytes).
      { keys: 'abc\x15d\r', reads: ['d\n'], echo: 'abc\b \b\b \b\b \bd\r\n' },
      { keys: 'ab\x04\x04c\r', reads: ['ab', '', 'c\n'], echo: 'abc\r\n' },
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
    assert.equal(lines.terminal.waiting.bytes, QUEUE_LIMIT);
    assert.equal(lines.echoed(), 'abc\r\n'.repeat(QUEUE_LIMIT / 4));
  });

  it('counts each waiting line, even an end of input, against the queue', async () => {
    for (const key of ['\x04', '\r']) {
      const { terminal } = discipline();
      terminal.receive(key.repeat(1 << 20));
      let reads = 0;
      while (terminal.hasInput() && reads <= QUEUE_LIMIT) {
        await terminal.read(16);
        reads++;
      }
      assert.equal(reads, QUEUE_LIMIT, JSON.stringify(key));
    }
  });

  it('refuses a waiting read when reset or closed, and any read after closing', async () => {
    for (const end of ['reset', 'close']) {
      const { terminal } = discipline();
      const waiting = terminal.read(16);
      terminal[end]();
      await assert.rejects(waiting, InputStopped, end);
    }
    const { terminal } = discipline();
    terminal.close();
    await assert.rejects(terminal.read(16), InputStopped);
  });

  it('has one reader at a time: a read that waits is refused when another begins, which takes the line', async () => {
    const { terminal } = discipline();
    const first = terminal.read(16);
    const second = terminal.read(16);
    terminal.receive('x\r');
    assert.equal(text(await second), 'x\n');
    // Settled by now if at all: refused as the second read began.
    const outcome = await Promise.race([first.then(() => 'answered', (error) => error),
                                        new Promise((pending) => setImmediate(() => pending('waiting')))]);
    assert.ok(outcome instanceof InputStopped, `the first read: ${outcome}`);
  });

  it('shows ^C on Ctrl-C, drops all input and tells of the interrupt', async () => {
    const { terminal, echoed, interrupts } = discipline();
    terminal.receive('ab\rcd\x03ef\r');
    assert.equal(echoed(), 'ab\r\ncd^C\r\n');
    assert.equal(interrupts(), 1);
    assert.equal(terminal.waiting.bytes, 0);
    assert.equal(terminal.hasInput(), false);
  });

  it('forgets everything when reset and ignores keys when closed', async () => {
    const { terminal } = discipline();
    terminal.receive('ab\rcd');
    terminal.reset();
    terminal.receive('e\r');
    assert.deepEqual(await readAll(terminal), ['e\n']);
    terminal.receive('f\rg');
    terminal.close();
    assert.equal(terminal.hasInput(), false, 'the queue is let go at close');
    assert.equal(terminal.waiting.bytes, 0);
    terminal.receive('h\r');
    assert.equal(terminal.waiting.bytes, 0);
  });
});
