// JavaScript Promise Integration (wasi-host.js), which TypeScript's own
// library does not describe yet.
declare namespace WebAssembly {
  /** An import that may return a promise: the module's stack waits for it. */
  class Suspending {
    constructor(wait: (...args: any[]) => Promise<unknown>);
  }
  /** An export that returns a promise, for a module with Suspending imports. */
  function promising(exported: ExportValue): (...args: any[]) => Promise<unknown>;
}
