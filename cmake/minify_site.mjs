// Minifies the page's own scripts and every stylesheet in the laid-out
// site, each file on its own (the modules stay modules, the preflight check
// a classic script), as a host serves them to a phone; the sources stay
// readable in web/. Licence comments stay (the terminal widget's among them).
//   node minify_site.mjs SITE_DIR NPM_DIR
// NPM_DIR is where esbuild was installed (its node_modules' parent).
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';

const [siteDir, npmDir] = process.argv.slice(2);
if (!npmDir) {
  console.error('usage: node minify_site.mjs SITE_DIR NPM_DIR');
  process.exit(2);
}
const esbuild = createRequire(join(npmDir, 'package.json'))('esbuild');

function minify(path, options) {
  const { code } = esbuild.transformSync(readFileSync(path, 'utf8'), {
    minify: true,
    charset: 'utf8',
    legalComments: 'inline',
    ...options,
  });
  writeFileSync(path, code);
}

// The terminal widget's script comes minified; its stylesheet does not.
const files = readdirSync(siteDir, { recursive: true }).sort();
for (const name of files.filter((file) => file.endsWith('.js') && dirname(file) === '.')) {
  minify(join(siteDir, name), { loader: 'js', target: 'es2022' });
}
for (const name of files.filter((file) => file.endsWith('.css'))) minify(join(siteDir, name), { loader: 'css' });
