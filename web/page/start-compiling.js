// Sets both programs' modules fetching and compiling as soon as this small
// script is in, while the terminal widget, most of the page's weight, still
// loads for main.js. The compiled modules wait in wasi-host.js's cache.
import { PROGRAMS, inputPath, moduleUrl, runsPrograms } from './programs.js';
import { loadModule } from '../run/wasi-host.js';

try {
  if (runsPrograms()) {
    const path = inputPath();
    for (const name of PROGRAMS) loadModule(moduleUrl(name, path));
  }
} catch {
  // main.js says why the page cannot run.
}
