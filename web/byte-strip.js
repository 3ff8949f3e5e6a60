// The 24 bytes in storage order, each with the subscripts that rowlay and
// collay print beside it in their current blocks. Nothing here knows the
// layouts: a cell is made for each byte value a program prints, and its
// labels are the program's own text.

const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');

// Keys that move between the bytes, and where each moves from `at` of
// `count`.
const MOVES = {
  ArrowLeft: (at) => at - 1,
  ArrowUp: (at) => at - 1,
  ArrowRight: (at) => at + 1,
  ArrowDown: (at) => at + 1,
  Home: () => 0,
  End: (at, count) => count - 1,
};

// One colour per byte, as in the layout diagram: blue to orange.
export function byteHue(value) {
  return (0.58 - (0.5 * value) / 23) * 360;
}

export class ByteStrip {
  // `list` is an empty <ol>; `onMark({ pointer, focus })` is told where the
  // pointer and the focus are in the strip: `pointer` is the byte under the
  // pointer while it is over the strip (null between bytes), undefined
  // when it is elsewhere; `focus` is the focused byte, or null. The page
  // marks the byte under the pointer while it is over the strip, otherwise
  // the focused one. The strip is one Tab stop: the arrow keys, Home and
  // End move the focus between its bytes.
  constructor(list, programs, onMark) {
    this.list = list;
    this.programs = programs;
    this.onMark = onMark;
    this.cells = [];
    this.pointerInside = false;
    this.pointed = null;
    this.focused = null;
    list.addEventListener('pointerenter', () => {
      this.pointerInside = true;
      this.updateMark();
    });
    list.addEventListener('pointerleave', () => {
      this.pointerInside = false;
      this.pointed = null;
      this.updateMark();
    });
    list.addEventListener('keydown', (event) => this.move(event));
  }

  updateMark() {
    this.onMark({ pointer: this.pointerInside ? this.pointed : undefined, focus: this.focused });
  }

  // Marks byte `value` (null: none) for a screen reader too.
  mark(value) {
    this.cells.forEach((cell, index) => {
      if (index === value) cell.item.setAttribute('aria-current', 'true');
      else cell.item.removeAttribute('aria-current');
    });
  }

  move(event) {
    const moveTo = MOVES[event.key];
    const at = this.cells.findIndex((cell) => cell.item === document.activeElement);
    if (moveTo === undefined || at < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const to = Math.max(0, Math.min(this.cells.length - 1, moveTo(at, this.cells.length)));
    this.tabStop(to);
    this.cells[to].item.focus();
  }

  // The one byte that Tab reaches.
  tabStop(index) {
    this.cells.forEach((cell, at) => {
      cell.item.tabIndex = at === index ? 0 : -1;
    });
  }

  cell(value) {
    while (this.cells.length <= value) this.cells.push(this.makeCell(this.cells.length));
    return this.cells[value];
  }

  makeCell(value) {
    const item = document.createElement('li');
    item.className = 'byte';
    item.tabIndex = this.cells.length === 0 ? 0 : -1;
    const number = document.createElement('span');
    number.className = 'value';
    item.append(number);
    const labels = {};
    for (const program of this.programs) {
      labels[program] = document.createElement('span');
      labels[program].className = `element ${program}`;
      item.append(labels[program]);
    }
    item.addEventListener('pointerenter', () => {
      this.pointed = value;
      this.updateMark();
    });
    item.addEventListener('pointerleave', () => {
      if (this.pointed === value) this.pointed = null;
      this.updateMark();
    });
    item.addEventListener('focus', () => {
      this.focused = value;
      this.tabStop(value);
      this.updateMark();
    });
    item.addEventListener('blur', () => {
      if (this.focused === value) this.focused = null;
      this.updateMark();
    });
    this.list.append(item);
    const cell = { item, number, labels, value: null };
    this.describe(cell);
    return cell;
  }

  describe(cell) {
    const names = this.programs
      .filter((program) => cell.labels[program].textContent)
      .map((program) => `${program} ${cell.labels[program].textContent}`);
    const byte = cell.value === null ? 'byte' : `byte ${cell.value}`;
    cell.item.setAttribute('aria-label', names.length ? `${byte}: ${names.join(', ')}` : byte);
  }

  // A program printed the lines for these elements, in this order, in one
  // write: each lights its byte in turn.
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
  forget(program) {
    for (const cell of this.cells) {
      cell.labels[program].textContent = '';
      this.describe(cell);
    }
  }
}
