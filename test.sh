#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: once in
# a release build, once built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
quelvane_install_packages

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

quelvane_build build
ctest --test-dir build --output-on-failure -j "$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
quelvane_build build-sanitize -DQUELVANE_SANITIZE=ON -DQUELVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
