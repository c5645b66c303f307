// The page's speed in headless Chromium beside the desktop's, in one run:
// from the click to the last arrow drawn for a Plot, from the press to the
// readouts for a probe, and how long the page's own thread was ever kept
// from answering while the longest Plot ran (it should stay near a frame).
// Each line with its goal, met or not.
//
// Usage: node bench/web_bench.mjs <site folder> <desktop quelvane_bench>
// <what the machine is doing, for the heading> [--save FILE | --against FILE]
// (scripts/bench.sh --web builds both and runs this on a quiet machine with
// --save, then beside a busy core with --against the quiet run's file: the
// default Plot must then take at most 1.5 times its quiet time).

import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import process from 'node:process';

import { startSession } from '../web/tests/support.mjs';
import { runBenchmarks } from './benchmark_json.mjs';

const site = resolve(process.argv[2] ?? 'build-web/site');
const desktopBench = process.argv[3];
const condition = process.argv[4] ?? 'quiet';
const [mode, file] = process.argv.slice(5);
const quiet = mode === '--against' ? JSON.parse(readFileSync(file, 'utf8')) : null;
// Chromium confined to one core (scripts/bench.sh passes a wrapper as
// CHROMIUM): a Chromebook's case, with its own goal for the long Plot.
const oneCore = condition.includes('one core only');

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

// Until the page has settled: idle, with the charts of the command before
// drawn. Each command is timed from there, as a user's next click comes:
// timed one after another, each would share the cores with the lesson
// worker's charts for the one before (up to a few hundred milliseconds of
// work on long wires).
async function settle(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'idle' &&
    document.getElementById('Charts').getAttribute('aria-busy') !== 'true', null, { timeout: 120000 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 20))));
}

async function measure(page, what, start, repeats) {
  const runs = [];
  for (let i = 0; i < repeats; ++i) {
    await settle(page);
    runs.push(await timeCommand(page, start));
  }
  return { what, ms: median(runs.map((r) => r.elapsed)), gap: Math.max(...runs.map((r) => r.longestGap)) };
}

// From a press to both charts drawn for its point: the page is idle again
// first (the readouts), the charts come after from their own worker.
async function measureCharts(page, start, repeats) {
  const runs = [];
  for (let i = 0; i < repeats; ++i) {
    await settle(page);
    runs.push(await page.evaluate(async (startSource) => {
      const charts = document.getElementById('Charts');
      const t0 = performance.now();
      (0, eval)(startSource)();
      await new Promise((done) => {
        const observer = new MutationObserver(() => {
          if (document.body.dataset.state !== 'idle' || charts.getAttribute('aria-busy') !== 'false') return;
          observer.disconnect();
          done();
        });
        observer.observe(document.body, { attributes: true, subtree: true, attributeFilter: ['data-state', 'aria-busy'] });
      });
      return performance.now() - t0;
    }, start.toString()));
  }
  return { what: 'charts after a probe, 6000 m', ms: median(runs), gap: 0 };
}

// From ticking ShowLines to the lines drawn over the area (the last Plot's
// wire), and the box unticked again.
async function measureLines(page, repeats) {
  const runs = [];
  for (let i = 0; i < repeats; ++i) {
    runs.push(await page.evaluate(async () => {
      const box = document.getElementById('ShowLines');
      const t0 = performance.now();
      box.click();
      await new Promise((done) => requestAnimationFrame(() => done()));
      const elapsed = performance.now() - t0;
      box.click();
      return elapsed;
    }));
  }
  return { what: 'lines shown, 6000 m', ms: median(runs), gap: 0 };
}

function desktopTimes() {
  if (!desktopBench) return new Map();
  return runBenchmarks(desktopBench, ['--benchmark_filter=Program|Lesson']);
}

const { url, browser, close } = await startSession(site);
const rows = [];
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'idle', null, { timeout: 120000 });
  // Every worker's code warmed up first (WebAssembly starts in V8's quick
  // compiler and only hot functions are optimised), so that the medians are
  // the page's steady state rather than how soon V8 optimises.
  for (const [start, repeats] of [[plotOf('6000'), 2], [probeAt(200, 180), 3], [plotOf('4'), 5], [probeAt(200, 180), 3]])
    await measure(page, 'warming up', start, repeats);
  rows.push({ ...(await measure(page, 'Plot, 4 m (the default)', plotOf('4'), 9)), desktop: 'ProgramPlot/4', limit: 3 });
  rows.push({ ...(await measure(page, 'probe, 4 m', probeAt(200, 180), 21)), desktop: 'ProgramProbe/4' });
  rows.push({ ...(await measure(page, 'Plot, 120 m', plotOf('120'), 5)), desktop: 'ProgramPlot/120' });
  rows.push({ ...(await measure(page, 'Plot, 6000 m', plotOf('6000'), 3)), desktop: 'ProgramPlot/6000', limit: oneCore ? 800 : 250 });
  rows.push({ ...(await measure(page, 'probe, 6000 m', probeAt(200, 180), 21)), desktop: 'ProgramProbe/6000', limit: 5 });
  const longPlot = rows.at(-2).ms;
  rows.push({ ...(await measureCharts(page, probeAt(200, 180), 3)), desktop: 'LessonCharts/6000', limit: 500 });
  rows.push({ ...(await measureLines(page, 5)), desktop: 'LessonLines/6000', limit: 50 });
  // Inputs nobody types but somebody will: within twice the 6000 m Plot.
  for (const length of ['1e20', '3e38'])
    rows.push({ ...(await measure(page, `Plot, ${length} m`, plotOf(length), 1)), limit: Math.round(2 * longPlot) });
} finally {
  await close();
}

const desktop = desktopTimes();
for (const r of rows) r.desktopMs = desktop.get(r.desktop)?.ms;
if (mode === '--save') writeFileSync(file, JSON.stringify(rows));

// The goals of a line, each "met" or "NOT met": the page's time at most
// `limit` ms; beside a busy core, every line (page and desktop) at most 1.5
// times its quiet time.
const BUSY_PER_QUIET = 1.5;
function goals(r) {
  const verdict = (ok) => (ok ? 'met' : 'NOT met');
  const out = [];
  if (r.limit !== undefined) out.push(`<= ${r.limit} ms ${verdict(r.ms <= r.limit)}`);
  const calm = quiet?.find((q) => q.what === r.what);
  if (calm) {
    out.push(`page ${(r.ms / calm.ms).toFixed(2)}x quiet ${verdict(r.ms <= BUSY_PER_QUIET * calm.ms)}`);
    if (r.desktopMs !== undefined && calm.desktopMs !== undefined)
      out.push(`desktop ${(r.desktopMs / calm.desktopMs).toFixed(2)}x quiet ${verdict(r.desktopMs <= BUSY_PER_QUIET * calm.desktopMs)}`);
  }
  return out.join('; ');
}

const cores = (await import('node:os')).availableParallelism?.() ?? '?';
console.log(`Chromium headless, ${cores} cores, ${condition}; median of repeated runs`);
console.log(`${'command'.padEnd(26)}${'page ms'.padStart(10)}${'desktop ms'.padStart(12)}` +
  `${'page/desktop'.padStart(14)}${'longest stall ms'.padStart(18)}  goals`);
for (const r of rows) {
  const d = r.desktopMs;
  console.log(`${r.what.padEnd(26)}${r.ms.toFixed(1).padStart(10)}` +
    `${(d === undefined ? '-' : d.toFixed(d < 1 ? 3 : 1)).padStart(12)}` +
    `${(d === undefined ? '-' : `${(r.ms / d).toFixed(1)}x`).padStart(14)}${r.gap.toFixed(0).padStart(18)}  ${goals(r)}`);
}
