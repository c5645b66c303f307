#!/usr/bin/env bash
# Pictures of the browser page in Debian's Chromium for the README (docs/):
# page.png (served, a probe's note shown) and
# page-offline.png (quelvane.html from a file, readings in the table).
#   scripts/web_screenshot.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
quelvane_apt_install "${quelvane_web_packages[@]}" chromium
command -v npm >/dev/null 2>&1 || quelvane_apt_install npm
quelvane_install_web_test_modules
quelvane_build_site
node web/screenshot.mjs build-web/site "${1:-docs}"
echo "Saved ${1:-docs}/page.png and ${1:-docs}/page-offline.png"
