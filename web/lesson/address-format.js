// The page's state as a fragment, and back: `#rowlay=2&collay=3&byte=13`,
// the block each program stands at and the marked byte. Keys that others
// write there (`embed`, say) are kept; a fragment that is the id of an
// element (`#bytes`) is an anchor, not a state.

const BLOCKS = 3;
const BYTES = 24;

// A key's one value as a whole number from `low` to `high`, else null:
// a key missing, given twice, or not such a number takes the default.
function wholeNumber(params, key, low, high) {
  const values = params.getAll(key);
  if (values.length !== 1 || !/^(0|[1-9]\d*)$/.test(values[0])) return null;
  const number = Number(values[0]);
  return number >= low && number <= high ? number : null;
}

// The fragment's parameters ('' for an anchor).
export function paramsOf(hash, isAnchor) {
  const fragment = hash.replace(/^#/, '');
  return new URLSearchParams(isAnchor(fragment) ? '' : fragment);
}

// { blocks: { program: 1 to 3 }, byte: 0 to 23 or null } from a fragment;
// `isAnchor(fragment)` tells an anchor.
export function parseAddress(hash, programs, isAnchor = () => false) {
  const params = paramsOf(hash, isAnchor);
  const blocks = Object.fromEntries(
    programs.map((name) => [name, wholeNumber(params, name, 1, BLOCKS) ?? 1]));
  return { blocks, byte: wholeNumber(params, 'byte', 0, BYTES - 1) };
}

// The fragment for `state`, with the keys of `hash` that are not ours
// after ours, as they were; a key with no value stays bare (`embed`).
export function formatAddress(hash, state, programs, isAnchor = () => false) {
  const ours = [...programs, 'byte'];
  const entries = programs.map((name) => [name, String(state.blocks[name])]);
  if (state.byte !== null) entries.push(['byte', String(state.byte)]);
  for (const entry of paramsOf(hash, isAnchor)) {
    if (!ours.includes(entry[0])) entries.push(entry);
  }
  return `#${entries.map(([key, value]) => {
    const pair = new URLSearchParams([[key, value]]).toString();
    return value === '' ? pair.slice(0, -1) : pair;
  }).join('&')}`;
}

// Whether a fragment names an element of the page, as `#bytes` does.
export function isAnchor(fragment) {
  try {
    return fragment !== '' && document.getElementById(decodeURIComponent(fragment)) !== null;
  } catch {
    return false;
  }
}
