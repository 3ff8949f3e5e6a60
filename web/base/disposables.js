// What one part of the page has started and must end: its listeners, its
// observers, the parts it made. All are ended together, the last first,
// as the terminal widget's addons end theirs.
/** Anything that ends what it started. @typedef {{ dispose(): void }} Disposable */

export class Disposables {
  #items = [];

  // Anything with dispose(), or a function that ends something; given back.
  /** @template {Disposable | (() => void)} T @param {T} item @returns {T} */
  add(item) {
    this.#items.push(typeof item === 'function' ? { dispose: item } : item);
    return item;
  }

  /**
   * @param {EventTarget} target @param {string} type @param {(event: any) => void} listener
   * @param {boolean | AddEventListenerOptions} [options]
   */
  listen(target, type, listener, options) {
    target.addEventListener(type, listener, options);
    this.add(() => target.removeEventListener(type, listener, options));
  }

  dispose() {
    while (this.#items.length > 0) this.#items.pop().dispose();
  }
}
