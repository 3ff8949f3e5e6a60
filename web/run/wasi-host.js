// The system interface a listing program sees in the page: WASI preview 1,
// cut down to the six calls our two modules make (any other answers
// ENOSYS). It is our own rather than a general WASI library's because
// fd_read must be able to wait for keys, which such libraries do not, and
// the rest is a few lines. Standard input comes from the terminal's line
// discipline; standard output and error go to the terminal. Every
// descriptor is a character device, so the C library writes each block as
// soon as it is flushed.
//
// Two ways to wait for keys inside a synchronous import:
//   - JavaScript Promise Integration: fd_read is a Suspending import and
//     _start is promising, so the engine parks the whole call stack;
//   - asyncify: the module was rewritten to unwind its stack into memory
//     and rewind it later; we drive that by hand below.

const SUCCESS = 0;
const EBADF = 8;
const ENOSYS = 52;
const ESPIPE = 70;
const FILETYPE_CHARACTER_DEVICE = 2;

// Thrown by proc_exit to leave the module's stack at once.
class ProgramExit {
  constructor(status) {
    this.status = status;
  }
}

export function hasPromiseIntegration() {
  return typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
}

// The parts of an iovec list as byte views into the module's memory.
function ioVectors(memory, listAt, count) {
  const view = new DataView(memory.buffer);
  const parts = [];
  for (let i = 0; i < count; i++) {
    const base = view.getUint32(listAt + 8 * i, true);
    const length = view.getUint32(listAt + 8 * i + 4, true);
    parts.push(new Uint8Array(memory.buffer, base, length));
  }
  return parts;
}

/**
 * A run's standard streams: `read(limit)` resolves to the next bytes of input.
 * @typedef {object} Stdio
 * @property {(fd: number, bytes: Uint8Array) => void} write
 * @property {(limit: number) => Promise<Uint8Array>} read
 */

/**
 * What an asyncified module exports for its host to drive.
 * @typedef {object} AsyncifiedExports
 * @property {WebAssembly.Memory} memory
 * @property {() => void} _start
 * @property {() => number} asyncify_get_state 0 normal, 1 unwinding, 2 rewinding
 * @property {(at: number) => void} asyncify_start_unwind
 * @property {() => void} asyncify_stop_unwind
 * @property {(at: number) => void} asyncify_start_rewind
 * @property {() => void} asyncify_stop_rewind
 */

// The imports for one run.
/**
 * @param {Stdio} stdio @param {() => WebAssembly.Memory} getMemory
 * @param {Function | WebAssembly.Suspending} readImport
 * @returns {Record<string, Function | WebAssembly.Suspending>}
 */
function systemCalls(stdio, getMemory, readImport) {
  const view = () => new DataView(getMemory().buffer);
  const isTerminal = (fd) => fd >= 0 && fd <= 2;
  return {
    fd_write(fd, listAt, count, writtenAt) {
      if (fd !== 1 && fd !== 2) return EBADF;
      let written = 0;
      for (const part of ioVectors(getMemory(), listAt, count)) {
        stdio.write(fd, part.slice());
        written += part.length;
      }
      view().setUint32(writtenAt, written, true);
      return SUCCESS;
    },
    fd_read: readImport,
    fd_fdstat_get(fd, statAt) {
      if (!isTerminal(fd)) return EBADF;
      const stat = view();
      stat.setUint8(statAt, FILETYPE_CHARACTER_DEVICE);
      stat.setUint16(statAt + 2, 0, true);
      stat.setBigUint64(statAt + 8, 0xffffffffffffffffn, true);
      stat.setBigUint64(statAt + 16, 0xffffffffffffffffn, true);
      return SUCCESS;
    },
    fd_seek: (fd) => (isTerminal(fd) ? ESPIPE : EBADF),
    fd_close: (fd) => (isTerminal(fd) ? SUCCESS : EBADF),
    proc_exit(status) {
      throw new ProgramExit(status);
    },
  };
}

// Copies input into the read's iovecs; returns the count.
function deliver(memory, listAt, count, bytes) {
  let offset = 0;
  for (const part of ioVectors(memory, listAt, count)) {
    const piece = bytes.subarray(offset, offset + part.length);
    part.set(piece);
    offset += piece.length;
    if (offset === bytes.length) break;
  }
  return offset;
}

function capacity(memory, listAt, count) {
  return ioVectors(memory, listAt, count).reduce((sum, part) => sum + part.length, 0);
}

// Every import the module asks for: ours where we have it, ENOSYS else.
/** @param {WebAssembly.Module} module @param {Record<string, unknown>} calls @returns {WebAssembly.Imports} */
function importsFor(module, calls) {
  /** @type {Record<string, any>} */
  const wasi = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (from !== 'wasi_snapshot_preview1' || kind !== 'function') {
      throw new Error(`unexpected import ${from}.${name}`);
    }
    wasi[name] = calls[name] ?? (() => ENOSYS);
  }
  return { wasi_snapshot_preview1: wasi };
}

function exitStatusOf(error) {
  if (error instanceof ProgramExit) return error.status;
  throw error;
}

// Runs a module that waits through Promise Integration. Resolves to the
// exit status.
/** @param {WebAssembly.Module} module @param {Stdio} stdio @param {() => void} starting */
async function runSuspending(module, stdio, starting) {
  /** @type {WebAssembly.Memory} */
  let memory = null;
  const read = new WebAssembly.Suspending(async (fd, listAt, count, readAt) => {
    if (fd !== 0) return EBADF;
    const bytes = await stdio.read(capacity(memory, listAt, count));
    const done = deliver(memory, listAt, count, bytes);
    new DataView(memory.buffer).setUint32(readAt, done, true);
    return SUCCESS;
  });
  const instance = await WebAssembly.instantiate(
    module, importsFor(module, systemCalls(stdio, () => memory, read)));
  memory = /** @type {WebAssembly.Memory} */ (instance.exports.memory);
  starting();
  try {
    await WebAssembly.promising(instance.exports._start)();
    return 0;
  } catch (error) {
    return exitStatusOf(error);
  }
}

// Runs an asyncified module. fd_read with no input ready unwinds the stack
// into a spare page of memory; when the input arrives the stack is rewound
// and the same fd_read is called again, and this time it returns at once.
const UNWOUND_STACK_BYTES = 16384;

/** @param {WebAssembly.Module} module @param {Stdio} stdio @param {() => void} starting */
async function runAsyncified(module, stdio, starting) {
  /** @type {WebAssembly.Memory} */
  let memory = null;
  /** @type {AsyncifiedExports} */
  let exports = null;
  let stackAt = 0;
  let pending = null;  // input that arrived while the stack was unwound
  let waiting = null;  // the promise of that input
  const read = (fd, listAt, count, readAt) => {
    if (fd !== 0) return EBADF;
    if (exports.asyncify_get_state() === 2) {
      exports.asyncify_stop_rewind();
      const done = deliver(memory, listAt, count, pending);
      pending = null;
      new DataView(memory.buffer).setUint32(readAt, done, true);
      return SUCCESS;
    }
    waiting = stdio.read(capacity(memory, listAt, count));
    const header = new DataView(memory.buffer);
    header.setUint32(stackAt, stackAt + 8, true);
    header.setUint32(stackAt + 4, stackAt + UNWOUND_STACK_BYTES, true);
    exports.asyncify_start_unwind(stackAt);
    return 0;
  };
  const instance = await WebAssembly.instantiate(
    module, importsFor(module, systemCalls(stdio, () => memory, read)));
  exports = /** @type {AsyncifiedExports} */ (/** @type {unknown} */ (instance.exports));
  memory = exports.memory;
  // A page of our own past everything the module has; its allocator only
  // ever grows memory further, so it never hands this page out.
  stackAt = memory.grow(1) * 65536;
  starting();
  try {
    for (;;) {
      exports._start();
      if (exports.asyncify_get_state() !== 1) return 0;
      exports.asyncify_stop_unwind();
      pending = await waiting;
      exports.asyncify_start_rewind(stackAt);
    }
  } catch (error) {
    return exitStatusOf(error);
  }
}

// Fetches and compiles a module. Streaming compiles while the bytes
// arrive, but only from a response typed application/wasm: a server that
// types it otherwise still serves the same bytes, compiled once they are in.
async function compile(url) {
  const embedded = embeddedModule(url);
  if (embedded !== null) return WebAssembly.compile(embedded);
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
  const type = response.headers.get('content-type') ?? '';
  if (type.split(';')[0].trim().toLowerCase() === 'application/wasm') {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

// The page made into one file carries its modules as hexadecimal data
// blocks, named after the file each would be fetched from: two digits a
// byte keep the bytes' own repeats in line for the file's compression,
// which base64's six bits a digit scatter.
function embeddedModule(url) {
  const block = globalThis.document?.getElementById(`module:${url}`);
  if (!block) return null;
  const digits = block.textContent.trim();
  const bytes = new Uint8Array(digits.length / 2);
  for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(digits.substr(2 * i, 2), 16);
  return bytes;
}

// Each address is fetched and compiled once; a load that failed is
// forgotten, so that the next run tries again.
/** @type {Map<string, Promise<WebAssembly.Module>>} */
const compiled = new Map();
// The modules whose compiling has finished, for what cannot wait.
/** @type {Map<string, WebAssembly.Module>} */
const finished = new Map();
/** @param {string} url @returns {Promise<WebAssembly.Module>} */
export function loadModule(url) {
  if (!compiled.has(url)) {
    const loading = compile(url);
    compiled.set(url, loading);
    loading.then((module) => finished.set(url, module), () => {
      if (compiled.get(url) === loading) compiled.delete(url);
    });
  }
  return compiled.get(url);
}

// The module at `url` now, or null: compiled already, or compiled here from
// the bytes the one-file page carries; a module still being fetched is not.
/** @param {string} url @returns {WebAssembly.Module | null} */
export function moduleNow(url) {
  if (!finished.has(url)) {
    const embedded = embeddedModule(url);
    if (embedded === null) return null;
    finished.set(url, new WebAssembly.Module(embedded));
  }
  return finished.get(url);
}

// Runs a module to its end at once, on this call's stack, every read
// finding the end of input: for what cannot wait for a promise. A program
// that reads on after `reads` ends of input is stopped with an error, not
// left spinning. Returns the exit status.
/**
 * @param {WebAssembly.Module} module @param {(fd: number, bytes: Uint8Array) => void} write
 * @param {number} reads
 * @returns {number}
 */
export function runToEndNow(module, write, reads) {
  /** @type {WebAssembly.Memory} */
  let memory = null;
  let left = reads;
  const read = (fd, listAt, count, readAt) => {
    if (fd !== 0) return EBADF;
    if (left-- <= 0) throw new Error(`it read on after ${reads} ends of input`);
    new DataView(memory.buffer).setUint32(readAt, 0, true);
    return SUCCESS;
  };
  const stdio = { write, read: () => Promise.resolve(new Uint8Array(0)) };
  const instance = new WebAssembly.Instance(module, importsFor(module, systemCalls(stdio, () => memory, read)));
  memory = /** @type {WebAssembly.Memory} */ (instance.exports.memory);
  try {
    /** @type {() => void} */ (instance.exports._start)();
    return 0;
  } catch (error) {
    return exitStatusOf(error);
  }
}

// Runs a module; resolves to its exit status. `suspending`: it waits
// through Promise Integration; `starting()` is called once its instance is
// made, just before the program starts, and may throw to start nothing.
/**
 * @param {WebAssembly.Module} module @param {Stdio} stdio
 * @param {{ suspending: boolean, starting?: () => void }} options
 * @returns {Promise<number>} the exit status
 */
export async function runProgram(module, stdio, { suspending, starting = () => {} }) {
  return suspending ? runSuspending(module, stdio, starting) : runAsyncified(module, stdio, starting);
}
