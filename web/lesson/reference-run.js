// Each program run once with its input at end of input: both programs then
// print all three blocks without waiting, so one run gives the whole
// listing. It is read by the page's own reader (listing-lines.js,
// array-layout.js) into blocks, one per array, for what must not depend on
// how far a learner got: the printed handout, and questions about a block.
import { readArrayLayout } from '../drawing/array-layout.js';
import { LineSplitter, beginsBlock, parseListingLine } from '../base/listing-lines.js';
import { nextTask } from '../base/next-task.js';
import { t } from '../base/words.js';
import { loadModule, moduleNow, runProgram, runToEndNow } from '../run/wasi-host.js';
import { isolate } from '../base/code-words.js';

// Ours read once at each pause; a program that reads on and on at end of
// input (waiting for a line that will never come) is stopped here, not
// left spinning.
export const READS_AT_END = 16;

/**
 * One array's block of a listing, with what array-layout.js reads from it.
 * @typedef {object} Block
 * @property {string} array
 * @property {import('../base/listing-lines.js').ListingLine[]} lines in the order printed
 * @property {import('../drawing/array-layout.js').Layout | import('../drawing/array-layout.js').Unexplained} layout
 */

/**
 * A program's run to its end: its listing's blocks and exit status, or why it has none.
 * @typedef {{ blocks: Block[], status: number, reason?: undefined } | { reason: string, blocks?: undefined }} Listing
 */

// The listing cut into blocks: each run of listing lines of one array, in
// the order printed, with what array-layout.js reads from it (explained or
// not). Other lines (empty ones between blocks) are passed over.
/** @param {string} text @returns {Block[]} */
export function listingBlocks(text) {
  const splitter = new LineSplitter();
  const lines = [...splitter.push(text), splitter.partial].map(parseListingLine).filter((line) => line !== null);
  const blocks = [];
  for (const line of lines) {
    const last = blocks[blocks.length - 1];
    if (!beginsBlock(line, last?.lines.at(-1))) last.lines.push(line);
    else blocks.push({ array: line.array, lines: [line] });
  }
  return blocks.map((block) => ({ ...block, layout: readArrayLayout(block.lines) }));
}

// The standard streams of a run whose every read finds the end of input.
// Each read lets the page have a turn first; `signal` stops the run at its
// next read or write. `text()`: what it wrote to standard output.
/** @param {AbortSignal} signal @returns {{ text: () => string, stdio: import('../run/wasi-host.js').Stdio }} */
export function endOfInput(signal) {
  const decoder = new TextDecoder('latin1');
  let text = '';
  let reads = 0;
  return {
    text: () => text,
    stdio: {
      write(fd, bytes) {
        signal.throwIfAborted();
        if (fd === 1) text += decoder.decode(bytes);
      },
      async read() {
        await nextTask();
        signal.throwIfAborted();
        reads += 1;
        if (reads > READS_AT_END) throw new Error(`it read on after ${READS_AT_END} ends of input`);
        return new Uint8Array(0);
      },
    },
  };
}

// One program run to its end. Resolves to { blocks, status } or, when it
// did not load or run, { reason } (a sentence); never rejects.
/**
 * @param {string} name @param {{ moduleUrl: string, suspending: boolean, signal: AbortSignal }} options
 * @returns {Promise<Listing>}
 */
async function runToEnd(name, { moduleUrl, suspending, signal }) {
  try {
    const module = await loadModule(moduleUrl);
    signal.throwIfAborted();
    const streams = endOfInput(signal);
    const status = await runProgram(module, streams.stdio, {
      suspending,
      starting: () => signal.throwIfAborted(),
    });
    return { blocks: listingBlocks(streams.text()), status };
  } catch (error) {
    if (signal.aborted) return { reason: t('handout.abandoned', { program: isolate(name) }) };
    return { reason: t('handout.failed', { program: isolate(name), error: error.message }) };
  }
}

export class ReferenceRun {
  // `moduleUrl(name)` and `suspending` as for the panes (see page-wiring.js).
  /** @param {Pick<import('../page/page-wiring.js').LayoutsPageOptions, 'programs' | 'moduleUrl' | 'suspending'>} options */
  constructor({ programs, moduleUrl, suspending }) {
    this.options = { programs, moduleUrl, suspending };
    this.controller = new AbortController();
    /** @type {Promise<Map<string, Listing>> | null} */
    this.started = null;
    // The listings once they are in, for what cannot wait for a promise:
    // printing, which lays the page out as soon as `beforeprint` returns.
    /** @type {Map<string, Listing> | null} */
    this.settled = null;
  }

  // Each program's listing, from a run of each started at the first call;
  // later calls share it. Resolves to a Map from name to { blocks, status }
  // or { reason }.
  listings() {
    if (this.started === null) {
      const { programs, moduleUrl, suspending } = this.options;
      const { signal } = this.controller;
      const runs = programs.map((name) => runToEnd(name, { moduleUrl: moduleUrl(name), suspending, signal }));
      this.started = Promise.all(runs).then((results) => {
        this.settled = new Map(programs.map((name, index) => [name, results[index]]));
        return this.settled;
      });
    }
    return this.started;
  }

  // The listings now, for printing, which lays the page out as soon as
  // `beforeprint` returns: those of the runs if they are in, else from a
  // run of each to its end on this call's stack where every module is
  // compiled (or in the page); null where one is still being fetched.
  /** @returns {Map<string, Listing> | null} */
  listingsNow() {
    if (this.settled !== null) return this.settled;
    const { programs, moduleUrl } = this.options;
    const modules = programs.map((name) => moduleNow(moduleUrl(name)));
    if (modules.includes(null)) return null;
    /** @type {(name: string, module: WebAssembly.Module) => Listing} */
    const runNow = (name, module) => {
      const decoder = new TextDecoder('latin1');
      let text = '';
      try {
        const status = runToEndNow(module, (fd, bytes) => {
          if (fd === 1) text += decoder.decode(bytes);
        }, READS_AT_END);
        return { blocks: listingBlocks(text), status };
      } catch (error) {
        return { reason: t('handout.failed', { program: isolate(name), error: error.message }) };
      }
    };
    this.settled = new Map(programs.map((name, index) => [name, runNow(name, modules[index])]));
    return this.settled;
  }

  // A run still going stops at its next read or write.
  dispose() {
    this.controller.abort();
  }
}
