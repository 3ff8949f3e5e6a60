// The room the strip takes at the window's foot, where it stays there
// (sticky): the page's style keeps that much room under whatever the
// keyboard focuses (scroll-margin-bottom: var(--strip-room)), so that a
// focused control is scrolled out from under the strip, and no further.
// A control that Tab focuses half out of the window is brought whole into
// it, as some browsers leave it (a click or the page's own focus moves
// nothing: the page, or the pointer, put it where it is).
import { Disposables } from '../base/disposables.js';

export class StripRoom {
  /** @param {HTMLElement} strip */
  constructor(strip) {
    this.strip = strip;
    this.disposables = new Disposables();
    const resizing = new ResizeObserver(() => this.measure());
    resizing.observe(strip);
    this.disposables.add(() => resizing.disconnect());
    this.disposables.add(() => document.documentElement.style.removeProperty('--strip-room'));
    this.tabbing = false;
    this.disposables.listen(document, 'keydown', (event) => {
      this.tabbing = event.key === 'Tab';
    }, { capture: true });
    this.disposables.listen(document, 'pointerdown', () => {
      this.tabbing = false;
    }, { capture: true });
    this.disposables.listen(document, 'focusin', (event) => {
      if (this.tabbing && event.target instanceof Element && this.hidesPartOf(event.target)) {
        event.target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      }
    });
  }

  // Whether `element` lies partly out of the window or under the strip.
  /** @param {Element} element */
  hidesPartOf(element) {
    const box = element.getBoundingClientRect();
    const sticky = getComputedStyle(this.strip).position === 'sticky' && !this.strip.contains(element);
    const foot = sticky ? this.strip.getBoundingClientRect().top : innerHeight;
    return box.height > 0 && (box.top < 0 || box.bottom > foot);
  }

  measure() {
    const root = document.documentElement.style;
    if (getComputedStyle(this.strip).position !== 'sticky') root.removeProperty('--strip-room');
    else root.setProperty('--strip-room', `${Math.ceil(this.strip.getBoundingClientRect().height) + 8}px`);
  }

  dispose() {
    this.disposables.dispose();
  }
}
