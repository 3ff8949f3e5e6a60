// "Save as SVG" and "Save as PNG" for one figure (figure-svg.js): a small
// group of two buttons, each of which makes the figure as it is when
// pressed and hands it to the browser as a download, by an <a download>
// with an address of its own bytes. The PNG is the SVG drawn on a canvas at
// twice the screen's density (at least twice its CSS size), from a data:
// address, which neither the page's policy nor a page opened from disk
// refuses, and which leaves the canvas readable.
import { Disposables } from '../base/disposables.js';
import { make } from '../base/elements.js';
import { onLanguage, t } from '../base/words.js';

// How long a download's address is kept: it must outlive the browser's
// start of the download, which some take their time over.
const KEEP_ADDRESS_MS = 10000;

// The PNG's pixels for each of the figure's CSS pixels.
export const pngScale = () => Math.max(2, 2 * (window.devicePixelRatio || 1));

/** @param {import('./figure-svg.js').Figure} figure @returns {Promise<Blob>} */
async function pngOf({ svg, width, height }) {
  const image = new Image();
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  await image.decode();
  const scale = pngScale();
  const canvas = make('canvas');
  canvas.width = Math.round(width * scale);
  canvas.height = Math.round(height * scale);
  canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('the figure could not be drawn as a PNG'))),
                  'image/png');
  });
}

const KINDS = [
  { kind: 'svg', text: 'SVG', make: async ({ svg }) => new Blob([svg], { type: 'image/svg+xml' }) },
  { kind: 'png', text: 'PNG', make: pngOf },
];

// The drawing of figures, a module of its own loaded when a figure is
// first saved: most readers save none.
export const figureDrawing = () => import('./figure-svg.js');

export class FigureButtons {
  /**
   * @param {HTMLElement} container where the buttons go, at its end
   * @param {object} options
   * @param {() => string} options.name the group's name for assistive technology, in the
   *   language shown: "Save rowlay's a3 as a figure"
   * @param {() => Promise<import('./figure-svg.js').Figure>} options.figure the figure as it stands
   */
  constructor(container, { name, figure }) {
    this.figure = figure;
    this.disposables = new Disposables();
    this.disposed = false;
    /** @type {Map<string, ReturnType<typeof setTimeout>>} each download's address, till it is revoked */
    this.kept = new Map();
    this.element = make('span', 'figure-save');
    this.element.setAttribute('role', 'group');
    /** @type {{ button: HTMLButtonElement, text: string }[]} */
    const buttons = [];
    // The names again in each language shown; SVG and PNG are the formats'.
    const words = () => {
      this.element.setAttribute('aria-label', name());
      for (const { button, text } of buttons) {
        button.title = t('figure.saveAs', { kind: text });
        button.setAttribute('aria-label', button.title);
      }
    };
    for (const { kind, text, make: drawn } of KINDS) {
      const button = make('button', undefined, text);
      button.type = 'button';
      button.dataset.figure = kind;
      buttons.push({ button, text });
      this.disposables.listen(button, 'click', () => {
        this.save(kind, drawn).catch((error) => console.error(`The figure was not saved: ${error.message}`));
      });
      this.element.append(button);
    }
    words();
    this.disposables.add(onLanguage(words));
    container.append(this.element);
    this.disposables.add(() => {
      this.disposed = true;
      for (const address of [...this.kept.keys()]) this.revoke(address);
      this.element.remove();
    });
  }

  /** @param {string} kind @param {(figure: import('./figure-svg.js').Figure) => Promise<Blob>} drawn */
  async save(kind, drawn) {
    const figure = await this.figure();
    if (this.disposed) return;
    const blob = await drawn(figure);
    if (this.disposed) return;
    const address = URL.createObjectURL(blob);
    const link = make('a');
    link.href = address;
    link.download = `${figure.name}.${kind}`;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    this.kept.set(address, setTimeout(() => this.revoke(address), KEEP_ADDRESS_MS));
  }

  /** @param {string} address */
  revoke(address) {
    clearTimeout(this.kept.get(address));
    this.kept.delete(address);
    URL.revokeObjectURL(address);
  }

  dispose() {
    this.disposables.dispose();
  }
}
