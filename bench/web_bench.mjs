// The page's speed in headless Chromium beside the desktop's, in one run:
// from the click to the last arrow drawn for a Plot, from the press to the
// readouts for a probe, and how long the page's own thread was ever kept
// from answering while the longest Plot ran (it should stay near a frame).
//
// Usage: node bench/web_bench.mjs <site folder> [desktop quelvane_bench]
// (scripts/bench.sh --web builds both and runs this.)

import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';
import process from 'node:process';

import { startSession } from '../web/tests/support.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const desktopBench = process.argv[3];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// In the page: starts a command through `start` and resolves, once the page
// is idle again, to the milliseconds it took and the longest gap between two
// turns of the page's own thread meanwhile.
async function timeCommand(page, start) {
  return page.evaluate(async (startSource) => {
    const begin = (0, eval)(startSource);
    let longestGap = 0;
    let last = performance.now();
    const tick = setInterval(() => {
      const now = performance.now();
      longestGap = Math.max(longestGap, now - last);
      last = now;
    }, 4);
    const t0 = performance.now();
    begin();
    if (document.body.dataset.state === 'idle') return { elapsed: 0, longestGap: 0 }; // started nothing
    // The moment the page turns idle, not the next timer's turn after it.
    let elapsed = 0;
    await new Promise((done) => {
      const observer = new MutationObserver(() => {
        if (document.body.dataset.state !== 'idle') return;
        elapsed = performance.now() - t0;
        observer.disconnect();
        done();
      });
      observer.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
    });
    clearInterval(tick);
    return { elapsed, longestGap };
  }, start.toString());
}

const plotOf = (length) => `() => { document.getElementById('Edit1').value = '${length}'; document.getElementById('Button1').click(); }`;
const probeAt = (X, Y) => `() => {
  const shape = document.getElementById('Shape1');
  const r = shape.getBoundingClientRect();
  shape.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, cancelable: true, button: 0, buttons: 1,
    clientX: r.left + ${X} + 0.5, clientY: r.top + ${Y} + 0.5, pointerType: 'mouse', isPrimary: true }));
}`;

async function measure(page, what, start, repeats) {
  const runs = [];
  for (let i = 0; i < repeats; ++i) runs.push(await timeCommand(page, start));
  return { what, ms: median(runs.map((r) => r.elapsed)), gap: Math.max(...runs.map((r) => r.longestGap)) };
}

function desktopTimes() {
  if (!desktopBench) return {};
  const csv = execFileSync(desktopBench, ['--benchmark_filter=Program', '--benchmark_format=csv'], {
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
  });
  const times = {};
  for (const line of csv.split('\n')) {
    const cells = line.split(',');
    const name = cells[0]?.replaceAll('"', '');
    if (!name?.startsWith('Program')) continue;
    const [kind, arg] = name.split('/');
    const realTime = Number(cells[2]);
    const unit = cells[4];
    const ms = unit === 'us' ? realTime / 1000 : unit === 'ns' ? realTime / 1e6 : realTime;
    times[`${kind}/${arg}`] = ms;
  }
  return times;
}

const { url, browser, close } = await startSession(site);
const rows = [];
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'idle', null, { timeout: 120000 });
  rows.push({ ...(await measure(page, 'Plot, 4 m (the default)', plotOf('4'), 9)), desktop: 'ProgramPlot/4', goal: 20 });
  rows.push({ ...(await measure(page, 'probe, 4 m', probeAt(200, 180), 21)), desktop: 'ProgramProbe/4', goal: 2 });
  rows.push({ ...(await measure(page, 'Plot, 120 m', plotOf('120'), 5)), desktop: 'ProgramPlot/120', goal: 500 });
  rows.push({ ...(await measure(page, 'Plot, 6000 m', plotOf('6000'), 1)), desktop: 'ProgramPlot/6000', goal: 10000 });
  rows.push({ ...(await measure(page, 'probe, 6000 m', probeAt(200, 180), 3)), desktop: 'ProgramProbe/6000', goal: null });
} finally {
  await close();
}

const desktop = desktopTimes();
const cores = (await import('node:os')).availableParallelism?.() ?? '?';
console.log(`Chromium headless, ${cores} cores; median of repeated runs (one run for the 6000 m Plot)`);
console.log(`${'command'.padEnd(26)}${'page ms'.padStart(10)}${'goal ms'.padStart(10)}${'desktop ms'.padStart(12)}${'longest stall ms'.padStart(18)}`);
for (const r of rows) {
  const d = desktop[r.desktop];
  console.log(`${r.what.padEnd(26)}${r.ms.toFixed(1).padStart(10)}${(r.goal ?? '-').toString().padStart(10)}` +
    `${(d === undefined ? '-' : d.toFixed(d < 1 ? 3 : 1)).padStart(12)}${r.gap.toFixed(0).padStart(18)}`);
}
