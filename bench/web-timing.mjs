// The page's weight and how soon it shows both programs' first listing, in
// headless Debian chromium on this machine:
//   node bench/web-timing.mjs build/web/site
// - weight: every file of the site gzipped, the sum, and what one visitor
//   loads of it: every file but the other way of waiting's modules (a
//   browser with Promise Integration runs the plain modules, any other
//   the asyncified ones), the guide for teachers, loaded only when
//   opened with the largest of its own catalogs (l10n/guide/, a teacher
//   fetches one), the figures' drawing, loaded when one is first saved,
//   the catalogs of the languages but the largest (a
//   visitor fetches one, English's is in the script), and the licences
//   beside the files, which the page never fetches;
// - time from navigation to block 1 of both programs drawn, median of 10
//   fresh loads (each in a new browser context, so nothing is cached),
//   beside the floor: the same page with its terminals and no program;
// - the programs' own part: from a terminal drawn to its program waiting
//   at the first pause with block 1 drawn (the later of the two).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../tests/browser/browsers.mjs';
import { serveSite } from '../tests/browser/site-server.mjs';

const site = resolve(process.argv[2] ?? 'build/web/site');
const LOADS = 10;

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const kib = (bytes) => (bytes / 1024).toFixed(1);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

console.log('| site file | bytes | gzipped (KiB) |');
console.log('|---|---:|---:|');
let total = 0;
const modules = { plain: 0, asyncified: 0 };
let onDemand = 0;
const catalogs = [];
// The licences beside the site's files, which the page never fetches.
let licences = 0;
let figures = 0;
// The guide's catalogs, fetched when it opens: one language's, as for the page.
const guideCatalogs = [];
for (const file of filesUnder(site).sort()) {
  const content = readFileSync(file);
  const packed = gzipSync(content, { level: 9 }).length;
  total += packed;
  if (file.endsWith('.async.wasm')) modules.asyncified += packed;
  else if (file.endsWith('.wasm')) modules.plain += packed;
  else if (relative(site, file) === 'teacher-guide.js') onDemand += packed;
  // Loaded when a figure is first saved.
  else if (relative(site, file) === 'figure-svg.js') figures += packed;
  else if (file.endsWith('LICENSE')) licences += packed;
  else if (relative(site, file).startsWith('l10n/guide/')) guideCatalogs.push(packed);
  else if (relative(site, file).startsWith('l10n/')) catalogs.push(packed);
  console.log(`| ${relative(site, file)} | ${content.length} | ${kib(packed)} |`);
}
console.log(`| all files | | ${kib(total)} |`);
// One language's catalog, the largest, is what a visitor may fetch.
const otherCatalogs = catalogs.reduce((sum, packed) => sum + packed, 0) - Math.max(0, ...catalogs);
onDemand += otherCatalogs;
// What opening the guide loads: its script and the largest of its catalogs;
// none of them is what a visitor loads.
const guideCatalog = Math.max(0, ...guideCatalogs);
const otherGuideCatalogs = guideCatalogs.reduce((sum, packed) => sum + packed, 0) - guideCatalog;
onDemand += guideCatalog + otherGuideCatalogs;
const loaded = total - onDemand - licences - figures;
console.log(`| what a visitor loads, with Promise Integration (target ≤ 150 KiB) | | ${kib(loaded - modules.asyncified)} |`);
console.log(`| what a visitor loads, asyncified (target ≤ 150 KiB) | | ${kib(loaded - modules.plain)} |`);
console.log(`| the guide for teachers, when opened (its script and one language's words) | | ${kib(onDemand - otherCatalogs - otherGuideCatalogs)} |`);
console.log(`| the figures' drawing, when a figure is first saved | | ${kib(figures)} |`);

// Milliseconds from navigation to each mark, once all of `marks` are set.
async function loadTimes(browser, url, marks) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(
      (names) => names.every((name) => performance.getEntriesByName(name).length > 0),
      { timeout: 20000 }, marks);
    return await page.evaluate(
      (names) => Object.fromEntries(
        names.map((name) => [name, performance.getEntriesByName(name)[0].startTime])),
      marks);
  } finally {
    await context.close();
  }
}

const server = await serveSite(site);
const chromium = await launch('chromium');
try {
  const ready = ['rowlay-terminal-ready', 'collay-terminal-ready'];
  const paused = ['rowlay-first-pause', 'collay-first-pause'];
  const shown = [];
  const floor = [];
  const own = [];
  // One load first, unmeasured, so that the browser's own start-up is not
  // counted in the first figure.
  await loadTimes(chromium.browser, `${server.origin}/index.html`, [...ready, ...paused]);
  for (let load = 0; load < LOADS; load++) {
    const times = await loadTimes(chromium.browser, `${server.origin}/index.html`,
                                  [...ready, ...paused]);
    shown.push(Math.max(...paused.map((mark) => times[mark])));
    own.push(Math.max(...['rowlay', 'collay'].map(
      (name) => times[`${name}-first-pause`] - times[`${name}-terminal-ready`])));
    const bare = await loadTimes(chromium.browser, `${server.origin}/index.html?run=none`, ready);
    floor.push(Math.max(...ready.map((mark) => bare[mark])));
  }
  console.log();
  console.log(`| headless chromium, median of ${LOADS} fresh loads | ms | target |`);
  console.log('|---|---:|---:|');
  console.log(`| navigation to block 1 of both programs drawn | ${median(shown).toFixed(0)} | ≤ 300 |`);
  console.log(`| floor: the same page, terminals and no program | ${median(floor).toFixed(0)} | |`);
  console.log(`| the programs' own part: terminal drawn to block 1 drawn | ${median(own).toFixed(0)} | ≤ 50 |`);
} finally {
  await chromium.close();
  await server.close();
}
