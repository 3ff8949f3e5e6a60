// Which programs the page runs, and which of their modules: the plain ones
// where input waits through Promise Integration, the asyncified ones else.
// `?input=asyncify` or `?input=jspi` chooses; `?run=none` runs nothing.
import { hasPromiseIntegration } from '../run/wasi-host.js';

export const PROGRAMS = ['rowlay', 'collay'];

const asked = () => new URLSearchParams(location.search);

export function inputPath() {
  const input = asked().get('input');
  if (input === 'asyncify') return 'asyncify';
  if (input === 'jspi' && !hasPromiseIntegration()) {
    throw new Error('This browser has no JavaScript Promise Integration.');
  }
  return input === 'jspi' || hasPromiseIntegration() ? 'jspi' : 'asyncify';
}

export function moduleUrl(name, path) {
  return path === 'jspi' ? `${name}.wasm` : `${name}.async.wasm`;
}

// Whether the page can run here is preflight.js's to decide, once, before
// the modules run; `?run=none` asks it to start no program.
export function pageRuns() {
  return document.documentElement.dataset.runs !== 'no';
}

export function runsPrograms() {
  return pageRuns() && asked().get('run') !== 'none';
}
