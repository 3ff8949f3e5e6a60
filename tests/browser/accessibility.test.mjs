// The page for every reader, in one browser: no WCAG 2.1 A or AA violation
// that axe-core finds, in the light and the dark colour scheme, with the
// strip's bytes at rest and lit, and with the questions of "Check
// yourself" shown; nothing moves for a reader who asks for
// less motion; each terminal's text is there for a screen reader.
//   LAYOUTS_BROWSER=chromium|firefox LAYOUTS_SITE=<built site>
//   LAYOUTS_SCREENSHOTS=<folder> LAYOUTS_EXPECTED=<print_expected_block>
//   node --test accessibility.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launch } from './browsers.mjs';
import { expectedBlock as block, screenOf } from './expected-listings.mjs';
import { SUITE_LIMIT_MS, WAIT_LIMIT_MS, expectScreen, newPage, type } from './page-driver.mjs';
import { serveSite } from './site-server.mjs';

const browserName = process.env.LAYOUTS_BROWSER ?? 'chromium';
const siteDir = resolve(process.env.LAYOUTS_SITE ?? 'build/web/site');
const screenshots = resolve(process.env.LAYOUTS_SCREENSHOTS ?? 'build/web/screenshots');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG_21_A_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

let server;
// Chromium emulates a reader's preferences page by page; Firefox takes
// them at launch, one browser for each set.
const browsers = new Map();
async function browserFor(preferences) {
  const key = browserName === 'chromium' ? '' : JSON.stringify(preferences);
  if (!browsers.has(key)) {
    browsers.set(key, await launch(browserName, browserName === 'chromium' ? {} : preferences));
  }
  return browsers.get(key).browser;
}

// The page with both programs at block 2, just printed, for a reader with
// these preferences: { dark, lessMotion }; at `fragment`, where each
// question there is waited for, and skipped.
async function openAtBlockTwo(preferences, fragment = '') {
  const page = await newPage(await browserFor(preferences));
  if (browserName === 'chromium') {
    await page.emulateMediaFeatures([
      { name: 'prefers-color-scheme', value: preferences.dark ? 'dark' : 'light' },
      { name: 'prefers-reduced-motion', value: preferences.lessMotion ? 'reduce' : 'no-preference' },
    ]);
  }
  await page.goto(`${server.origin}/index.html${fragment}`);
  for (const program of ['rowlay', 'collay']) {
    await expectScreen(page, program, screenOf(block(program, 1)));
    if (fragment) {
      await page.waitForSelector(`#${program} .quiz-question:not(.idle)`, { timeout: WAIT_LIMIT_MS });
      // Scrolled to, as a reader would, clear of the strip at the foot.
      await page.$eval(`#${program} .quiz-question .skip`, (skip) => skip.scrollIntoView({ block: 'center' }));
      await page.click(`#${program} .quiz-question .skip`);
    } else {
      await type(page, program, ['Enter']);
    }
    await expectScreen(page, program, screenOf(block(program, 1), '\n', block(program, 2)));
  }
  return page;
}

// axe-core's findings: each rule broken, with the elements that break it.
async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async (tags) => {
    const results = await globalThis.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return results.violations.map((violation) => ({
      rule: violation.id,
      elements: violation.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
  }, WCAG_21_A_AA);
}

// Holds every animation of the strip where its byte is most lit, or lets
// them all finish.
async function holdLit(page) {
  const held = await page.evaluate(() => document.getAnimations().map((animation) => {
    animation.pause();
    animation.currentTime = 0;
    return animation.effect.target.className;
  }));
  assert.ok(held.length >= 24, `the bytes light up: ${held.length} animations`);
}

async function letRest(page) {
  await page.evaluate(() => document.getAnimations().forEach((animation) => animation.finish()));
}

describe(`the page for every reader, in ${browserName}`, { timeout: SUITE_LIMIT_MS }, () => {
  before(async () => {
    server = await serveSite(siteDir);
  });
  after(async () => {
    for (const { close } of browsers.values()) await close();
    await server?.close();
  });

  for (const scheme of ['light', 'dark']) {
    it(`breaks no WCAG 2.1 A or AA rule in the ${scheme} scheme, lit and at rest`, async () => {
      const page = await openAtBlockTwo({ dark: scheme === 'dark' });
      try {
        assert.equal(await page.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches),
                     scheme === 'dark');
        await holdLit(page);
        await page.screenshot({ path: join(screenshots, `${browserName}-${scheme}-lit.png`) });
        assert.deepEqual(await violations(page), [], 'lit');
        await letRest(page);
        assert.deepEqual(await violations(page), [], 'at rest');
      } finally {
        await page.close();
      }
    });
  }

  for (const scheme of ['light', 'dark']) {
    it(`breaks no WCAG 2.1 A or AA rule in the ${scheme} scheme with "Check yourself" judging and asking`, async () => {
      const page = await openAtBlockTwo({ dark: scheme === 'dark' }, '#quiz&seed=108');
      try {
        await page.waitForFunction(() => [...document.querySelectorAll('form.quiz')].every((form) =>
          form.querySelector('[role=status]').textContent !== '' &&
          !form.querySelector('.quiz-question').classList.contains('idle')), { timeout: WAIT_LIMIT_MS });
        await letRest(page);
        await page.screenshot({ path: join(screenshots, `${browserName}-${scheme}-quiz.png`), fullPage: true });
        assert.deepEqual(await violations(page), []);
      } finally {
        await page.close();
      }
    });
  }

  // The page and both terminals in the reader's scheme, from the start:
  // Chromium emulates it page by page, Firefox is launched dark.
  it('draws the page and both terminals in the dark scheme for a reader who asks for it', async () => {
    const colours = async (dark) => {
      const page = await openAtBlockTwo({ dark });
      try {
        const drawn = await page.evaluate(() => ({
          page: getComputedStyle(document.body).backgroundColor,
          terminals: ['rowlay', 'collay'].map((name) => getComputedStyle(
            document.querySelector(`#${name} .xterm-scrollable-element`)).backgroundColor),
        }));
        if (dark) await page.screenshot({ path: join(screenshots, `${browserName}-dark.png`) });
        return drawn;
      } finally {
        await page.close();
      }
    };
    const light = await colours(false);
    const dark = await colours(true);
    assert.deepEqual(light.terminals, ['rgb(255, 255, 255)', 'rgb(255, 255, 255)']);
    assert.deepEqual(dark.terminals, ['rgb(13, 17, 23)', 'rgb(13, 17, 23)']);
    assert.notEqual(dark.page, light.page);
  });

  // A scheme changed while the bytes fade: the fading wash is the new one.
  it('keeps lit bytes readable when the scheme turns dark as they fade', async (context) => {
    if (browserName !== 'chromium') {
      context.skip(`${browserName} here takes the scheme at launch only`);
      return;
    }
    const page = await openAtBlockTwo({ dark: false });
    try {
      await holdLit(page);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      assert.deepEqual(await violations(page), []);
    } finally {
      await page.close();
    }
  });

  it('moves nothing for a reader who asks for less motion', async () => {
    const page = await openAtBlockTwo({ lessMotion: true });
    try {
      assert.equal(await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches),
                   true);
      const running = await page.evaluate(() => document.getAnimations()
        .filter((animation) => animation.playState === 'running').length);
      assert.equal(running, 0);
    } finally {
      await page.close();
    }
  });

  it('gives a screen reader each terminal\'s text', async () => {
    const page = await openAtBlockTwo({});
    try {
      for (const [program, line] of [['rowlay', 'a2[1][0]: 12'], ['collay', 'a2(0, 1): 12']]) {
        await page.waitForFunction(
          (name, text) => document.querySelector(`#${name} [role="log"]`)
            ?.textContent.includes(text),
          { timeout: WAIT_LIMIT_MS }, program, line);
      }
    } finally {
      await page.close();
    }
  });
});
