// The projector mode: the lesson shown for a room, switched by "Present"
// beside "Check yourself" or by `present` in the lesson's state. The page's
// style does the rest (present.css) on html[data-present], which a script
// in index.html sets before the first frame where the address asks for it;
// the terminals are told, since their font and colours are drawn, not
// styled.
import { Disposables } from '../base/disposables.js';

export class ProjectorMode {
  /**
   * @param {object} options
   * @param {Document} options.root with the .present-switch checkbox
   * @param {import('../lesson/lesson-state.js').LessonState} options.lesson
   * @param {Iterable<{ restyle: () => void }>} options.panes
   */
  constructor({ root, lesson, panes }) {
    this.panes = [...panes];
    this.disposables = new Disposables();
    /** @type {HTMLInputElement | null} */
    this.toggle = root.querySelector('.present-switch');
    if (this.toggle) {
      const toggle = this.toggle;
      this.disposables.listen(toggle, 'change', () => lesson.change({ present: toggle.checked }));
    }
    this.disposables.add(lesson.watch((state) => this.follow(state.present)));
    this.follow(lesson.state.present);
    this.disposables.add(() => this.follow(false));
  }

  /** @param {boolean} present */
  follow(present) {
    if (this.toggle) this.toggle.checked = present;
    const root = document.documentElement;
    if (root.hasAttribute('data-present') === present) return;
    root.toggleAttribute('data-present', present);
    for (const pane of this.panes) pane.restyle();
  }

  dispose() {
    this.disposables.dispose();
  }
}
