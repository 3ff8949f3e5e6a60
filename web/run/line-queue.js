// The lines a terminal has ended and its program has not yet read, and the
// one read that waits for them. A read takes up to the bytes it asks for
// from the oldest line and never runs past its end, as on a terminal; a
// line of no bytes is the end of input for one read.
//
// The queue holds at most `limit`, each line counting its bytes and at
// least one, so that no key, not even a paste of a megabyte of Ctrl-D,
// costs more than a full queue.

// A read that will never be answered: the input was reset or closed.
export class InputStopped extends Error {
  constructor() {
    super('the input was stopped');
    this.name = 'InputStopped';
  }
}

// What a waiting line counts against the limit.
const costOf = (line) => Math.max(1, line.length);

export class LineQueue {
  constructor(limit) {
    this.limit = limit;
    this.reader = null;
    this.clear();
  }

  // Lets every waiting line go; a read that waits goes on waiting.
  clear() {
    this.lines = [];
    this.bytes = 0;
  }

  hasInput() {
    return this.lines.length > 0;
  }

  // Whether `bytes` more would still fit.
  hasRoomFor(bytes) {
    return this.bytes + bytes <= this.limit;
  }

  // Queues a line, which is never written to again; false when it does
  // not fit. The read that waits is woken by wakeReader(), once the keys
  // that ended the line have all been taken (a Ctrl-C after it drops it).
  push(line) {
    if (!this.hasRoomFor(costOf(line))) return false;
    this.lines.push(line);
    this.bytes += costOf(line);
    return true;
  }

  // Resolves to up to `limit` bytes of the oldest line, waiting until
  // there is one. A read that was waiting is refused: one reader at a time.
  read(limit) {
    this.refuseReader();
    return new Promise((resolve, reject) => {
      this.reader = { limit, resolve, reject };
      this.wakeReader();
    });
  }

  // The read that waits, if any, will never be answered.
  refuseReader() {
    const reader = this.reader;
    this.reader = null;
    reader?.reject(new InputStopped());
  }

  // Answers the read that waits, if there is a line for it.
  wakeReader() {
    if (this.reader === null || this.lines.length === 0) return;
    const { limit, resolve } = this.reader;
    this.reader = null;
    const head = this.lines[0];
    const taken = head.slice(0, limit);
    const rest = head.subarray(taken.length);
    if (rest.length === 0) this.lines.shift();
    else this.lines[0] = rest;
    this.bytes -= costOf(head) - (rest.length === 0 ? 0 : costOf(rest));
    resolve(taken);
  }
}
