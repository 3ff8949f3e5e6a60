// "For teachers": the guide for teachers with its answer key, loaded only
// when asked for (a module of its own, lesson/teacher-guide.js), so that it
// adds nothing to what a learner's first visit loads. Made once, then
// opened again as it was left.
import { Disposables } from '../base/disposables.js';
import { onLanguage, t } from '../base/words.js';

/**
 * @typedef {object} GuideButtonOptions
 * @property {import('../lesson/lesson-state.js').LessonState} lesson
 * @property {import('../lesson/reference-run.js').ReferenceRun} reference the page's
 * @property {string[]} programs their names
 */

export class GuideButton {
  /** @param {HTMLButtonElement} button @param {GuideButtonOptions} options */
  constructor(button, options) {
    this.button = button;
    this.options = options;
    /** @type {Promise<import('../lesson/teacher-guide.js').TeacherGuide> | null} */
    this.guide = null;
    this.disposed = false;
    this.disposables = new Disposables();
    /** Why the guide did not load, while that is said. @type {string | null} */
    this.failure = null;
    this.disposables.listen(button, 'click', () => this.open());
    this.disposables.add(onLanguage(() => this.showStatus()));
    this.disposables.add(() => {
      this.disposed = true;
      this.guide?.then((guide) => guide.dispose(), () => {});
    });
  }

  // A guide that did not load (its server gone) says so beside the button,
  // and is tried again at the next click.
  async open() {
    this.guide ??= import('../lesson/teacher-guide.js')
      .then(({ TeacherGuide }) => TeacherGuide.load({ ...this.options, opener: this.button }));
    try {
      const guide = await this.guide;
      this.failure = null;
      if (!this.disposed) guide.open();
    } catch (error) {
      this.guide = null;
      this.failure = error.message;
    }
    this.showStatus();
  }

  showStatus() {
    const status = this.button.parentElement.querySelector('.guide-status');
    if (status) status.textContent = this.failure === null ? '' : t('guide.failed', { reason: this.failure });
  }

  dispose() {
    this.disposables.dispose();
  }
}
