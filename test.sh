#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: in a
# release build, in a build with AddressSanitizer and UBSan, in a build that
# computes in the software extended type, and in a WebAssembly build run by
# Node, whose browser page is tested in Chromium against the release build's
# window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
quelvane_install_packages

export QT_QPA_PLATFORM=offscreen
quelvane_build build
quelvane_ctest build

(
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
  quelvane_build build-sanitize -DQUELVANE_SANITIZE=ON -DQUELVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  quelvane_ctest build-sanitize
)

quelvane_build build-soft -DQUELVANE_SOFT_EXTENDED=ON -DQUELVANE_BUILD_UI=OFF -DQUELVANE_BUILD_BENCH=OFF
quelvane_ctest build-soft

# The page's pixels are held against the pictures of the window in build.
quelvane_install_web_test_modules
quelvane_build_wasm build-wasm -DQUELVANE_BUILD_UI=OFF -DQUELVANE_BUILD_BENCH=OFF -DQUELVANE_NATIVE_BUILD="$PWD/build"
quelvane_ctest build-wasm
