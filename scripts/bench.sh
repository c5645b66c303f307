#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each fast path beside its
# straightforward baseline with the ratio. Pass --quick to skip the
# three-minute baseline of the 6000 m grid.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
quelvane_install_packages
quelvane_build build-release -DQUELVANE_BUILD_UI=OFF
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
