#!/usr/bin/env bash
# Builds the benchmarks in Release and prints, each line with its goal where
# it has one:
# - kernels: the time per sample per core of each kernel of the field
#   evaluation (every step extended, the double kernel one sample at a time,
#   each vector kernel over one point and over several): natively with the
#   x87 unit and with the software extended type, and in WebAssembly under
#   Node, with SIMD128 and without;
# - desktop: each fast path beside its straightforward baseline with the
#   ratio, the whole 6000 m Plot against the straightforward port's grid, and
#   the Plot's arrows on one thread and on every core;
# - web: the browser page in headless Chromium (Plot and probe, from the
#   click to the last arrow or readout) beside the desktop's same commands,
#   on a quiet machine and again beside a busy core: another program spinning
#   in a session of its own, as a browser or a virus scanner on a student's
#   laptop does (niced; the kernel shares cores between sessions first).
# Usage: scripts/bench.sh [--quick] [--kernels | --desktop | --web]: every
# part, or the one named; --quick skips the three-minute baseline of the
# 6000 m grid.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh

quick=""
part=all
for option in "$@"; do
  case "$option" in
    --quick) quick=--quick ;;
    --kernels | --desktop | --web) part=${option#--} ;;
    *) echo "bench.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
wanted() { [ "$part" = all ] || [ "$part" = "$1" ]; }

quelvane_install_packages
quelvane_build build-release -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF

# busy_core COMMAND...: runs the command beside a spinner in a session of its
# own, and ends the spinner however the command ends.
busy_core() {
  setsid nice -n 10 sh -c 'while :; do :; done' &
  local spinner=$!
  trap 'kill -- -'"$spinner"' 2>/dev/null || true' EXIT
  sleep 1
  local status=0
  "$@" || status=$?
  kill -- -"$spinner" 2>/dev/null || true
  trap - EXIT
  return "$status"
}

if wanted kernels; then
  quelvane_build build-release-soft -DQUELVANE_SOFT_EXTENDED=ON -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF
  quelvane_build_wasm build-release-wasm -DQUELVANE_BUILD_UI=OFF -DBUILD_TESTING=OFF
  program=bench/quelvane_kernel_speed
  {
    ./build-release/$program | sed 's/^/native /'
    ./build-release-soft/$program | sed 's/^/native-soft /'
    node --no-experimental-fetch ./build-release-wasm/$program.js | sed 's/^/Node /'
    node --no-experimental-fetch ./build-release-wasm/${program}_without_simd.js | sed 's/^/Node-without-SIMD /'
  } | awk '
    { printf "%-18s %-24s %8.2f\n", $1, $2, $3 }
    BEGIN { printf "%-18s %-24s %8s\n", "build", "kernel", "ns/sample" }'
  echo
fi

if wanted desktop; then
  node bench/tabulate.mjs build-release/bench/quelvane_bench $quick
  echo
fi

if wanted web; then
  quelvane_install_web_test_modules
  quelvane_build_site
  quiet_times=$(mktemp)
  node bench/web_bench.mjs build-web/site build-release/bench/quelvane_bench quiet --save "$quiet_times"
  echo
  busy_core node bench/web_bench.mjs build-web/site build-release/bench/quelvane_bench "one core busy" \
    --against "$quiet_times"
  echo
  # The browser confined to one core, as on a Chromebook.
  one_core=$(mktemp -d)
  printf '#!/bin/sh\nexec taskset -c 0 %s "$@"\n' "${CHROMIUM:-/usr/bin/chromium}" > "$one_core/chromium"
  chmod +x "$one_core/chromium"
  CHROMIUM=$one_core/chromium node bench/web_bench.mjs build-web/site build-release/bench/quelvane_bench \
    "browser on one core only"
  rm -rf "$quiet_times" "$one_core"
fi
