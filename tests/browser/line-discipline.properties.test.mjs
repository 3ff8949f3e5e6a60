// The page's line discipline against a model of canonical mode, for random
// keys and pastes: what the program reads, what is echoed, and the bound on
// what waits. fast-check prints the seed and the shrunk keys of a failure.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import fc from 'fast-check';
import { InputStopped, LINE_LIMIT, LineDiscipline, QUEUE_LIMIT } from '../../web/run/line-discipline.js';
import { CanonicalModel } from './canonical-mode-model.mjs';

// A failure says which assertion failed, beside the seed and the keys.
fc.configureGlobal({ includeErrorInReport: true });

const codePoints = (min, max) => fc.integer({ min, max }).map((code) => String.fromCodePoint(code));
const isSurrogate = (code) => code >= 0xd800 && code < 0xe000;

// A character of every plane: ASCII, Latin-1, the rest of the Basic
// Multilingual Plane, and the planes beyond it (emoji and the like).
const character = fc.oneof(
  codePoints(0x20, 0x7e),
  codePoints(0xa0, 0xff),
  fc.integer({ min: 0x100, max: 0xffff }).filter((code) => !isSurrogate(code)).map((code) => String.fromCodePoint(code)),
  codePoints(0x10000, 0x10ffff),
);
const EDITING = new Set(['\r', '\n', '\b', '\x03', '\x04', '\x15', '\x1b', '\x7f']);
const otherControl = fc.oneof(codePoints(0, 0x1f), codePoints(0x80, 0x9f)).filter((text) => !EDITING.has(text));
const anyCodePoint = fc.oneof(character, codePoints(0, 0x1f), codePoints(0x7f, 0x9f));

// Keys that put nothing in the line: cursor and function keys (CSI and
// SS3 sequences) and Alt with any key. Escape alone, Alt+[ and Alt+O are
// only told apart from a longer sequence when nothing follows them in the
// same paste, as when typed: `endsPaste` says so.
const nothing = (text, endsPaste = false) => ({ kind: 'nothing', text, endsPaste });
const csi = fc
  .tuple(fc.array(codePoints(0x20, 0x3f), { maxLength: 4 }), fc.oneof(codePoints(0x40, 0x7e), codePoints(0x10000, 0x10ffff)))
  .map(([parameters, final]) => nothing(`\x1b[${parameters.join('')}${final}`));
const ss3 = anyCodePoint.map((final) => nothing(`\x1bO${final}`));
const alt = anyCodePoint.filter((text) => !['\x1b', '[', 'O'].includes(text)).map((text) => nothing(`\x1b${text}`));
const cutShort = fc.constantFrom('\x1b', '\x1b[', '\x1bO').map((text) => nothing(text, true));

const key = fc.oneof(
  { weight: 12, arbitrary: character.map((text) => ({ kind: 'character', text })) },
  { weight: 3, arbitrary: fc.constantFrom('\r', '\n', '\r\n').map((text) => ({ kind: 'enter', text })) },
  { weight: 2, arbitrary: fc.constantFrom('\x7f', '\b').map((text) => ({ kind: 'erase', text })) },
  { weight: 1, arbitrary: fc.constant({ kind: 'kill', text: '\x15' }) },
  { weight: 2, arbitrary: fc.constant({ kind: 'end', text: '\x04' }) },
  { weight: 1, arbitrary: fc.constant({ kind: 'interrupt', text: '\x03' }) },
  { weight: 1, arbitrary: otherControl.map((text) => ({ kind: 'nothing', text })) },
  { weight: 3, arbitrary: fc.oneof(csi, ss3, alt, cutShort) },
);

// A paste of any length: a few keys, or a few keys over and over, up to
// twice what the queue holds, so that both limits are reached.
const paste = fc.oneof(
  { weight: 6, arbitrary: fc.record({ keys: fc.array(key, { minLength: 1, maxLength: 24 }), times: fc.constant(1) }) },
  {
    weight: 1,
    arbitrary: fc.record({
      keys: fc.array(key.filter((k) => !k.endsPaste), { minLength: 1, maxLength: 3 }),
      times: fc.integer({ min: 1, max: 2 * QUEUE_LIMIT }),
    }),
  },
);
// The program's read: a few bytes, or more than a line holds.
const readLimit = fc.oneof(fc.integer({ min: 1, max: 8 }), fc.integer({ min: 1, max: LINE_LIMIT + 2 }));
const steps = fc.array(
  fc.oneof({ weight: 3, arbitrary: paste }, { weight: 2, arbitrary: readLimit.map((limit) => ({ limit })) }),
  { minLength: 1, maxLength: 30 },
);

// The keys that reach the terminal together: a paste is cut after a key
// that nothing may follow.
function deliveries({ keys, times }) {
  const parts = [[]];
  for (const k of Array.from({ length: times }, () => keys).flat()) {
    parts[parts.length - 1].push(k);
    if (k.endsPaste) parts.push([]);
  }
  return parts.filter((part) => part.length > 0);
}

const hex = (bytes) => Buffer.from(bytes).toString('hex');
const settle = () => new Promise((done) => setImmediate(done));

// What waits in the discipline, counted by the rule it promises: each
// queued line its bytes and at least one, and the line being typed.
function held(terminal) {
  return terminal.waiting.lines.reduce((count, line) => count + Math.max(1, line.length), 0) + terminal.lineBytes;
}

// A read that has not been answered, and what it was answered with.
function startRead(terminal, limit) {
  const read = { limit, outcome: null };
  terminal.read(limit).then(
    (bytes) => { read.outcome = bytes; },
    (error) => { read.outcome = error; },
  );
  return read;
}

const SUITE_LIMIT_MS = 300000;

describe('the line discipline under random keys', { timeout: SUITE_LIMIT_MS }, () => {
  it('gives the program the bytes canonical mode gives, echoes as it does, and keeps to its limit', async () => {
    await fc.assert(
      fc.asyncProperty(steps, async (steps) => {
        const model = new CanonicalModel({ lineLimit: LINE_LIMIT, queueLimit: QUEUE_LIMIT });
        let echoed = '';
        let interrupts = 0;
        const terminal = new LineDiscipline((text) => { echoed += text; }, () => interrupts++);
        let waiting = null;
        // After each delivery and each read: a waiting read is answered
        // as soon as the model has a line for it, and with that line.
        const check = async () => {
          await settle();
          if (waiting !== null) {
            const expected = model.read(waiting.limit);
            if (expected === null) {
              assert.equal(waiting.outcome, null, 'a read is answered with no line waiting');
            } else {
              assert.ok(waiting.outcome instanceof Uint8Array, `a read waits, or fails, with a line waiting: ${waiting.outcome}`);
              assert.equal(hex(waiting.outcome), hex(expected), `a read of ${waiting.limit}`);
              waiting = null;
            }
          }
          assert.equal(echoed, model.echo);
          assert.equal(interrupts, model.interrupts);
          assert.equal(terminal.hasInput(), model.queue.length > 0);
          assert.ok(held(terminal) <= QUEUE_LIMIT, `${held(terminal)} bytes wait`);
        };
        for (const step of steps) {
          if (step.keys) {
            for (const keys of deliveries(step)) {
              terminal.receive(keys.map((k) => k.text).join(''));
              model.receive(keys);
              await check();
            }
          } else if (waiting === null) {
            waiting = startRead(terminal, step.limit);
            await check();
          }
        }
        terminal.close();
        await settle();
        if (waiting !== null) assert.ok(waiting.outcome instanceof InputStopped, 'a waiting read outlives close()');
        assert.equal(terminal.waiting.lines.length + terminal.line.length, 0, 'input is kept after close()');
      }),
    );
  });

  it('never echoes or hands over half a character, whatever UTF-16 it is sent', async () => {
    const anyUnit = fc.integer({ min: 0, max: 0xffff }).map((code) => String.fromCharCode(code));
    const text = fc.array(fc.oneof(anyUnit, anyCodePoint, fc.constantFrom('\x1b', '\x1b[', '\x1bO', '\r')), { maxLength: 40 });
    const loneSurrogate = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;
    const utf8 = new TextDecoder('utf-8', { fatal: true });
    await fc.assert(
      fc.asyncProperty(fc.array(text, { minLength: 1, maxLength: 8 }), async (pastes) => {
        let echoed = '';
        const terminal = new LineDiscipline((shown) => { echoed += shown; });
        for (const units of pastes) {
          terminal.receive(units.join(''));
          assert.ok(held(terminal) <= QUEUE_LIMIT);
        }
        terminal.receive('\r');
        assert.doesNotMatch(echoed, loneSurrogate);
        while (terminal.hasInput()) utf8.decode(await terminal.read(LINE_LIMIT + 1));
      }),
    );
  });
});
