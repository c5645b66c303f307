// Google Benchmark's results as the scripts that tabulate them read them:
// from its JSON output, one parser for all (scripts/bench.sh through
// bench/tabulate.mjs, and bench/web_bench.mjs).

import { execFileSync } from 'node:child_process';

const MILLISECONDS_PER = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };

// What Google Benchmark adds to a name after its arguments: how it runs
// (real time, a set count of iterations or repetitions...).
const RUN_OPTIONS = /\/(real_time|manual_time|process_time|iterations:\d+|repeats:\d+|min_time:[\d.]+s?|threads:\d+)/g;

// The benchmarks of one JSON report by name and arguments (without how they
// ran): { ms, counters }, ms the real time per iteration where the benchmark
// measures real time, else the processor time. Of repeated runs only the
// median is kept.
export function parseBenchmarks(json) {
  const results = new Map();
  for (const b of JSON.parse(json).benchmarks) {
    if (b.run_type === 'aggregate' && b.aggregate_name !== 'median') continue;
    const name = b.run_name.replace(RUN_OPTIONS, '');
    const realTime = b.run_name.includes('/real_time');
    const ms = (realTime ? b.real_time : b.cpu_time) * MILLISECONDS_PER[b.time_unit];
    results.set(name, { ms, counters: b });
  }
  return results;
}

// Runs a Google Benchmark program with `args` and reads its report.
export function runBenchmarks(program, args = []) {
  const json = execFileSync(program, [...args, '--benchmark_format=json'], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 64 << 20,
  });
  return parseBenchmarks(json);
}
