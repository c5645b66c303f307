#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvane. Builds the program
# alone (no tests, no benchmarks) in its own folder, build-run, so that it
# and test.sh's build never reconfigure each other.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
quelvane_install_program_packages
quelvane_build build-run -DBUILD_TESTING=OFF -DQUELVANE_BUILD_BENCH=OFF
exec ./build-run/ui/quelvane "$@"
