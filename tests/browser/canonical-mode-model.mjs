// A small model of a terminal's canonical mode, written apart from the
// page's line discipline to check it: keys come already told apart (the
// generator knows what each one is), and lines are strings until queued.
//   { kind: 'character', text }   typed and echoed, if the line has room
//   { kind: 'enter', text }       '\r', '\n' or '\r\n'; '\n' right after '\r'
//                                 in one paste is the same Enter
//   { kind: 'erase' }             Backspace or Ctrl-H: the last character
//   { kind: 'kill' }              Ctrl-U: the whole line
//   { kind: 'end' }               Ctrl-D: the line as it is, no line feed
//   { kind: 'interrupt' }         Ctrl-C: ^C, all input dropped, the rest
//                                 of the paste too
//   { kind: 'nothing' }           escape sequences, Alt with a key, other
//                                 control characters
const utf8 = (text) => new Uint8Array(Buffer.from(text, 'utf8'));

export class CanonicalModel {
  constructor({ lineLimit, queueLimit }) {
    this.lineLimit = lineLimit;
    this.queueLimit = queueLimit;
    this.line = []; // the characters typed
    this.lineBytes = 0;
    this.queue = []; // the lines waiting, as bytes
    this.queueCount = 0; // each waiting line counts its bytes, and at least one
    this.echo = '';
    this.interrupts = 0;
  }

  // The line with `end` after it goes to the queue if the queue has room.
  hold(end) {
    const bytes = utf8(this.line.join('') + end);
    const count = Math.max(1, bytes.length);
    if (this.queueCount + count > this.queueLimit) return false;
    this.queue.push(bytes);
    this.queueCount += count;
    this.line = [];
    this.lineBytes = 0;
    return true;
  }

  // One paste (or one key): the keys that reach the terminal together.
  receive(keys) {
    let previous = null;
    for (const key of keys) {
      const sameEnter = key.text === '\n' && previous?.text === '\r';
      previous = key;
      if (key.kind === 'character') {
        const size = utf8(key.text).length;
        const lineBytes = this.lineBytes + size;
        // Room for the line feed that will end it is kept in the queue.
        if (lineBytes <= this.lineLimit && this.queueCount + lineBytes + 1 <= this.queueLimit) {
          this.line.push(key.text);
          this.lineBytes = lineBytes;
          this.echo += key.text;
        }
      } else if (key.kind === 'enter' && !sameEnter) {
        if (this.hold('\n')) this.echo += '\r\n';
      } else if (key.kind === 'erase' && this.line.length > 0) {
        this.lineBytes -= utf8(this.line.pop()).length;
        this.echo += '\b \b';
      } else if (key.kind === 'kill') {
        this.echo += '\b \b'.repeat(this.line.length);
        this.line = [];
        this.lineBytes = 0;
      } else if (key.kind === 'end') {
        this.hold('');
      } else if (key.kind === 'interrupt') {
        this.line = [];
        this.lineBytes = 0;
        this.queue = [];
        this.queueCount = 0;
        this.echo += '^C\r\n';
        this.interrupts++;
        return;
      }
    }
  }

  // A read of up to `limit` bytes: null while no line waits; never more
  // than the rest of one line.
  read(limit) {
    if (this.queue.length === 0) return null;
    const head = this.queue[0];
    if (head.length <= limit) {
      this.queueCount -= Math.max(1, head.length);
      return this.queue.shift();
    }
    this.queue[0] = head.slice(limit);
    this.queueCount -= limit;
    return head.slice(0, limit);
  }
}
