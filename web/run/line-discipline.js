// A terminal's line discipline in canonical mode, as a Linux terminal in a
// UTF-8 locale and a console window in line-input mode both give it: typed
// characters are echoed and a line reaches the program only when Enter
// ends it, as the line's characters in UTF-8 and a line feed. A program
// then takes as many of those bytes as it asks for. Editing keys:
//   Backspace, Ctrl-H  erase the last character of the line;
//   Ctrl-U             erases the whole line;
//   Ctrl-D             hands over the line as it is, without a line end,
//                      and on an empty line is the end of input for a read;
//   Ctrl-C             shows ^C, drops all input, and interrupts the run.
// Keys that are not characters (cursor and function keys, which arrive as
// escape sequences, Alt with a key, which arrives as Escape and the key,
// and other control characters) put nothing on screen or in the line.
//
// Memory is bounded as the native stand-in console's is: a line holds at
// most LINE_LIMIT bytes, and the lines waiting for the program (a LineQueue)
// with the one being typed hold at most QUEUE_LIMIT bytes, each waiting line
// counting at least one (an end of input from Ctrl-D holds none). Keys past
// either limit are dropped without echo, as a full terminal drops them, so
// a pasted megabyte of any keys costs no more than a full queue.
import { InputStopped, LineQueue } from './line-queue.js';

export { InputStopped };

export const LINE_LIMIT = 4096;
export const QUEUE_LIMIT = 4 * LINE_LIMIT;

const BACKSPACE = '\x7f';
const CTRL_H = '\b';
const CTRL_C = '\x03';
const CTRL_D = '\x04';
const CTRL_U = '\x15';
const ESCAPE = '\x1b';
const LINE_FEED = 10;

const encoder = new TextEncoder();
// Each ASCII character's one byte, made once: a pasted megabyte is ASCII.
const ASCII = Array.from({ length: 0x80 }, (_, code) => Uint8Array.of(code));
// Lines are never written to once queued, so the two commonest of a paste
// of Enter or Ctrl-D keys are one array each, however often queued.
const END_OF_INPUT = new Uint8Array(0);
const EMPTY_LINE = Uint8Array.of(LINE_FEED);

// How many UTF-16 units of `keys`, from the escape at `at`, one key's
// escape sequence takes: CSI (ESC [ parameters final), SS3 (ESC O key), or
// ESC and the one character after it (Alt and a key). The last character
// is taken whole, so that no half of a surrogate pair is left behind.
function escapeSequenceLength(keys, at) {
  const next = keys[at + 1];
  if (next === undefined || next === ESCAPE) return 1;
  let last = at + 1;
  if (next === 'O') {
    last = at + 2;
  } else if (next === '[') {
    last = at + 2;
    while (last < keys.length && /[\x20-\x3f]/.test(keys[last])) last++;
  }
  return Math.min(last + unitsAt(keys, last), keys.length) - at;
}

// 2 for a surrogate pair at `at`, else 1.
function unitsAt(keys, at) {
  return (keys.codePointAt(at) ?? 0) > 0xffff ? 2 : 1;
}

// A lone half of a surrogate pair is no character: it has no UTF-8.
function isCharacter(key) {
  const code = key.codePointAt(0);
  return code >= 0x20 && code !== 0x7f && !(code >= 0x80 && code < 0xa0) &&
         !(code >= 0xd800 && code < 0xe000);
}

export class LineDiscipline {
  // `echo(text)` shows text on the terminal; `interrupt()` is told of Ctrl-C.
  constructor(echo, interrupt = () => {}) {
    this.echo = echo;
    this.interrupt = interrupt;
    this.waiting = new LineQueue(QUEUE_LIMIT);
    this.reset();
  }

  // Forgets all typed and queued input; a reader that waits is refused.
  reset() {
    this.forget();
    this.closed = false;
    this.waiting.refuseReader();
  }

  // No more input for this run: what was typed is let go, later keys are
  // ignored, and a reader that waits, or comes later, is refused.
  close() {
    this.forget();
    this.closed = true;
    this.waiting.refuseReader();
  }

  forget() {
    this.line = [];
    this.lineBytes = 0;
    this.waiting.clear();
  }

  // Whether a read now would be answered at once.
  hasInput() {
    return this.waiting.hasInput();
  }

  // The program's read: resolves to up to `limit` bytes of the oldest
  // ended line, waiting until there is one; no bytes is the end of input.
  read(limit) {
    if (this.closed) return Promise.reject(new InputStopped());
    return this.waiting.read(limit);
  }

  // Keys from the terminal, one key or a whole paste.
  receive(keys) {
    if (this.closed) return;
    let echo = '';
    let previous = '';
    for (let at = 0; at < keys.length;) {
      if (keys[at] === ESCAPE) {
        at += escapeSequenceLength(keys, at);
        previous = ESCAPE;
        continue;
      }
      const key = String.fromCodePoint(keys.codePointAt(at));
      at += key.length;
      if (key === '\n' && previous === '\r') {
        // CR LF in a paste is one Enter.
      } else if (key === '\r' || key === '\n') {
        if (this.endLine([LINE_FEED])) echo += '\r\n';
      } else if (key === BACKSPACE || key === CTRL_H) {
        echo += this.erase(1);
      } else if (key === CTRL_U) {
        echo += this.erase(this.line.length);
      } else if (key === CTRL_D) {
        this.endLine([]);
      } else if (key === CTRL_C) {
        this.forget();
        this.echo(`${echo}^C\r\n`);
        this.interrupt();
        return;
      } else if (isCharacter(key)) {
        const bytes = key < '\x80' ? ASCII[key.charCodeAt(0)] : encoder.encode(key);
        if (this.hasRoomFor(bytes.length)) {
          this.line.push(bytes);
          this.lineBytes += bytes.length;
          echo += key;
        }
      }
      previous = key;
    }
    if (echo) this.echo(echo);
    this.waiting.wakeReader();
  }

  // A key is kept only with room left for the line end after it, so that
  // a line once begun can always be ended.
  hasRoomFor(size) {
    return this.lineBytes + size <= LINE_LIMIT && this.waiting.hasRoomFor(this.lineBytes + size + 1);
  }

  // Erases up to `count` characters from the end of the line; the echo
  // that takes them off the screen.
  erase(count) {
    let echo = '';
    for (let i = 0; i < count && this.line.length > 0; i++) {
      this.lineBytes -= this.line.pop().length;
      echo += '\b \b';
    }
    return echo;
  }

  // Queues the line with `end` after it; an empty line with no end is
  // the end of input for one read.
  endLine(end) {
    let bytes = end.length > 0 ? EMPTY_LINE : END_OF_INPUT;
    if (this.line.length > 0) bytes = this.joinLine(end);
    if (!this.waiting.push(bytes)) return false;
    this.line = [];
    this.lineBytes = 0;
    return true;
  }

  joinLine(end) {
    const bytes = new Uint8Array(this.lineBytes + end.length);
    let offset = 0;
    for (const character of this.line) {
      bytes.set(character, offset);
      offset += character.length;
    }
    bytes.set(end, offset);
    return bytes;
  }
}
