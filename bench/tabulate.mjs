// Prints the desktop's benchmarks (bench/quelvane_bench) as scripts/bench.sh
// shows them: each fast path beside its straightforward baseline, with the
// ratio; the desktop's whole 6000 m Plot against the straightforward port's
// grid, with its goal; the Plot's arrows on one thread and on every core by
// the samples they take; the inner loop per sample.
// Usage: node bench/tabulate.mjs <quelvane_bench> [--quick] (--quick skips
// the three-minute baseline of the 6000 m grid).

import process from 'node:process';

import { runBenchmarks } from './benchmark_json.mjs';

const [program, option] = process.argv.slice(2);
const filter = option === '--quick' ? '-GridBaseline/6000' : '.';
const results = runBenchmarks(program, [`--benchmark_filter=${filter}`]);

const column = (text, width) => String(text).padStart(width);
console.log(`${'what'.padEnd(12)}${column('length', 8)}${column('fast (ms)', 14)}${column('baseline (ms)', 15)}${column('ratio', 10)}`);
for (const [name, { ms }] of results) {
  const [kind, length] = name.split('/');
  if (!kind.endsWith('Fast')) continue;
  const what = kind.slice(0, -'Fast'.length);
  const baseline = results.get(`${what}Baseline/${length}`);
  console.log(
    `${what.padEnd(12)}${column(length, 8)}${column(ms.toFixed(4), 14)}` +
      `${column(baseline ? baseline.ms.toFixed(4) : '-', 15)}${column(baseline ? `${(baseline.ms / ms).toFixed(0)}x` : '-', 10)}`,
  );
}

// The whole Plot as the window runs it (reading, axes, wire, every arrow)
// against the port's arrows alone, one point after another on one core.
const PLOT_PER_PORT = 2000;
const plot = results.get('ProgramPlot/6000');
const port = results.get('GridBaseline/6000');
if (plot && port) {
  const ratio = port.ms / plot.ms;
  console.log(`\nPlot, 6000 m, end to end: ${plot.ms.toFixed(1)} ms; the straightforward port's grid ${port.ms.toFixed(0)} ms: ` +
    `${ratio.toFixed(0)}x (goal at least ${PLOT_PER_PORT}x: ${ratio >= PLOT_PER_PORT ? 'met' : 'NOT met'})`);
}

console.log(`\n${'grid points'.padEnd(26)}${column('samples', 10)}${column('one thread (ms)', 17)}${column('shared (ms)', 13)}`);
for (const [name, { ms, counters }] of results) {
  const [kind, length, points, shared] = name.split('/');
  if (kind !== 'GridSharing' || shared !== '0') continue;
  const both = results.get(`${kind}/${length}/${points}/1`);
  console.log(
    `${`${points} of ${length} m`.padEnd(26)}${column(counters.samples, 10)}${column(ms.toFixed(3), 17)}` +
      `${column(both ? both.ms.toFixed(3) : '-', 13)}`,
  );
}

// Every extreme input within twice the 6000 m Plot.
const extremes = [...results].filter(([name]) => name.startsWith('ProgramPlotExtreme/'));
if (plot && extremes.length > 0) {
  const slowest = extremes.reduce((a, b) => (b[1].ms > a[1].ms ? b : a));
  const ratio = slowest[1].ms / plot.ms;
  console.log(`
extreme inputs (${extremes.length}): the slowest, ${slowest[1].counters.label ?? slowest[0]}, ${slowest[1].ms.toFixed(1)} ms, ` +
    `${ratio.toFixed(2)}x the 6000 m Plot (goal at most 2x: ${ratio <= 2 ? 'met' : 'NOT met'})`);
}

const inner = results.get('InnerLoop');
if (inner) console.log(`\ninner loop, both components of one sample: ${((inner.ms * 1e6) / 500001).toFixed(2)} ns`);
