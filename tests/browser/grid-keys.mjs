// The arrow keys in every grid of the page (or a frame of it), as a table:
// from each cell, each arrow, where the focus went and whether that is the
// nearest cell drawn that way in the cell's band (its row for Left and
// Right, its column for Up and Down), or the cell itself where none is. A
// grid of one row runs on along it. Gives what went wrong.
export function wrongArrowMoves(where) {
  return where.evaluate(() => [...document.querySelectorAll('.array [role=grid]')].flatMap((grid) => {
    const cells = [...grid.querySelectorAll('[role=gridcell]')];
    const oneRow = grid.querySelectorAll('[role=row]').length === 1;
    const centre = (cell) => {
      const { left, top, width, height } = cell.getBoundingClientRect();
      return { x: left + width / 2, y: top + height / 2, width, height };
    };
    const wrong = [];
    for (const cell of cells) {
      for (const [key, dx, dy] of [['ArrowLeft', -1, 0], ['ArrowRight', 1, 0], ['ArrowUp', 0, -1], ['ArrowDown', 0, 1]]) {
        cell.focus();
        cell.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
        const from = centre(cell);
        const candidates = cells.filter((other) => {
          const to = centre(other);
          const ahead = dx * (to.x - from.x) + dy * (to.y - from.y);
          const aside = dx ? Math.abs(to.y - from.y) : Math.abs(to.x - from.x);
          return ahead > 1 && aside < (dx ? from.height : from.width) / 2;
        });
        const distance = (other) => Math.abs(centre(other).x - from.x) + Math.abs(centre(other).y - from.y);
        const along = cells[Math.max(0, Math.min(cells.length - 1, cells.indexOf(cell) + dx))];
        const expected = oneRow && dx ? along : (candidates.sort((a, b) => distance(a) - distance(b))[0] ?? cell);
        if (document.activeElement !== expected) {
          wrong.push(`${key} from ${cell.dataset.element}: ${document.activeElement.dataset?.element}, not ${expected.dataset.element}`);
        }
      }
    }
    return wrong;
  }));
}
