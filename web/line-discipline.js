// A terminal's line discipline in canonical mode, as a Linux terminal and a
// console window in line-input mode both give it: keys are echoed, Backspace
// erases the last character of the line being typed, and a line reaches the
// program only when Enter ends it, as the line's characters and a line feed.
// A program then takes as many of those bytes as it asks for.
//
// Memory is bounded as the native stand-in console's is: a line holds at
// most LINE_LIMIT characters, and the lines waiting for the program with
// the one being typed hold at most QUEUE_LIMIT bytes. Keys past either
// limit are dropped without echo, as a full terminal drops them, so a
// pasted megabyte costs no more than a full queue.

export const LINE_LIMIT = 4096;
export const QUEUE_LIMIT = 4 * LINE_LIMIT;

const BACKSPACE = '\x7f';
const CTRL_H = '\b';
const LINE_FEED = 10;

export class LineDiscipline {
  // `echo(text)` shows text on the terminal.
  constructor(echo) {
    this.echo = echo;
    this.reset();
  }

  // Forgets all typed and queued input, and any reader that waits.
  reset() {
    this.line = [];
    this.queue = [];
    this.queued = 0;
    this.reader = null;
    this.closed = false;
  }

  // No more input for this run: later keys are ignored.
  close() {
    this.closed = true;
    this.reader = null;
  }

  // Keys from the terminal, one character or a whole paste.
  receive(keys) {
    if (this.closed) return;
    let echo = '';
    let previous = '';
    for (const key of keys) {
      if (key === '\n' && previous === '\r') {
        // CR LF in a paste is one Enter.
      } else if (key === '\r' || key === '\n') {
        echo += this.endLine();
      } else if (key === BACKSPACE || key === CTRL_H) {
        if (this.line.length > 0) {
          this.line.pop();
          echo += '\b \b';
        }
      } else if (key >= ' ' && key.codePointAt(0) < 0x7f && this.hasRoomForKey()) {
        this.line.push(key.charCodeAt(0));
        echo += key;
      }
      previous = key;
    }
    if (echo) this.echo(echo);
    this.wakeReader();
  }

  // A key is kept only with room left for the line end after it, so that
  // a line once begun can always be ended.
  hasRoomForKey() {
    return this.line.length < LINE_LIMIT && this.queued + this.line.length + 2 <= QUEUE_LIMIT;
  }

  endLine() {
    if (this.queued + this.line.length + 1 > QUEUE_LIMIT) return '';
    this.line.push(LINE_FEED);
    this.queue.push(Uint8Array.from(this.line));
    this.queued += this.line.length;
    this.line = [];
    return '\r\n';
  }

  // The program's read: resolves to between 1 and `limit` bytes of the
  // oldest ended line, waiting until there is one. As on a terminal, one
  // read never runs past the end of a line.
  read(limit) {
    return new Promise((resolve) => {
      this.reader = { limit, resolve };
      this.wakeReader();
    });
  }

  wakeReader() {
    if (this.reader === null || this.queue.length === 0) return;
    const { limit, resolve } = this.reader;
    this.reader = null;
    const head = this.queue[0];
    const taken = head.slice(0, limit);
    if (taken.length === head.length) this.queue.shift();
    else this.queue[0] = head.subarray(taken.length);
    this.queued -= taken.length;
    resolve(taken);
  }
}
