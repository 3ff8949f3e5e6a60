// What the page's browser suites share: the page under test (the built
// site, served for the suite, or with LAYOUTS_PAGE_FILE the one file from
// disk), the browser that opens it, and where screenshots go.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   [LAYOUTS_PAGE_FILE=<rowcol-layouts.html>] [LAYOUTS_SCREENSHOTS=<folder>]
import { cpSync, mkdirSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launch } from './browsers.mjs';
import { serveSite } from './site-server.mjs';

export const browserName = process.env.LAYOUTS_BROWSER ?? 'chromium';
export const siteDir = resolve(process.env.LAYOUTS_SITE ?? 'build/web/site');
export const pageFile = process.env.LAYOUTS_PAGE_FILE ? resolve(process.env.LAYOUTS_PAGE_FILE) : null;
export const screenshots = resolve(process.env.LAYOUTS_SCREENSHOTS ?? 'build/web/screenshots');
// Where the page comes from, in suite names and screenshots' names.
export const served = pageFile === null ? 'site' : 'one-file';
export const PROGRAMS = ['rowlay', 'collay'];

// Called in a describe(): the site's server (unless the one file is under
// test) and the browser start before its cases and end after them.
// `suite.browser` is browsers.mjs's; `suite.address(rest)` the page's
// address with a query or a fragment after it; `suite.replaced` the
// served site's paths answered otherwise (site-server.mjs).
export function pageSuite() {
  const suite = {
    browser: undefined,
    server: undefined,
    replaced: new Map(),
    address: (rest = '') => (pageFile === null
      ? `${suite.server.origin}/index.html${rest}`
      : `${pathToFileURL(pageFile).href}${rest}`),
  };
  before(async () => {
    mkdirSync(screenshots, { recursive: true });
    if (pageFile === null) suite.server = await serveSite(siteDir, { replaced: suite.replaced });
    suite.browser = await launch(browserName);
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  return suite;
}

// A copy of the site with the two programs' modules exchanged, served: the
// page knows no layout by a program's name, and must read each from the
// output. `close()` ends the server and removes the copy.
export async function serveExchangedSite() {
  const folder = mkdtempSync(join(tmpdir(), 'layouts-exchanged-'));
  cpSync(siteDir, folder, { recursive: true });
  for (const suffix of ['.wasm', '.async.wasm']) {
    renameSync(join(folder, `rowlay${suffix}`), join(folder, `swap${suffix}`));
    renameSync(join(folder, `collay${suffix}`), join(folder, `rowlay${suffix}`));
    renameSync(join(folder, `swap${suffix}`), join(folder, `collay${suffix}`));
  }
  const server = await serveSite(folder);
  return {
    origin: server.origin,
    async close() {
      await server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
