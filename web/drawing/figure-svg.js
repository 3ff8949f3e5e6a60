// Figures for a teacher's slides and worksheets, as the text of an SVG file
// that stands alone: one block's array drawn as the page draws it (its
// cells with their subscripts in the program's own notation and their
// values, the line of storage order from its dot, the offset rule), or the
// byte strip. Plain SVG 1.1 (rect, text, polyline, circle) with its colours
// and fonts in its own attributes, the light scheme's colours whatever the
// page's, a monospaced font any system has, and nothing it refers to, so
// that a browser, a vector editor and a slide program all open it. The
// same block gives the same bytes wherever it is saved from: no date, no
// made-up name. Its words are in the language the page is shown in, its
// code as the programs print it. Nothing here touches the page.
import { gridOf, gridOrientation, subscriptsOf } from './array-layout.js';
import { byteColour } from './byte-hue.js';
import { rightToLeft, sentence, sentenceGap } from '../base/code-words.js';
import { pathThrough } from './storage-path.js';
import { t } from '../base/words.js';
import { wrapWords } from '../base/word-wrap.js';

/**
 * A figure: its file's name without the suffix ('rowlay-a3'), its SVG text,
 * and its size in CSS pixels.
 * @typedef {{ name: string, svg: string, width: number, height: number }} Figure
 */

// The light scheme's colours (layouts.css), each program's among them.
const INK = '#1f2328';
const MUTED = '#59636e';
const LINE = '#d1d9e0';
const CARD = '#ffffff';
const PROGRAM_INK = new Map([['rowlay', '#0550ae'], ['collay', '#a40e26']]);
const FONT = "'DejaVu Sans Mono', Menlo, Consolas, monospace";
const SENTENCE_FONT = "'DejaVu Sans', 'Noto Sans Arabic', Arial, sans-serif";
// Each character's advance in those fonts, in ems (Consolas' is 0.55,
// the others' 0.6): room is measured for the widest.
const ADVANCE = 0.61;

const MARGIN = 20;
const TITLE = { size: 18, line: 26 };
const CAPTION = { size: 13, line: 18 };
const PLANE_TITLE = { size: 13, line: 20 };
const RULE = { size: 15, line: 22 };
// A cell: its subscripts, under them the gap the line runs through, then
// its value; a grid of one row wraps after twelve, as the handout's does.
const CELL = { height: 48, padding: 6, minWidth: 36, label: 12, labelBase: 16, gap: 24, value: 14, valueBase: 40 };
const CELL_GAP = 4;
const ROW_GAP = 8;
const PLANE_GAP = 24;
const WRAP_AFTER = 12;

// A Chinese, Japanese or Korean character (and a full-width sign) takes
// about a whole em; Unicode's isolates take none.
const WIDE = /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u;
const textWidth = (text, size) => [...text.replace(/[\u2066-\u2069]/g, '')]
  .reduce((sum, char) => sum + (WIDE.test(char) ? 1 : ADVANCE), 0) * size;
// Lengths to a tenth of a pixel, written alike everywhere.
const length = (value) => String(Math.round(value * 10) / 10);
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// One element: its attributes in the order given (a number as a length),
// then its content, already written, or none.
/** @param {string} name @param {Record<string, string | number>} attributes @param {string} [content] */
function tag(name, attributes, content) {
  const written = Object.entries(attributes)
    .map(([key, value]) => ` ${key}="${typeof value === 'number' ? length(value) : escaped(value)}"`).join('');
  return content === undefined ? `<${name}${written}/>` : `<${name}${written}>${content}</${name}>`;
}

/** @param {number} x @param {number} baseline @param {string} words @param {Record<string, string | number>} [more] */
const text = (x, baseline, words, more = {}) => tag('text', { x, y: baseline, ...more }, escaped(words));

// A sentence of the page's language, `from` its side's edge of a figure
// `width` wide: in a right-to-left language it starts at the right, in a
// font that joins its letters.
/** @param {number} from @param {number} width @param {number} baseline @param {string} words @param {Record<string, string | number>} [more] */
function sentenceText(from, width, baseline, words, more = {}) {
  if (!rightToLeft()) return text(from, baseline, words, more);
  return text(width - from, baseline, words, { direction: 'rtl', 'font-family': SENTENCE_FONT, ...more });
}

// The whole file, { svg, width, height }: a white card of this size in
// whole pixels, its title for assistive technology and a description, then
// what is drawn on it.
function svgFile({ width, height, title, description, body }) {
  const size = { width: Math.ceil(width), height: Math.ceil(height) };
  const svg = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="${size.width}" height="${size.height}" ` +
      `viewBox="0 0 ${size.width} ${size.height}" font-family="${FONT}" fill="${INK}">`,
    tag('title', {}, escaped(title)),
    tag('desc', {}, escaped(description)),
    tag('rect', { width: size.width, height: size.height, fill: CARD }),
    ...body,
    '</svg>',
    '',
  ].join('\n');
  return { svg, ...size };
}

// The title line: the program's name in its colour, then the rest.
function titleLine(program, rest, baseline) {
  const name = tag('tspan', { fill: PROGRAM_INK.get(program) ?? INK }, escaped(program));
  return tag('text', { x: MARGIN, y: baseline, 'font-size': TITLE.size, 'font-weight': 'bold' },
             `${name}${escaped(rest)}`);
}

// File names say what they hold, lower-case: 'rowlay-a3', 'bytes-rowlay-a2-collay-a2'.
const fileName = (parts) => parts.join('-').toLowerCase().replace(/[^a-z0-9-]+/g, '-');

/**
 * One block's array as its figure: `layout` is what array-layout.js read
 * from the block `program` printed, explained.
 * @param {{ program: string, layout: import('./array-layout.js').Layout }} block
 * @returns {Figure}
 */
export function gridFigure({ program, layout }) {
  const grid = gridOf(layout);
  const title = `${program} · ${layout.pattern}: ${layout.extents.join(' × ')}`;
  const rule = sentence('grid.rule', { pattern: layout.pattern, rule: layout.rule });
  // The subscripts alone, in the program's notation: the title names the array.
  const labelOf = (cell) => cell.element.slice(subscriptsOf(cell.element).name.length);
  const cells = grid.planes.flatMap(({ rows }) => rows.flat());
  const cellWidth = Math.ceil(Math.max(CELL.minWidth, ...cells.map((cell) => 2 * CELL.padding +
    Math.max(textWidth(labelOf(cell), CELL.label), textWidth(String(cell.value), CELL.value)))));
  const titled = grid.planes.some(({ label }) => label !== null);

  // The planes side by side, each its rows of cells (one row wrapped).
  const planes = grid.planes.map(({ label, rows }) => ({
    label,
    rows: rows.flatMap((row) => (grid.down === null && row.length > WRAP_AFTER
      ? Array.from({ length: Math.ceil(row.length / WRAP_AFTER) }, (_, at) => row.slice(at * WRAP_AFTER, (at + 1) * WRAP_AFTER))
      : [row])),
  }));
  const planeWidth = (plane) => Math.max(...plane.rows.map((row) => row.length)) * (cellWidth + CELL_GAP) - CELL_GAP;
  const gridWidth = planes.reduce((sum, plane) => sum + planeWidth(plane), 0) + PLANE_GAP * (planes.length - 1);
  const gridHeight = (titled ? PLANE_TITLE.line : 0) +
    Math.max(...planes.map(({ rows }) => rows.length)) * (CELL.height + ROW_GAP) - ROW_GAP;

  // The caption wrapped to what the grid, the title and the rule need.
  const wide = Math.max(gridWidth, textWidth(title, TITLE.size), textWidth(rule, RULE.size));
  const captionSentence = sentence('figure.caption', { pattern: layout.pattern }, { orientation: gridOrientation(grid) });
  const said = `${captionSentence}${sentenceGap(captionSentence)}${t('grid.path')}`;
  const caption = wrapWords(said, Math.max(30, Math.floor(wide / (CAPTION.size * ADVANCE))));
  const width = Math.max(wide, ...caption.map((line) => textWidth(line, CAPTION.size))) + 2 * MARGIN;

  let y = MARGIN;
  const heading = [titleLine(program, title.slice(program.length), y + TITLE.size)];
  y += TITLE.line;
  for (const line of caption) {
    heading.push(sentenceText(MARGIN, width, y + CAPTION.size, line, { 'font-size': CAPTION.size, fill: MUTED }));
    y += CAPTION.line;
  }
  y += 10;

  // Every cell's box, by its byte.
  const boxes = new Map();
  const planeTitles = [];
  let planeLeft = MARGIN;
  for (const plane of planes) {
    if (plane.label !== null) {
      planeTitles.push(text(planeLeft, y + PLANE_TITLE.size, plane.label, { 'font-size': PLANE_TITLE.size, fill: MUTED }));
    }
    const top = y + (titled ? PLANE_TITLE.line : 0);
    plane.rows.forEach((row, rowIndex) => row.forEach((cell, column) => {
      const left = planeLeft + column * (cellWidth + CELL_GAP);
      const cellTop = top + rowIndex * (CELL.height + ROW_GAP);
      boxes.set(cell.value, { cell, left, top: cellTop, right: left + cellWidth, bottom: cellTop + CELL.height });
    }));
    planeLeft += planeWidth(plane) + PLANE_GAP;
  }
  const gridBottom = y + gridHeight;

  // In storage order: the cells, the line through their gaps from a dot at
  // the first, then their words, each on its cell's colour so that the
  // line passes under them, as on the page.
  const inOrder = [...boxes.keys()].sort((a, b) => a - b).map((value) => boxes.get(value));
  const places = inOrder.map((box) => ({ ...box, x: (box.left + box.right) / 2, y: box.top + CELL.gap }));
  const points = pathThrough(places);
  const cellRects = inOrder.map(({ cell, left, top }) => tag('rect', {
    class: 'cell', x: left + 0.5, y: top + 0.5, width: cellWidth - 1, height: CELL.height - 1, rx: 3,
    fill: byteColour(cell.value), stroke: LINE,
  }));
  // Each word's backing reaches from its edge of the cell to the gap, so
  // that the line shows in the gap alone, as through the page's cells.
  const backed = (x, baseline, words, size, [from, to], fill, more = {}) => [
    tag('rect', { x: x - textWidth(words, size) / 2 - 2, y: from, width: textWidth(words, size) + 4, height: to - from, fill }),
    text(x, baseline, words, { 'font-size': size, 'text-anchor': 'middle', ...more }),
  ];
  const words = places.flatMap(({ cell, x, top }) => [
    ...backed(x, top + CELL.labelBase, labelOf(cell), CELL.label, [top + 1, top + CELL.gap - 4], byteColour(cell.value),
              { class: 'subscripts' }),
    ...backed(x, top + CELL.valueBase, String(cell.value), CELL.value, [top + CELL.gap + 4, top + CELL.height - 1],
              byteColour(cell.value), { class: 'value', 'font-weight': 'bold' }),
  ]);
  const path = [
    tag('polyline', {
      points: points.map(([px, py]) => `${length(px)},${length(py)}`).join(' '),
      fill: 'none', stroke: INK, 'stroke-opacity': 0.5, 'stroke-width': 2, 'stroke-linejoin': 'round',
      'stroke-linecap': 'round',
    }),
    tag('circle', { cx: places[0].x, cy: places[0].y, r: 3.5, fill: INK }),
  ];
  const ruleBaseline = gridBottom + 14 + RULE.size;

  return {
    name: fileName([program, layout.name]),
    ...svgFile({
      width, height: ruleBaseline + RULE.line - RULE.size + MARGIN, title,
      description: `${caption.join(' ')} ${rule}.`,
      body: [
        ...heading,
        ...planeTitles,
        tag('g', {}, `\n${cellRects.join('\n')}\n`),
        ...path,
        tag('g', {}, `\n${words.join('\n')}\n`),
        sentenceText(MARGIN, width, ruleBaseline, rule, { 'font-size': RULE.size }),
      ],
    }),
  };
}

// What the strip's figure shows, for assistive technology.
/** @param {string[]} shown the programs whose subscripts it shows */
function stripDescription(shown) {
  if (shown.length === 0) return t('figure.stripNone');
  if (shown.length === 1) return sentence('figure.stripOne', { program: shown[0] });
  return sentence('figure.stripBoth', { first: shown[0], second: shown[1] });
}

// A column of the strip: the byte's value over each program's subscripts,
// which read upward, as on the page.
const COLUMN = { width: 38, gap: 3, value: 24, label: 12, padding: 8 };

/**
 * The byte strip as its figure: the bytes in storage order, each with the
 * element each program printed for it (`labels`, by program; a program that
 * printed none is left out).
 * @param {{ programs: string[], bytes: { value: number, labels: Record<string, string> }[] }} strip
 * @returns {Figure}
 */
export function stripFigure({ programs, bytes }) {
  const title = t('strip.title');
  const shown = programs.filter((program) => bytes.some(({ labels }) => labels[program]));
  const longest = Math.max(0, ...bytes.flatMap(({ labels }) => shown.map((program) => (labels[program] ?? '').length)));
  const labelsHeight = longest * COLUMN.label * ADVANCE + 2 * COLUMN.padding;
  const legend = shown.map((program) => sentence('strip.legend', { program }));

  let y = MARGIN;
  // Each legend after the one before, with two ems between.
  const legendStarts = legend.map((_, index) => legend.slice(0, index)
    .reduce((sum, words) => sum + textWidth(words, CAPTION.size) + 2 * CAPTION.size, 0));
  const legendWidth = legend.length === 0 ? 0
    : legendStarts.at(-1) + textWidth(legend.at(-1), CAPTION.size);
  const width = Math.max(bytes.length * (COLUMN.width + COLUMN.gap) - COLUMN.gap, textWidth(title, TITLE.size),
                         legendWidth) + 2 * MARGIN;
  const body = [sentenceText(MARGIN, width, y + TITLE.size, title, { 'font-size': TITLE.size, 'font-weight': 'bold' })];
  y += TITLE.line;
  for (const [index, program] of shown.entries()) {
    body.push(sentenceText(MARGIN + legendStarts[index], width, y + CAPTION.size, legend[index],
                           { 'font-size': CAPTION.size, fill: PROGRAM_INK.get(program) ?? INK }));
  }
  y += CAPTION.line + 8;

  const halves = shown.length || 1;
  const columns = bytes.map(({ value, labels }, index) => {
    const left = MARGIN + index * (COLUMN.width + COLUMN.gap);
    const centre = left + COLUMN.width / 2;
    const parts = [
      tag('rect', { x: left + 0.5, y: y + 0.5, width: COLUMN.width - 1, height: COLUMN.value + labelsHeight - 1, rx: 4,
                    fill: CARD, stroke: LINE }),
      tag('rect', { class: 'cell', x: left + 1, y: y + 1, width: COLUMN.width - 2, height: COLUMN.value - 1,
                    fill: byteColour(value) }),
      text(centre, y + 17, String(value), { class: 'value', 'font-size': 14, 'font-weight': 'bold', 'text-anchor': 'middle' }),
    ];
    // Each program's subscripts in its half of the column, from its foot up.
    shown.forEach((program, half) => {
      const label = labels[program];
      if (!label) return;
      const baseline = left + (COLUMN.width * (half + 0.5)) / halves + COLUMN.label * 0.35;
      const foot = y + COLUMN.value + labelsHeight - COLUMN.padding;
      parts.push(text(baseline, foot, label, {
        class: 'subscripts', 'font-size': COLUMN.label, fill: PROGRAM_INK.get(program) ?? INK,
        transform: `rotate(-90 ${length(baseline)} ${length(foot)})`,
      }));
    });
    return tag('g', {}, parts.join(''));
  });
  const height = y + (bytes.length ? COLUMN.value + labelsHeight : 0) + MARGIN;
  const arrays = shown.map((program) => [program, subscriptsOf(bytes.find(({ labels }) => labels[program]).labels[program]).name]);
  return {
    name: fileName(['bytes', ...arrays.flat()]),
    ...svgFile({
      width, height, title,
      description: stripDescription(shown),
      body: [...body, ...columns],
    }),
  };
}
