#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest, in the
# four builds of CMakePresets.json: a release build, a build with
# AddressSanitizer and UBSan, a build that computes in the software extended
# type, and a WebAssembly build run by Node, whose browser page is tested in
# Chromium against the release build's window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
quelvane_install_packages
quelvane_install_web_test_modules
quelvane_install_web_modules

for preset in release sanitize soft wasm; do
  quelvane_build_preset "$preset"
  quelvane_test_preset "$preset"
done
