// The page's parts as widgets, in one browser: the strip and both grids are
// one kind of widget and behave alike (a table over the three); the whole
// page, opened and disposed many times, leaves no listener and no observer
// behind, and no program running.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> node --test parts.test.mjs
import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, it } from 'node:test';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import * as driver from './page-driver.mjs';
import { PROGRAMS, browserName, pageSuite } from './page-suite.mjs';

// Installed before the page's own scripts: keeps every listener, media
// query listener and observed element that is registered and not yet
// released, as `globalThis.registered` (a Map from each to a description).
function countRegistrations() {
  const registered = new Map();
  globalThis.registered = registered;
  const name = (target) => (target instanceof Element
    ? `${target.tagName.toLowerCase()}${target.id ? `#${target.id}` : ''}.${target.className}`
    : (target?.constructor?.name ?? String(target)));
  const keyOf = (...parts) => parts.map((part) => (typeof part === 'object' || typeof part === 'function'
    ? (part.__registrationId ??= Math.random()) : String(part))).join(' ');
  const capture = (options) => (typeof options === 'boolean' ? options : Boolean(options?.capture));
  const { addEventListener, removeEventListener } = EventTarget.prototype;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (listener) registered.set(keyOf(this, type, listener, capture(options)), `${name(this)} ${type}`);
    return addEventListener.call(this, type, listener, options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    if (listener) registered.delete(keyOf(this, type, listener, capture(options)));
    return removeEventListener.call(this, type, listener, options);
  };
  const { addListener, removeListener } = MediaQueryList.prototype;
  MediaQueryList.prototype.addListener = function (listener) {
    registered.set(keyOf(this, 'change', listener, false), `${this.media} change`);
    return addListener.call(this, listener);
  };
  MediaQueryList.prototype.removeListener = function (listener) {
    registered.delete(keyOf(this, 'change', listener, false));
    return removeListener.call(this, listener);
  };
  for (const Observer of [ResizeObserver, IntersectionObserver, MutationObserver]) {
    const { observe, disconnect } = Observer.prototype;
    const unobserve = Observer.prototype.unobserve;
    Observer.prototype.observe = function (target, ...rest) {
      registered.set(keyOf(this, target), `${Observer.name} on ${name(target)}`);
      return observe.call(this, target, ...rest);
    };
    if (unobserve) {
      Observer.prototype.unobserve = function (target) {
        registered.delete(keyOf(this, target));
        return unobserve.call(this, target);
      };
    }
    Observer.prototype.disconnect = function () {
      const own = `${keyOf(this)} `;
      for (const key of [...registered.keys()]) if (key.startsWith(own)) registered.delete(key);
      return disconnect.call(this);
    };
  }
}

// The three widgets with both programs at block 2 (rowlay's a2 is 2 rows
// of 12, collay's 12 rows of 2), and the byte each key moves to from byte 0.
const KEYS = ['ArrowRight', 'ArrowDown', 'End', 'Home', 'ArrowUp', 'ArrowLeft'];
const WIDGETS = [
  { name: 'the strip', selector: '#bytes', moves: [1, 2, 23, 0, 0, 0] },
  { name: "rowlay's grid", selector: '#rowlay [role=grid]', moves: [1, 13, 23, 12, 0, 0] },
  { name: "collay's grid", selector: '#collay [role=grid]', moves: [12, 13, 13, 1, 0, 0] },
];

let suite;
let page;
let problems;

describe(`the page's parts in ${browserName}`, { timeout: driver.SUITE_LIMIT_MS }, () => {
  suite = pageSuite();

  beforeEach(async () => {
    problems = [];
    page = await driver.newWatchedPage(suite.browser.browser, (problem) => problems.push(problem));
  });

  // Node 18 runs this after a skipped case too: a page is closed once.
  afterEach(async () => {
    await page?.close();
    page = undefined;
    assert.deepEqual(problems, [], 'no console error');
  });

  it('leaves no listener, observer or program behind, opened and disposed many times', async () => {
    await page.evaluateOnNewDocument(countRegistrations);
    await page.goto(suite.address());
    for (const program of PROGRAMS) {
      await driver.expectScreen(page, program, screenOf(block(program, 1)));
      await driver.waitForState(page, program, 'waiting');
    }
    const result = await page.evaluate(async (programs) => {
      const waitFor = (test) => new Promise((resolve, reject) => {
        const deadline = Date.now() + 10000;
        const check = () => {
          if (test()) resolve();
          else if (Date.now() > deadline) reject(new Error(`waited in vain for ${test}`));
          else setTimeout(check, 10);
        };
        check();
      });
      // A pane's runs follow one another: its last one is over once all
      // before it are, and its own instance has ended.
      const allEnded = (layouts) => Promise.all([...layouts.panes.values()].map((pane) => pane.run?.finished));
      const waiting = () => programs.every(
        (name) => document.querySelector(`#${name} .terminal`).dataset.state === 'waiting');
      let layouts = globalThis.layouts;
      const { options } = layouts;
      layouts.dispose();
      await allEnded(layouts);
      const before = new Set(globalThis.registered.keys());
      const rounds = [];
      for (let round = 0; round < 12; round++) {
        // Each round opens at the defaults: the round before left its
        // state in the address, which a page opened there would take.
        history.replaceState(null, '', location.pathname);
        layouts = new layouts.constructor(options);
        globalThis.layouts = layouts;
        await layouts.open();
        await waitFor(waiting);
        // Each part in use: a run abandoned, a block drawn, a byte marked.
        const [first, second] = programs.map((name) => layouts.panes.get(name));
        first.elements.restart.click();
        second.view.terminal.paste('\r');
        await waitFor(() => document.querySelector('.array [data-value="12"]') !== null && waiting());
        document.querySelector('#bytes [data-value="12"]').focus();
        document.querySelector('.array [data-value="5"]').focus();
        const added = globalThis.registered.size - before.size;
        const liveWhileOpen = programs.map((name) => Number(layouts.panes.get(name).run.live));
        layouts.dispose();
        await allEnded(layouts);
        rounds.push({
          added,
          liveWhileOpen,
          left: [...globalThis.registered].filter(([key]) => !before.has(key)).map(([, what]) => what),
        });
      }
      return {
        rounds,
        gone: [...before].filter((key) => !globalThis.registered.has(key)).length,
        emptied: ['#rowlay .terminal', '#collay .terminal', '#bytes', '#rowlay .array', '#collay .array']
          .map((selector) => document.querySelector(selector).childElementCount),
      };
    }, PROGRAMS);
    for (const [round, { added, liveWhileOpen, left }] of result.rounds.entries()) {
      assert.ok(added > 10, `round ${round}: the page registered its listeners (${added}), which are counted`);
      assert.deepEqual(liveWhileOpen, [1, 1], `round ${round}: one instance for each program`);
      assert.deepEqual(left, [], `round ${round}: nothing left registered once disposed`);
    }
    assert.equal(result.gone, 0, 'what the page did not register stays');
    assert.deepEqual(result.emptied, [0, 0, 0, 0, 0], 'the terminals, the strip and the grids are gone');
  });

  describe('the strip and both grids, one widget', () => {
    beforeEach(async () => {
      await page.goto(suite.address());
      for (const program of PROGRAMS) {
        await driver.expectScreen(page, program, screenOf(block(program, 1)));
        await driver.type(page, program, ['Enter']);
        await driver.expectScreen(page, program, screenOf(block(program, 1), '\n', block(program, 2)));
        await page.waitForSelector(`#${program} [role=grid][aria-label$="a2 as its grid"]`);
      }
      await page.mouse.move(0, 0);
    });

    // The byte marked in the strip (every place marks the same one), the
    // byte focused, and the widget's Tab stops.
    const state = (selector) => page.$eval(selector, (widget) => ({
      marked: document.querySelector('#bytes [aria-current="true"]')?.dataset.value ?? null,
      focused: widget.contains(document.activeElement) ? document.activeElement.dataset.value : null,
      stops: [...widget.querySelectorAll('[tabindex="0"]')].map((cell) => cell.dataset.value),
    }));

    for (const { name, selector, moves } of WIDGETS) {
      it(`${name}: one Tab stop that the keys move, and the mark follows`, async () => {
        assert.deepEqual((await state(selector)).stops, ['0']);
        await page.focus(`${selector} [data-value="0"]`);
        for (const [index, key] of KEYS.entries()) {
          await page.keyboard.press(key);
          const at = String(moves[index]);
          assert.deepEqual(await state(selector), { marked: at, focused: at, stops: [at] }, `after ${key}`);
        }
      });

      it(`${name}: leaves Alt, Ctrl and Meta with an arrow to the browser`, async () => {
        await page.focus(`${selector} [data-value="1"]`);
        const prevented = await page.$eval(`${selector} [data-value="1"]`, (cell) => [
          { altKey: true, key: 'ArrowLeft' }, { ctrlKey: true, key: 'ArrowRight' },
          { metaKey: true, key: 'ArrowDown' }, { altKey: true, key: 'Home' },
        ].map((keys) => {
          const event = new KeyboardEvent('keydown', { ...keys, bubbles: true, cancelable: true });
          cell.dispatchEvent(event);
          return event.defaultPrevented;
        }));
        assert.deepEqual(prevented, [false, false, false, false]);
        assert.equal((await state(selector)).focused, '1', 'the focus stays');
      });

      it(`${name}: marks the byte pointed at, nothing between bytes, else the focused one`, async () => {
        await page.focus(`${selector} [data-value="1"]`);
        // The gap between two neighbours, and a point inside the second.
        const [gap, inside] = await page.$eval(selector, (widget) => {
          const cells = [...widget.querySelectorAll('[data-value]')];
          for (const [index, cell] of cells.entries()) {
            const box = cell.getBoundingClientRect();
            const next = cells[index + 1]?.getBoundingClientRect();
            if (next && next.left - box.right >= 1 && Math.abs(next.top - box.top) < 1) {
              const y = box.top + box.height / 2;
              return [{ x: (box.right + next.left) / 2, y }, { x: next.left + next.width / 2, y, value: cells[index + 1].dataset.value }];
            }
          }
          return [null, null];
        });
        assert.ok(gap, 'two neighbours with a gap between them');
        await page.mouse.move(inside.x, inside.y);
        assert.equal((await state(selector)).marked, inside.value, 'the byte pointed at');
        await page.mouse.move(gap.x, gap.y);
        assert.equal((await state(selector)).marked, null, 'between bytes, none');
        await page.mouse.move(0, 0);
        assert.equal((await state(selector)).marked, '1', 'away, the focused byte');
      });
    }
  });
});
