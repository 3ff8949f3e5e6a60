// The 24 bytes in storage order, each with the subscripts that rowlay and
// collay print beside it in their current blocks. Nothing here knows the
// layouts: a cell is made for each byte value a program prints, and its
// labels are the program's own text.

// One colour per byte, as in the layout diagram: blue to orange.
export function byteColour(value) {
  return `hsl(${(0.58 - (0.5 * value) / 23) * 360} 75% 86%)`;
}

export class ByteStrip {
  // `list` is an empty <ol>; `onMark(value, 'pointer' or 'focus')` is told
  // when a byte is pointed at or focused, and `onMark(null, ...)` when it no
  // longer is.
  constructor(list, programs, onMark) {
    this.list = list;
    this.programs = programs;
    this.onMark = onMark;
    this.cells = [];
  }

  cell(value) {
    while (this.cells.length <= value) this.cells.push(this.makeCell(this.cells.length));
    return this.cells[value];
  }

  makeCell(value) {
    const item = document.createElement('li');
    item.className = 'byte';
    item.tabIndex = 0;
    const number = document.createElement('span');
    number.className = 'value';
    item.append(number);
    const labels = {};
    for (const program of this.programs) {
      labels[program] = document.createElement('span');
      labels[program].className = `element ${program}`;
      item.append(labels[program]);
    }
    item.addEventListener('pointerenter', () => this.onMark(value, 'pointer'));
    item.addEventListener('focus', () => this.onMark(value, 'focus'));
    item.addEventListener('pointerleave', () => this.onMark(null, 'pointer'));
    item.addEventListener('blur', () => this.onMark(null, 'focus'));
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
    const wash = getComputedStyle(this.list).getPropertyValue(`--${program}-wash`).trim();
    lines.forEach(({ element, value }, order) => {
      const cell = this.cell(value);
      cell.value = value;
      cell.number.textContent = String(value);
      cell.number.style.backgroundColor = byteColour(value);
      cell.labels[program].textContent = element;
      this.describe(cell);
      cell.item.animate([{ backgroundColor: wash }, {}], {
        duration: 900,
        delay: order * 25,
        easing: 'ease-out',
        fill: 'backwards',
      });
    });
  }

  // Marks byte `value` (null: none) for a screen reader too.
  mark(value) {
    this.cells.forEach((cell, index) => {
      if (index === value) cell.item.setAttribute('aria-current', 'true');
      else cell.item.removeAttribute('aria-current');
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
