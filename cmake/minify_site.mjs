// Makes the laid-out site as a host serves it to a phone: the page's own
// modules (in their folders, as in web/) bundled and minified by esbuild
// into its two entry scripts, flat in the site (main.js, and
// start-compiling.js, which starts the programs' modules compiling early;
// and teacher-guide.js, the guide for teachers, loaded only when opened)
// and the chunks they share (so that both use one cache of compiled
// modules), with the terminal widget left as its own file; the preflight
// check and every stylesheet minified on their own; and the shared chunk
// preloaded beside the widget. One file a script instead of one a module
// saves the bytes that each small file costs gzipped. The sources stay readable in web/.
// Licence comments stay in the scripts (the terminal widget's among them);
// the widget's stylesheet, which repeats its licence, goes without it, the
// licence itself being beside it (xterm/LICENSE) and atop its script.
//   node minify_site.mjs SITE_DIR NPM_DIR
// NPM_DIR is where esbuild was installed (its node_modules' parent).
import { readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, join } from 'node:path';

const [siteDir, npmDir] = process.argv.slice(2);
if (!npmDir) {
  console.error('usage: node minify_site.mjs SITE_DIR NPM_DIR');
  process.exit(2);
}
const esbuild = createRequire(join(npmDir, 'package.json'))('esbuild');
const WIDGET = './xterm/xterm.js';
const PREFLIGHT = 'preflight.js';

function minify(path, options) {
  const { code } = esbuild.transformSync(readFileSync(path, 'utf8'), {
    minify: true,
    charset: 'utf8',
    legalComments: 'inline',
    ...options,
  });
  writeFileSync(path, code);
}

// The folders of the page's modules, as in web/.
const PARTS = ['page', 'lesson', 'run', 'drawing', 'base'];
// Every module's import of the widget, from whatever folder, is of the one
// script beside the bundle's.
const widgetBeside = {
  name: 'widget-beside',
  setup(build) {
    build.onResolve({ filter: /\/xterm\/xterm\.js$/ }, () => ({ path: WIDGET, external: true }));
  },
};
// The catalogs' "preflight" messages are preflight.js's own (it speaks
// where no catalog loads) and index.html's: the page never reads them from
// a catalog, so neither English's in the script nor the site's carry them.
const PREFLIGHT_GROUP = 'preflight';
const withoutPreflight = (json) => {
  const catalog = JSON.parse(json);
  delete catalog[PREFLIGHT_GROUP];
  return JSON.stringify(catalog);
};
const catalogsForPage = {
  name: 'catalogs-for-page',
  setup(build) {
    build.onLoad({ filter: /[\\/]l10n[\\/][^\\/]+\.json$/ }, ({ path }) => ({
      contents: withoutPreflight(readFileSync(path, 'utf8')), loader: 'json',
    }));
  },
};
const bundled = await esbuild.build({
  entryPoints: [
    ...['main', 'start-compiling'].map((entry) => ({ in: join(siteDir, 'page', `${entry}.js`), out: entry })),
    // Loaded on demand, by a dynamic import: a file of its own, named, and
    // not among the preloads (whose shared chunks the entries above import).
    { in: join(siteDir, 'lesson', 'teacher-guide.js'), out: 'teacher-guide' },
    { in: join(siteDir, 'drawing', 'figure-svg.js'), out: 'figure-svg' },
  ],
  bundle: true,
  splitting: true,
  format: 'esm',
  plugins: [widgetBeside, catalogsForPage],
  minify: true,
  target: 'es2022',
  charset: 'utf8',
  legalComments: 'inline',
  chunkNames: 'shared-[hash]',
  write: false,
  outdir: siteDir,
});
// The modules go, and the bundle's files come in their place.
for (const part of PARTS) rmSync(join(siteDir, part), { recursive: true });
// English's catalog is in the script; the others are fetched by language.
rmSync(join(siteDir, 'l10n', 'en.json'));
rmSync(join(siteDir, 'l10n', 'guide', 'en.json'));
for (const { path, text } of bundled.outputFiles) writeFileSync(path, text);
// The catalogs without their indentation, which only a translator reads.
for (const folder of ['l10n', 'l10n/guide']) {
  for (const name of readdirSync(join(siteDir, folder)).filter((file) => file.endsWith('.json'))) {
    const path = join(siteDir, folder, name);
    writeFileSync(path, withoutPreflight(readFileSync(path, 'utf8')));
  }
}
const scripts = new Set(bundled.outputFiles.map(({ path }) => basename(path)));
minify(join(siteDir, PREFLIGHT), { loader: 'js', target: 'es2022' });

// The widget's preload is joined by the shared chunk's, whose name only
// the bundle knows; a preload of any other module would be a request for
// nothing, and goes.
const indexPath = join(siteDir, 'index.html');
const chunks = [...scripts].filter((name) => name.startsWith('shared-'));
let preloadsLeft = 0;
const index = readFileSync(indexPath, 'utf8').replace(
  /(\n\s*)<link rel="modulepreload" href="([^"]+)">/g,
  (tag, space, href) => {
    if (href !== WIDGET.slice(2)) return '';
    preloadsLeft++;
    return tag + chunks.map((name) => `${space}<link rel="modulepreload" href="${name}">`).join('');
  },
);
if (preloadsLeft !== 1) throw new Error(`index.html preloads the terminal widget ${preloadsLeft} times, not once`);
// Its comments and the indentation of its lines are for the source's
// reader alone (the page holds no <pre> or <textarea>).
writeFileSync(indexPath, index.replace(/\s*<!--[^]*?-->/g, '').replace(/\n\s+/g, '\n'));

// The terminal widget's script comes minified; its stylesheet does not.
// (Minified again, the script is smaller but the browser compiles more of
// it at load: Lighthouse's blocking time on a phone doubles.)
const files = readdirSync(siteDir, { recursive: true }).sort();
for (const name of files.filter((file) => file.endsWith('.css'))) {
  const widgets = name.startsWith('xterm');
  minify(join(siteDir, name), { loader: 'css', ...(widgets && { legalComments: 'none' }) });
}
