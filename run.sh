#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quelvane.
#
#   ./run.sh [program arguments]   the desktop window (build-run)
#   ./run.sh --web [port]          the browser page: built into build-web/site
#                                  and served on 127.0.0.1 (port 8080 unless given)
#
# Each builds the program alone (no tests, no benchmarks) in its own folder,
# so that neither reconfigures test.sh's builds.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

if [ "${1:-}" = "--web" ]; then
  quelvane_apt_install "${quelvane_web_packages[@]}"
  quelvane_build_site
  echo "The page is in build-web/site: plain static files that any web server can host."
  exec node web/serve.mjs build-web/site "${2:-8080}"
fi

quelvane_install_program_packages
quelvane_build build-run -DBUILD_TESTING=OFF -DQUELVANE_BUILD_BENCH=OFF
exec ./build-run/ui/quelvane "$@"
