import { launch } from './browsers.mjs';
for (const name of ['chromium', 'firefox']) {
  for (const input of ['jspi', 'asyncify']) {
    const { browser, close } = await launch(name);
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (m) => errors.push(m.text()));
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(`file:///tmp/one.html?input=${input}`);
    await new Promise((r) => setTimeout(r, 3000));
    const out = await page.evaluate(() => [globalThis.layoutsPage?.screenText('rowlay').split('\n').slice(0, 2).join('|'), globalThis.layoutsPage?.screenText('collay').split('\n').slice(0, 2).join('|'), document.getElementById('message').textContent, document.documentElement.dataset.input]);
    console.log(name, input, JSON.stringify(out), errors.slice(0, 3));
    await page.screenshot({ path: `/tmp/one-${name}-${input}.png` });
    await close();
  }
}
