// The page's modules are checked against the browsers the README names
// (package.json's browserslist); the build's, tests' and benchmarks'
// scripts run under node, and the tests' and benchmarks' also hand
// functions to the page to run there.
import js from '@eslint/js';
import compat from 'eslint-plugin-compat';
import globals from 'globals';

export default [
  { ignores: ['build/', 'node_modules/'] },
  js.configs.recommended,
  {
    files: ['web/**/*.js'],
    ...compat.configs['flat/recommended'],
    // The language's own APIs too (Promise.withResolvers, say), not only the DOM's.
    settings: { lintAllEsApis: true },
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.browser },
  },
  // Imports the English catalog with its attributes, as node needs them;
  // the bundler takes them away from what a browser loads.
  { files: ['web/base/words.js', 'web/lesson/guide-words.js'], languageOptions: { ecmaVersion: 2025 } },
  // Run before the modules, as a classic script.
  { files: ['web/page/preflight.js'], languageOptions: { sourceType: 'script' } },
  {
    files: ['cmake/*.mjs', 'eslint.config.mjs'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: globals.node },
  },
  {
    files: ['tests/browser/*.mjs', 'bench/*.mjs'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
