// "Copy link": the address as the lesson's state has written it, to the
// clipboard; where the clipboard is refused, selected in a read-only field,
// to be copied by hand.
import { Disposables } from '../base/disposables.js';
import { t } from '../base/words.js';
import { WrittenWords } from './written-words.js';

export class CopyLink {
  /**
   * @param {Element} share the element with the .copy-link button, its .copy-status and the
   *   read-only .link-field
   * @param {{ lesson: import('./lesson-state.js').LessonState }} options
   */
  constructor(share, { lesson }) {
    this.elements = {
      button: share.querySelector('.copy-link'),
      status: share.querySelector('.copy-status'),
      field: /** @type {HTMLInputElement} */ (share.querySelector('.link-field')),
    };
    this.disposables = new Disposables();
    this.words = this.disposables.add(new WrittenWords());
    this.disposables.listen(this.elements.button, 'click', () => this.copy());
    // A link copied before is not the page's any more once it moves.
    this.disposables.add(lesson.watch(() => {
      this.words.write(this.elements.status, () => '');
      this.elements.field.value = location.href;
    }));
  }

  async copy() {
    const link = location.href;
    const { status, field } = this.elements;
    field.value = link;
    try {
      await navigator.clipboard.writeText(link);
      this.words.write(status, () => t('result.linkCopied'));
    } catch {
      field.hidden = false;
      field.focus();
      field.select();
      this.words.write(status, () => t('result.linkSelected'));
    }
  }

  dispose() {
    this.disposables.dispose();
    this.elements.status.textContent = '';
    this.elements.field.hidden = true;
  }
}
