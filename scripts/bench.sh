#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each fast path beside its
# straightforward baseline with the ratio. Pass --quick to skip the
# three-minute baseline of the 6000 m grid.
#
# --extended instead prints the time per sample of the field evaluation in
# each extended arithmetic: the x87 unit, the software type natively, and the
# software type in WebAssembly under Node.
#
# --web times the browser page in headless Chromium (Plot and probe, from the
# click to the last arrow or readout) beside the desktop's same commands.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
quelvane_install_packages
quelvane_build build-release -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF

if [ "${1:-}" = "--extended" ]; then
  quelvane_build build-release-soft -DQUELVANE_SOFT_EXTENDED=ON -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF
  quelvane_build_wasm build-release-wasm -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF
  program=bench/quelvane_extended_speed
  {
    echo "native $(./build-release/$program)"
    echo "native $(./build-release-soft/$program)"
    echo "Node $(node --no-experimental-fetch ./build-release-wasm/$program.js)"
  } | awk '
    { where[NR] = $1; kind[NR] = $2; ns[NR] = $3 }
    END {
      printf "%-10s %-8s %14s %10s\n", "extended", "runs", "ns per sample", "vs x87"
      for (i = 1; i <= NR; i++)
        printf "%-10s %-8s %14.2f %9.1fx\n", kind[i], where[i], ns[i], ns[i] / ns[1]
    }'
  exit 0
fi

if [ "${1:-}" = "--web" ]; then
  quelvane_install_web_test_modules
  quelvane_build_site
  node bench/web_bench.mjs build-web/site build-release/bench/quelvane_bench
  exit 0
fi

filter='.'
[ "${1:-}" = "--quick" ] && filter='-GridBaseline/6000'
./build-release/bench/quelvane_bench --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
  awk -F, '
    /^name|^"name/ { next }
    {
      gsub(/"/, "", $1)
      split($1, part, "/")
      kind = part[1]; arg = part[2]
      t = $3; unit = $5
      scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "ms") ? 1 : 1000
      ms[kind "/" arg] = t * scale
      order[++n] = kind "/" arg
    }
    END {
      printf "%-12s %8s %14s %14s %10s\n", "what", "length", "fast (ms)", "baseline (ms)", "ratio"
      for (i = 1; i <= n; i++) {
        split(order[i], p, "/")
        if (p[1] !~ /Fast$/) continue
        base = p[1]; sub(/Fast$/, "Baseline", base)
        b = ms[base "/" p[2]]
        printf "%-12s %8s %14.4f %14s %10s\n", substr(p[1], 1, length(p[1]) - 4), p[2], ms[order[i]],
               (b == "" ? "-" : sprintf("%.4f", b)), (b == "" ? "-" : sprintf("%.0fx", b / ms[order[i]]))
      }
      printf "inner loop, both components of one sample: %.2f ns\n", ms["InnerLoop/"] * 1e6 / 500001
    }'
