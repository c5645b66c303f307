#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvane.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
quelvane_install_packages
quelvane_build build -DQUELVANE_BUILD_BENCH=OFF
exec ./build/ui/quelvane "$@"
