// Pictures of the page in Debian's Chromium, for the README:
//   page.png           the page served, after a probe, its readout's note shown
//   page-offline.png   quelvane.html opened from a file, a few readings in the table
// Usage: node web/screenshot.mjs <site folder> [output folder]
// (scripts/web_screenshot.sh builds the site and the test modules first.)

import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';

import { pressPixel, startSession } from './tests/support.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const out = resolve(process.argv[3] ?? 'docs');
mkdirSync(out, { recursive: true });

const idle = (page) => page.waitForFunction(() => document.body.dataset.state === 'idle', null, { timeout: 120000 });

const { url, browser, close } = await startSession(site);
try {
  const page = await browser.newPage({ viewport: { width: 1000, height: 470 } });
  await page.goto(`${url}?length=100.5&density=2`);
  await idle(page);
  await pressPixel(page, 200, 199);
  // The note of Ey, drawn as the browser's tooltip would show it.
  await page.evaluate(() => {
    const label = document.getElementById('Label6');
    const tip = document.createElement('div');
    tip.textContent = label.title;
    tip.style.cssText = 'position:absolute;z-index:20;font:12px "Liberation Sans";background:#ffffe1;border:1px solid #777;padding:2px 5px;white-space:nowrap';
    const r = label.getBoundingClientRect();
    tip.style.left = `${r.left + 10}px`;
    tip.style.top = `${r.bottom + 4}px`;
    document.body.append(tip);
  });
  await page.screenshot({ path: join(out, 'page.png') });

  const offline = await browser.newPage({ viewport: { width: 1300, height: 480 } });
  await offline.goto(pathToFileURL(join(site, 'quelvane.html')).href);
  await idle(offline);
  for (const [X, Y] of [[240, 180], [300, 100], [200, 120], [200, 40]]) await pressPixel(offline, X, Y);
  await offline.screenshot({ path: join(out, 'page-offline.png') });
} finally {
  await close();
}
