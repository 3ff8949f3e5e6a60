// Minifies the page's own scripts in the laid-out site, each file on its
// own (the modules stay modules, the preflight check a classic script), as
// a host serves them to a phone; the sources stay readable in web/.
//   node minify_site_scripts.mjs SITE_DIR NPM_DIR
// NPM_DIR is where esbuild was installed (its node_modules' parent).
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [siteDir, npmDir] = process.argv.slice(2);
if (!npmDir) {
  console.error('usage: node minify_site_scripts.mjs SITE_DIR NPM_DIR');
  process.exit(2);
}
const esbuild = createRequire(join(npmDir, 'package.json'))('esbuild');

for (const name of readdirSync(siteDir).filter((file) => file.endsWith('.js')).sort()) {
  const path = join(siteDir, name);
  const { code } = esbuild.transformSync(readFileSync(path, 'utf8'), {
    loader: 'js',
    minify: true,
    target: 'es2022',
    charset: 'utf8',
  });
  writeFileSync(path, code);
}
