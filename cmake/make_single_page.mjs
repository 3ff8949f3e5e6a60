// Makes the whole page one HTML file that runs when opened from disk, with
// no server and no network: the page's modules bundled by esbuild into one
// inline module script, the preflight check inline, the stylesheets inline
// (the print one for print alone), the icon as a data address, and the four
// WebAssembly modules as hexadecimal data blocks that the page compiles
// from its own bytes. Its policy allows exactly those scripts, by their hashes, and
// fetches nothing.
//   node make_single_page.mjs SITE_DIR NPM_DIR OUTPUT.html
// NPM_DIR is where esbuild was installed (its node_modules' parent).
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [siteDir, npmDir, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node make_single_page.mjs SITE_DIR NPM_DIR OUTPUT.html');
  process.exit(2);
}
const esbuild = createRequire(join(npmDir, 'package.json'))('esbuild');
const site = (name) => join(siteDir, name);
const text = (name) => readFileSync(site(name), 'utf8');

// The page's own modules and the terminal widget, one script. Licence
// comments stay (the widget's MIT notice among them).
const bundled = esbuild.buildSync({
  entryPoints: [site('main.js')],
  bundle: true,
  format: 'esm',
  minify: true,
  target: 'es2022',
  legalComments: 'inline',
  charset: 'utf8',
  write: false,
});
const pageScript = bundled.outputFiles[0].text.trimEnd();
const preflightScript = text('preflight.js').trimEnd();

// An inline script may not hold its own end tag; nothing of ours does, so
// finding one is a fault to stop at, not to escape.
for (const [name, script] of [['main.js', pageScript], ['preflight.js', preflightScript]]) {
  if (/<\/script/i.test(script)) throw new Error(`${name} holds "</script": it cannot be inlined`);
}

const hash = (script) => `'sha256-${createHash('sha256').update(script, 'utf8').digest('base64')}'`;
// The stylesheets in the order that index.html links them; the print one
// last, for print alone.
const STYLESHEETS = ['xterm/xterm.css', 'layouts.css', 'present.css', 'handout.css'];
const PRINT_STYLESHEET = 'print.css';
const styles = STYLESHEETS.map((name) => text(name).trimEnd()).join('\n');
const icon = `data:image/svg+xml;base64,${readFileSync(site('favicon.svg')).toString('base64')}`;
// In hexadecimal, not base64: the file gzipped is a tenth smaller so.
const modules = ['rowlay.wasm', 'collay.wasm', 'rowlay.async.wasm', 'collay.async.wasm'].map(
  (name) => `<script type="application/wasm;hex" id="module:${name}">${readFileSync(site(name)).toString('hex')}</script>`,
);
// Every language's catalog but English (which the script holds), for
// page-language.js to read in place of fetching it; and the guide for
// teachers' likewise (l10n/guide/, for lesson/guide-words.js).
// Each language's two side by side: the guide's words repeat the page's,
// and the file's compression finds them so (a kilobyte less).
const inlineCatalog = (folder, prefix, name) => {
  const catalog = JSON.stringify(JSON.parse(text(`${folder}/${name}`)));
  if (/<\/script/i.test(catalog)) throw new Error(`${folder}/${name} holds "</script": it cannot be inlined`);
  return `<script type="application/json" id="${prefix}:${name.replace(/\.json$/, '')}">${catalog}</script>`;
};
const catalogs = readdirSync(site('l10n')).filter((name) => name.endsWith('.json')).sort().flatMap((name) => [
  inlineCatalog('l10n', 'l10n', name),
  inlineCatalog('l10n/guide', 'l10n-guide', name),
]);
// Scripts by their hashes and WebAssembly compiled from bytes; styles
// inline, since the terminal widget writes style elements of its own at
// run time (sized to the font it measures) that no hash can foresee;
// nothing fetched from anywhere.
// The served page's own inline scripts keep the hashes its policy gives them.
const inlineHashes = text('index.html').match(/'sha256-[A-Za-z0-9+/=]+'/g) ?? [];
const policy = [
  "default-src 'none'",
  `script-src ${hash(pageScript)} ${hash(preflightScript)} ${inlineHashes.join(' ')} 'wasm-unsafe-eval'`,
  "style-src 'unsafe-inline'",
  'img-src data:',
].join('; ');

// The served page's HTML, with each reference to another file replaced by
// what it refers to. Each replacement must find its tag: a page changed
// under this script stops the build instead of yielding a page that
// fetches.
let html = text('index.html');
function replaceOnce(pattern, replacement) {
  if (!pattern.test(html)) throw new Error(`index.html no longer matches ${pattern}`);
  html = html.replace(pattern, () => replacement);
}
replaceOnce(/<meta http-equiv="Content-Security-Policy" content="[^"]*">/, `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
replaceOnce(/<link rel="icon" href="favicon.svg"[^>]*>/, `<link rel="icon" href="${icon}" type="image/svg+xml">`);
const literally = (tag) => tag.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
const stylesheetTags = [
  ...STYLESHEETS.map((name) => `<link rel="stylesheet" href="${name}">`),
  `<link rel="stylesheet" href="${PRINT_STYLESHEET}" media="print">`,
];
replaceOnce(
  new RegExp(stylesheetTags.map(literally).join('\\s*')),
  `<style>\n${styles}\n</style>\n<style media="print">\n${text(PRINT_STYLESHEET).trimEnd()}\n</style>`,
);
replaceOnce(/\s*<script src="preflight.js" defer><\/script>/, '');
replaceOnce(/\s*<script type="module" src="main.js"><\/script>/, '');
// The served page starts compiling its modules from a small script of its
// own while the terminal widget loads; here nothing loads, and main.js
// compiles them from the page's own bytes.
replaceOnce(/\s*<script type="module" src="start-compiling.js" async><\/script>/, '');
html = html.replace(/\s*<!--[^]*?-->/g, '').replace(/\s*<link rel="(?:modulepreload|preload)"[^>]*>/g, '');
// The data and the preflight check at the end of the body, where the
// elements they need are already there; the page's module runs after.
replaceOnce(
  /<\/body>/,
  `${[...modules, ...catalogs].join('\n')}\n<script>${preflightScript}</script>\n<script type="module">${pageScript}</script>\n</body>`,
);
if (/\b(?:src|href)="(?!data:|#)/.test(html)) throw new Error('the one-file page still refers to another file');
// Our copyright and licence at the top, as the terminal widget's notice
// travels in its script.
const licence = text('LICENSE').trimEnd();
if (licence.includes('--')) throw new Error('LICENSE holds "--": it cannot stand in a comment');
replaceOnce(/^<!doctype html>\n/i, `<!doctype html>\n<!--\nrowcol-layouts: rowlay and collay, and this page.\n\n${licence}\n-->\n`);
// Written beside, then put in its place: a server never sends half a page.
writeFileSync(`${output}.next`, html);
renameSync(`${output}.next`, output);
