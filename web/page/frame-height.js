// Framed in a course page, the page tells the course page its height at
// every change, so that the frame can be sized to the lesson (no scroll bar
// inside a scroll bar): a message of our own type, the height in CSS px.
// Nothing is posted when the page is not framed; nothing is read from the
// page around it.
import { Disposables } from '../base/disposables.js';

export const HEIGHT_MESSAGE = 'rowcol-layouts:height';

export class FrameHeight {
  /** @param {Window} view the page's window */
  constructor(view) {
    this.disposables = new Disposables();
    if (view.self === view.top) return;
    const root = view.document.documentElement;
    /** @type {number | null} */
    let posted = null;
    const post = () => {
      // The page's own height, not the frame's: a frame too tall for it
      // may shrink to it.
      const height = Math.ceil(root.getBoundingClientRect().height);
      if (height === posted) return;
      posted = height;
      view.parent.postMessage({ type: HEIGHT_MESSAGE, height }, '*');
    };
    const watching = new ResizeObserver(post);
    watching.observe(root);
    this.disposables.add(() => watching.disconnect());
  }

  dispose() {
    this.disposables.dispose();
  }
}
