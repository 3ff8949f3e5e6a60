// Debian's chromium and firefox-esr, headless, through puppeteer-core
// (Firefox through WebDriver BiDi). Nothing here downloads a browser.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// Chromium as root needs --no-sandbox; the rest keep it off the network,
// which is closed here.
const CHROMIUM_ARGUMENTS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
];

// Preferences a reader may have set, for Firefox, where puppeteer cannot
// emulate them page by page: { dark, lessMotion }.
function firefoxPreferences({ dark = false, lessMotion = false }) {
  return {
    ...(dark ? { 'layout.css.prefers-color-scheme.content-override': 0 } : {}),
    ...(lessMotion ? { 'ui.prefersReducedMotion': 1 } : {}),
  };
}

export async function launch(name, preferences = {}) {
  const profile = mkdtempSync(join(tmpdir(), `layouts-${name}-`));
  const options = name === 'chromium'
    ? { browser: 'chrome', executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGUMENTS }
    : {
        browser: 'firefox',
        executablePath: '/usr/bin/firefox-esr',
        extraPrefsFirefox: {
          'network.captive-portal-service.enabled': false,
          ...firefoxPreferences(preferences),
        },
      };
  const browser = await puppeteer.launch({
    ...options,
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1280, height: 900 },
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
