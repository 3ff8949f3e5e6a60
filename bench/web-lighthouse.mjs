// Lighthouse (pinned in package-lock.json) on the page as a real host
// serves it: Debian's nginx with its stock types and gzip. Three runs of
// the mobile profile (the median of each figure) in English and three in
// Japanese (`#lang=ja`: its catalog fetched, the page shown once in it),
// and one of the desktop profile, in headless Debian chromium:
//   node bench/web-lighthouse.mjs build/web/site
// Lighthouse simulates a phone's CPU by scaling what it measures here, so
// a machine that is slow or busy (see its benchmark index) scores lower.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSiteWithNginx } from '../tests/browser/nginx-server.mjs';

const site = resolve(process.argv[2] ?? 'build/web/site');
const LIGHTHOUSE = join(dirname(fileURLToPath(import.meta.url)), '../node_modules/.bin/lighthouse');
const MOBILE_RUNS = 3;
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = [
  ['first-contentful-paint', 'first contentful paint (ms)'],
  ['largest-contentful-paint', 'largest contentful paint (ms)'],
  ['total-blocking-time', 'total blocking time (ms)'],
  ['cumulative-layout-shift', 'cumulative layout shift'],
  ['speed-index', 'speed index (ms)'],
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function audit(url, profile) {
  const folder = mkdtempSync(join(tmpdir(), 'layouts-lighthouse-'));
  const report = join(folder, 'report.json');
  try {
    execFileSync(LIGHTHOUSE, [
      url, '--output=json', `--output-path=${report}`, '--quiet',
      ...(profile === 'desktop' ? ['--preset=desktop'] : []),
      '--chrome-flags=--headless=new --no-sandbox --disable-gpu',
    ], { env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' }, stdio: 'inherit' });
    return JSON.parse(readFileSync(report, 'utf8'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const server = await serveSiteWithNginx(site);
let mobile;
let japanese;
let desktop;
try {
  const url = `${server.origin}/index.html`;
  mobile = Array.from({ length: MOBILE_RUNS }, () => audit(url, 'mobile'));
  japanese = Array.from({ length: MOBILE_RUNS }, () => audit(`${url}#lang=ja`, 'mobile'));
  desktop = audit(url, 'desktop');
} finally {
  await server.close();
}

const score = (runs, category) => median(runs.map((run) => run.categories[category].score * 100));
const metric = (runs, id) => median(runs.map((run) => run.audits[id].numericValue));
const shown = (id, value) => (id === 'cumulative-layout-shift' ? value.toFixed(3) : value.toFixed(0));

console.log(`| Lighthouse ${mobile[0].lighthouseVersion}, nginx with gzip | mobile, median of ${MOBILE_RUNS} | mobile in Japanese | desktop | target (mobile) |`);
console.log('|---|---:|---:|---:|---:|');
for (const category of CATEGORIES) {
  const target = category === 'performance' ? '≥ 90' : '100';
  console.log(`| ${category} | ${score(mobile, category)} | ${score(japanese, category)} | ${score([desktop], category)} | ${target} |`);
}
for (const [id, label] of METRICS) {
  const target = id === 'cumulative-layout-shift' ? '≤ 0.02' : '';
  console.log(`| ${label} | ${shown(id, metric(mobile, id))} | ${shown(id, metric(japanese, id))} | ${shown(id, metric([desktop], id))} | ${target} |`);
}
const index = (runs) => median(runs.map((run) => run.environment.benchmarkIndex)).toFixed(0);
console.log(`| this machine's benchmark index | ${index(mobile)} | ${index(japanese)} | ${index([desktop])} | |`);
