// The page as servers serve it, in one browser, on both ways of waiting for
// input: Debian's nginx with its stock types and gzip; a server that types
// the modules as downloads; and a server that fails to send a file.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_EXPECTED=<print_expected_block> node --test serving.test.mjs
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launch } from './browsers.mjs';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import { serveSiteWithNginx } from './nginx-server.mjs';
import { SUITE_LIMIT_MS, expectScreen, message, newPage, pollUntil, shownMessage, type } from './page-driver.mjs';
import { serveSite } from './site-server.mjs';
import { translator } from '../../web/base/translate.js';

const browserName = process.env.LAYOUTS_BROWSER ?? 'chromium';
const siteDir = resolve(process.env.LAYOUTS_SITE ?? 'build/web/site');
const INPUT_PATHS = ['jspi', 'asyncify'];
const moduleFile = (program, path) => (path === 'jspi' ? `${program}.wasm` : `${program}.async.wasm`);

let browser;
before(async () => {
  browser = await launch(browserName);
});
after(async () => {
  await browser?.close();
});

// Opens the page on one input path, collecting what its console reports.
async function openPage(origin, path) {
  const page = await newPage(browser.browser);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (entry) => {
    if (entry.type() === 'error') problems.push(`console: ${entry.text()}`);
  });
  const responses = new Map();
  page.on('response', (response) => responses.set(new URL(response.url()).pathname, response));
  await page.goto(`${origin}/index.html?input=${path}`);
  return { page, problems, responses };
}

// Both programs at their first pause, and collay on to block 2 with Enter.
async function expectBothRun(page) {
  await expectScreen(page, 'rowlay', screenOf(block('rowlay', 1)));
  await expectScreen(page, 'collay', screenOf(block('collay', 1)));
  await type(page, 'collay', ['Enter']);
  await expectScreen(page, 'collay', screenOf(block('collay', 1), '\n', block('collay', 2)));
}

describe(`the page from Debian's nginx, stock types and gzip, in ${browserName}`, { timeout: SUITE_LIMIT_MS }, () => {
  let server;
  before(async () => {
    server = await serveSiteWithNginx(siteDir);
  });
  after(async () => {
    await server?.close();
  });

  for (const path of INPUT_PATHS) {
    it(`runs both programs, input through ${path}`, async () => {
      const { page, problems, responses } = await openPage(server.origin, path);
      try {
        await expectBothRun(page);
        assert.deepEqual(problems, []);
        const widget = responses.get('/xterm/xterm.js');
        assert.equal(widget?.headers()['content-type'], 'application/javascript');
        assert.equal(widget?.headers()['content-encoding'], 'gzip');
        assert.equal(responses.get(`/${moduleFile('collay', path)}`)?.headers()['content-type'],
                     'application/wasm');
      } finally {
        await page.close();
      }
    });
  }
});

describe(`the page from a server that sends its modules as downloads, in ${browserName}`, { timeout: SUITE_LIMIT_MS }, () => {
  let server;
  before(async () => {
    server = await serveSite(siteDir, { types: { '.wasm': 'application/octet-stream' } });
  });
  after(async () => {
    await server?.close();
  });

  for (const path of INPUT_PATHS) {
    it(`compiles them from their bytes, input through ${path}`, async () => {
      const { page, problems } = await openPage(server.origin, path);
      try {
        await expectBothRun(page);
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    });
  }
});

describe(`the page when a file does not come, in ${browserName}`, { timeout: SUITE_LIMIT_MS }, () => {
  let server;
  before(async () => {
    server = await serveSite(siteDir);
  });
  after(async () => {
    await server?.close();
  });

  for (const path of INPUT_PATHS) {
    it(`says which module did not load, and loads it on "Run again", input through ${path}`,
       async () => {
         const file = moduleFile('collay', path);
         server.refused.add(`/${file}`);
         const { page } = await openPage(server.origin, path);
         try {
           assert.equal(await shownMessage(page),
                        `collay cannot run: its module ${file} did not load (404 Not Found).`);
           // Said again in the language the menu picks, the code as it is.
           const catalogOf = (tag) => JSON.parse(readFileSync(new URL(`../../web/l10n/${tag}.json`, import.meta.url), 'utf8'));
           const t = translator('ar', catalogOf('ar'), catalogOf('en'));
           const isolated = (code) => `\u2068${code}\u2069`;
           const inArabic = t('run.notLoaded', { program: isolated('collay'), module: isolated(file), error: '404 Not Found' });
           await page.select('.language-menu', 'ar');
           assert.equal((await pollUntil(() => message(page), (seen) => seen.text === inArabic)).text, inArabic);
           await expectScreen(page, 'rowlay', screenOf(block('rowlay', 1)));
           server.refused.clear();
           await page.click('#collay .restart');
           await expectScreen(page, 'collay', screenOf(block('collay', 1)));
           assert.equal((await message(page)).shown, false);
         } finally {
           server.refused.clear();
           await page.close();
         }
       });
  }

  const codeNotLoaded = "The page's own code did not load from its server, so the programs cannot run.";
  // The page's script, the parts it shares with the early compile and with
  // the guide for teachers, and the widget.
  const shared = readdirSync(siteDir).filter((name) => /^shared-.*\.js$/.test(name)).map((name) => `/${name}`);
  assert.ok(shared.length >= 1, `the site's shared scripts: ${shared}`);
  for (const missing of ['/main.js', ...shared, '/xterm/xterm.js']) {
    it(`says that its own code did not load when ${missing} does not come`, async () => {
      server.refused.add(missing);
      const { page } = await openPage(server.origin, 'asyncify');
      try {
        assert.equal(await shownMessage(page), codeNotLoaded);
      } finally {
        server.refused.clear();
        await page.close();
      }
    });
  }
});
