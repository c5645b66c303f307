#!/usr/bin/env bash
# The long fuzzing runs: the number reader's libFuzzer target (with ASan and
# UBSan) and the page's readers in Node, each for SECONDS (600 by default),
# one after the other. What the number reader's target finds stays in
# build-sanitize/tests/fuzz/found (and a crash in crash-* files there); the
# page's readers print the seed of an input that fails.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
seconds=${1:-600}
quelvane_install_packages
quelvane_install_web_modules

# Only the fuzz target of the sanitizer build, and the site of the
# WebAssembly one.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target number_text_fuzz
modules=$(quelvane_acorn_modules)
NODE_PATH=$modules cmake --preset wasm >/dev/null
NODE_PATH=$modules cmake --build --preset wasm --target quelvane_site | { grep -vE "^\[ *[0-9]+%\]" || true; }

echo "The number reader, ${seconds} s:"
(cd build-sanitize/tests/fuzz && mkdir -p found &&
  ./number_text_fuzz -max_total_time="$seconds" -print_final_stats=1 -dict=../../../tests/fuzz/number_text.dict \
    found ../../../tests/fuzz/corpus/number_text 2>&1 | grep -E "^(stat::|Done|==|SUMMARY|StrToFloat)" )

echo "The page's readers, ${seconds} s:"
QUELVANE_SITE=$PWD/build-wasm/site node web/tests/fuzz/readers_fuzz.mjs --seconds "$seconds"
