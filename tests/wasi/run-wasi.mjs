// Runs a WASI preview 1 command module under node's own WASI, as any WASI
// runtime would: standard input, output and error are this process's own,
// and the exit status is the module's. The imports are wasiImport, which
// node has had since 18 (getImportObject came with 20).
//   node --no-warnings run-wasi.mjs MODULE.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [path, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [path, ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(path));
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
