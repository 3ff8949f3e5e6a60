// What one part of the page has started and must end: its listeners, its
// observers, the parts it made. All are ended together, the last first,
// as the terminal widget's addons end theirs.
export class Disposables {
  #items = [];

  // Anything with dispose(), or a function that ends something; given back.
  add(item) {
    this.#items.push(typeof item === 'function' ? { dispose: item } : item);
    return item;
  }

  listen(target, type, listener, options) {
    target.addEventListener(type, listener, options);
    this.add(() => target.removeEventListener(type, listener, options));
  }

  dispose() {
    while (this.#items.length > 0) this.#items.pop().dispose();
  }
}
