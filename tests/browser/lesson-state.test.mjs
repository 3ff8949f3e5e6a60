// The lesson's state and its address, under node: the fragment read and
// written (bad values take the defaults, others' keys stay byte for byte,
// anchors are no state), and the one owner of the state: what it writes,
// when, and what it tells its watchers, for changes made through the page
// and for links.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import fc from 'fast-check';
import { formatAddress, parseAddress } from '../../web/lesson/address-format.js';
import { LessonState } from '../../web/lesson/lesson-state.js';

const PROGRAMS = ['rowlay', 'collay'];
const at = (rowlay, collay, more = {}) => ({ blocks: { rowlay, collay }, byte: null, quiz: false, seed: null, present: false, lang: null, ...more });
const isAnchor = (fragment) => ['bytes', 'rowlay'].includes(fragment);

describe('the address format', () => {
  const parsed = [
    ['', at(1, 1)],
    ['#rowlay=2&collay=3&byte=13&quiz&seed=7', at(2, 3, { byte: 13, quiz: true, seed: 7 })],
    ['#byte=0&collay=2&embed', at(1, 2, { byte: 0 })],
    ['#rowlay=0&collay=4&byte=24', at(1, 1)],
    ['#rowlay=x&collay=-1&byte=-1', at(1, 1)],
    ['#rowlay=2&rowlay=2&collay=2&byte=5&byte=5', at(1, 2)],
    ['#rowlay=1.5&collay=02&byte=0x5', at(1, 1)],
    ['#rowlay=&collay=2e0&byte=%35%zz', at(1, 1)],
    ['#rowlay=%32&byte=1%33', at(2, 1, { byte: 13 })],
    ['#colour=red&rowlay=2&block=3&byte=', at(2, 1)],
    ['#%zz&collay=3&=&&byte=7', at(1, 3, { byte: 7 })],
    ['#quiz=no&seed=007', at(1, 1, { quiz: true })],
    ['#quiz&seed=12&seed=12', at(1, 1, { quiz: true })],
    ['#embed&present', at(1, 1, { present: true })],
    ['#present=no&present', at(1, 1, { present: true })],
    ['#seed=999999999', at(1, 1, { seed: 999999999 })],
    ['#lang=pt-BR&embed', at(1, 1, { lang: 'pt-BR' })],
    ['#lang=zh-Hans&lang=ja', at(1, 1)],
    ['#lang=&lang', at(1, 1)],
    ['#lang=j&byte=2', at(1, 1, { byte: 2 })],
    ['#lang=ja%3Cb%3E', at(1, 1)],
    ['#seed=1000000000', at(1, 1)],
    ['#bytes', at(1, 1)],
    ['#rowlay', at(1, 1)],
  ];
  for (const [hash, state] of parsed) {
    it(`reads ${hash || 'no fragment'}`, () => {
      assert.deepEqual(parseAddress(hash, PROGRAMS, isAnchor), state);
    });
  }

  const formatted = [
    // Blocks are written once a program has moved, or where they were named.
    ['', at(1, 1), ''],
    ['', at(2, 1), '#rowlay=2&collay=1'],
    ['#collay=1', at(1, 1), '#rowlay=1&collay=1'],
    ['#quiz', at(1, 1, { quiz: true, seed: 7 }), '#quiz&seed=7'],
    ['#quiz&seed=7', at(1, 1, { seed: 7 }), '#seed=7'],
    ['#byte=13&rowlay=2', at(2, 1, { byte: 13 }), '#rowlay=2&collay=1&byte=13'],
    ['#present&embed', at(1, 1, { quiz: true, seed: 3, present: true }), '#quiz&seed=3&present&embed'],
    ['#present&seed=3', at(1, 1, { seed: 3 }), '#seed=3'],
    // The language only once chosen, after the page's other keys.
    ['#embed', at(1, 1, { lang: 'ar', present: true }), '#present&lang=ar&embed'],
    ['#lang=ja', at(1, 1), ''],
    // Others' keys after the page's, exactly as written, empty parts gone.
    ['#from=course/unit%203&lesson=a+b&embed', at(1, 2), '#rowlay=1&collay=2&from=course/unit%203&lesson=a+b&embed'],
    ['#%zz&=&&x=%2F', at(1, 1, { byte: 0 }), '#byte=0&%zz&=&x=%2F'],
    ['#rowlay=9&note=a=b', at(3, 1), '#rowlay=3&collay=1&note=a=b'],
    // An anchor is replaced by the state.
    ['#bytes', at(1, 2), '#rowlay=1&collay=2'],
  ];
  for (const [hash, state, fragment] of formatted) {
    it(`writes ${JSON.stringify(state)} over ${hash || 'no fragment'}`, () => {
      assert.equal(formatAddress(hash, state, PROGRAMS, isAnchor), fragment);
    });
  }

  it('reads back every state it writes, and keeps any others\' keys byte for byte', () => {
    const state = fc.record({
      blocks: fc.record({ rowlay: fc.integer({ min: 1, max: 3 }), collay: fc.integer({ min: 1, max: 3 }) }),
      byte: fc.option(fc.integer({ min: 0, max: 23 })),
      quiz: fc.boolean(),
      seed: fc.option(fc.integer({ min: 0, max: 999999999 })),
      present: fc.boolean(),
      lang: fc.option(fc.constantFrom('en', 'es', 'zh-Hans', 'pt-BR', 'ar')),
    });
    // Keys that are not the page's, written any way at all.
    const foreign = fc.array(fc.string({ minLength: 1, maxLength: 8 })
      .filter((part) => !part.includes('&') && !part.includes('#'))
      .filter((part) => !parseOwn(part)), { maxLength: 4 });
    fc.assert(fc.property(state, foreign, (drawn, parts) => {
      const wanted = at(drawn.blocks.rowlay, drawn.blocks.collay, { byte: drawn.byte, quiz: drawn.quiz, seed: drawn.seed, present: drawn.present, lang: drawn.lang });
      const hash = parts.length ? `#${parts.join('&')}` : '';
      const fragment = formatAddress(hash, wanted, PROGRAMS);
      assert.deepEqual(parseAddress(fragment, PROGRAMS), wanted);
      assert.ok(fragment.endsWith(parts.join('&')), `${fragment} ends with ${parts.join('&')}`);
    }));
  });
});

// Whether a part of a fragment names one of the page's own keys.
function parseOwn(part) {
  let key = part.split('=')[0];
  try {
    key = decodeURIComponent(key.replace(/\+/g, ' '));
  } catch {
    return false;
  }
  return ['rowlay', 'collay', 'byte', 'quiz', 'seed', 'present', 'lang'].includes(key);
}

// A window's address, as much as the lesson state uses of it.
class FakeWindow {
  constructor(hash) {
    this.location = { hash, pathname: '/index.html', search: '' };
    this.listeners = new Set();
    this.written = [];
    this.history = {
      state: null,
      replaceState: (_, __, url) => {
        this.written.push(url);
        this.location.hash = url.startsWith('#') ? url : '';
      },
    };
  }

  addEventListener(type, listener) {
    if (type === 'hashchange') this.listeners.add(listener);
  }

  removeEventListener(type, listener) {
    this.listeners.delete(listener);
  }

  // A link typed into the address bar, or followed.
  go(hash) {
    this.location.hash = hash;
    for (const listener of this.listeners) listener();
  }
}

function lessonAt(hash) {
  const place = new FakeWindow(hash);
  const lesson = new LessonState({ programs: PROGRAMS, place, isAnchor });
  const told = [];
  lesson.watch((state, cause) => told.push([cause, structuredClone(state)]));
  return { place, lesson, told };
}

describe('the lesson state', () => {
  it('reads the address it opens at, and writes nothing until something changes', () => {
    const { place, lesson, told } = lessonAt('#quiz&seed=7&from=course');
    assert.deepEqual(lesson.state, at(1, 1, { quiz: true, seed: 7 }));
    lesson.change({ blocks: { rowlay: 1 } });
    assert.deepEqual([place.written, told], [[], []]);
  });

  it('writes each change made through the page in place of the address, and tells it as the page\'s', () => {
    const { place, lesson, told } = lessonAt('#embed');
    const steps = [
      [{ blocks: { rowlay: 2 } }, '#rowlay=2&collay=1&embed'],
      [{ byte: 13 }, '#rowlay=2&collay=1&byte=13&embed'],
      [{ quiz: true, seed: 7 }, '#rowlay=2&collay=1&byte=13&quiz&seed=7&embed'],
      [{ blocks: { collay: 3 }, byte: null }, '#rowlay=2&collay=3&quiz&seed=7&embed'],
      [{ quiz: false }, '#rowlay=2&collay=3&seed=7&embed'],
    ];
    for (const [change, fragment] of steps) {
      lesson.change(change);
      assert.equal(place.location.hash, fragment);
    }
    assert.deepEqual(place.written, steps.map(([, fragment]) => fragment), 'one write a change, none twice');
    assert.deepEqual(told.map(([cause]) => cause), steps.map(() => 'page'));
    assert.deepEqual(told.at(-1)[1], at(2, 3, { seed: 7 }));
  });

  it('clears the fragment when the state it held is gone', () => {
    const { place, lesson } = lessonAt('#byte=5');
    lesson.change({ byte: null });
    assert.deepEqual(place.written, ['/index.html']);
  });

  it('goes to a link of its own keys, told as the link\'s; anchors and others\' keys move nothing', () => {
    const { place, lesson, told } = lessonAt('#rowlay=2');
    const links = [
      ['#rowlay=3&quiz&seed=7', at(3, 1, { quiz: true, seed: 7 })],
      ['#bytes', null],
      ['#embed&from=course', null],
      ['#rowlay=3&quiz&seed=7&embed', null],
      ['#collay=2&byte=4', at(1, 2, { byte: 4 })],
    ];
    for (const [hash, state] of links) {
      const before = told.length;
      place.go(hash);
      assert.deepEqual(told.slice(before), state === null ? [] : [['link', state]], hash);
      assert.equal(place.location.hash, hash, `${hash}: the address as the link gave it`);
    }
    assert.deepEqual(place.written, [], 'a link is not written over');
    lesson.dispose();
    place.go('#rowlay=1');
    assert.equal(told.length, 2, 'nothing heard once disposed');
  });
});
