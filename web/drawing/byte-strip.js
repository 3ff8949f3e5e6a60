// The 24 bytes in storage order, each with the subscripts that rowlay and
// collay print beside it in their current blocks. Nothing here knows the
// layouts: a cell is made for each byte value a program prints, and its
// labels are the program's own text. The strip is one Tab stop (see
// roving-focus.js). Buttons beside it save it as it stands as a figure
// (figure-save.js).
import { byteHue } from './byte-hue.js';
import { isolate } from '../base/code-words.js';
import { FigureButtons, figureDrawing } from './figure-save.js';
import { RovingFocus, listSteps } from './roving-focus.js';
import { onLanguage, t } from '../base/words.js';

const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');

/**
 * @typedef {object} ByteStripOptions
 * @property {string[]} programs their names
 * @property {(where: import('./roving-focus.js').Where) => void} onMark told where the pointer and
 *   the focus are in the strip (see roving-focus.js)
 * @property {(value: number | null) => void} onPin told of a byte pinned there
 * @property {HTMLElement} [saving] where the buttons that save it as a figure go
 */

export class ByteStrip {
  /** @param {HTMLElement} list an empty <ol> @param {ByteStripOptions} options */
  constructor(list, { programs, onMark, onPin, saving }) {
    this.list = list;
    this.programs = programs;
    this.cells = [];
    this.keys = new RovingFocus(list, { steps: listSteps(list), onMark, onPin });
    this.buttons = saving ? new FigureButtons(saving, {
      name: () => t('strip.save'), figure: async () => (await figureDrawing()).stripFigure({ programs, bytes: this.shown() }),
    }) : null;
    // Each byte's name again in the language shown.
    this.language = onLanguage(() => this.cells.forEach((cell) => this.describe(cell)));
  }

  // The bytes shown, in storage order, each with the element each program
  // printed for it ('' where it printed none).
  shown() {
    return this.cells.filter((cell) => cell.value !== null).map(({ value, labels }) => ({
      value,
      labels: Object.fromEntries(this.programs.map((program) => [program, labels[program].textContent])),
    }));
  }

  // Marks byte `value` (null: none) for a screen reader too.
  /** @param {number | null} value */
  mark(value) {
    this.cells.forEach((cell, index) => {
      if (index === value) cell.item.setAttribute('aria-current', 'true');
      else cell.item.removeAttribute('aria-current');
    });
  }

  cell(value) {
    while (this.cells.length <= value) this.cells.push(this.makeCell(this.cells.length));
    return this.cells[value];
  }

  makeCell(value) {
    const item = document.createElement('li');
    item.className = 'byte';
    item.tabIndex = -1;
    item.dataset.value = String(value);
    const number = document.createElement('span');
    number.className = 'value';
    item.append(number);
    const labels = {};
    for (const program of this.programs) {
      labels[program] = document.createElement('span');
      labels[program].className = `element ${program}`;
      item.append(labels[program]);
    }
    this.list.append(item);
    if (value === 0) this.keys.activate(item);
    const cell = { item, number, labels, value: null };
    this.describe(cell);
    return cell;
  }

  describe(cell) {
    // 'rowlay a2[1][0], collay a2(0, 1)': code, kept whole.
    const names = this.programs
      .filter((program) => cell.labels[program].textContent)
      .map((program) => `${program} ${cell.labels[program].textContent}`);
    let name = t('strip.byteEmpty');
    if (cell.value !== null) {
      name = names.length ? t('strip.byteNamed', { value: String(cell.value), names: isolate(names.join(', ')) })
        : t('strip.byte', { value: String(cell.value) });
    }
    cell.item.setAttribute('aria-label', name);
  }

  // A program printed the lines for these elements, in this order, in one
  // write: each lights its byte in turn.
  /** @param {string} program @param {import('../base/listing-lines.js').ListingLine[]} lines */
  show(program, lines) {
    // The wash by name, not by value, so that it follows a change of the
    // colour scheme while it fades.
    const wash = `var(--${program}-wash)`;
    lines.forEach(({ element, value }, order) => {
      const cell = this.cell(value);
      cell.value = value;
      cell.number.textContent = String(value);
      cell.number.style.setProperty('--hue', String(byteHue(value)));
      cell.labels[program].textContent = element;
      this.describe(cell);
      if (lessMotion.matches) return;
      cell.item.animate([{ backgroundColor: wash }, {}], {
        duration: 900,
        delay: order * 25,
        easing: 'ease-out',
        fill: 'backwards',
      });
    });
  }

  // The program restarted: its labels go until it prints them again.
  /** @param {string} program */
  forget(program) {
    for (const cell of this.cells) {
      cell.labels[program].textContent = '';
      this.describe(cell);
    }
  }

  dispose() {
    this.language.dispose();
    this.buttons?.dispose();
    this.keys.dispose();
    this.list.replaceChildren();
    this.cells = [];
  }
}
