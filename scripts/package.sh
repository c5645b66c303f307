#!/usr/bin/env bash
# Builds the Debian package of Quelvane: a release build of the program alone
# (no tests, no benchmarks) in its own folder, build-package, installed under
# /usr, packed by cpack with the runtime libraries dpkg-shlibdeps finds.
#   scripts/package.sh        then: sudo apt-get install ./build-package/quelvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
quelvane_install_program_packages "${quelvane_package_packages[@]}"
quelvane_build build-package -DBUILD_TESTING=OFF -DQUELVANE_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
rm -f build-package/quelvane_*.deb
# cpack's progress is printed only when it fails.
if ! log=$(cd build-package && cpack -G DEB 2>&1); then
  printf '%s\n' "$log" >&2
  exit 1
fi
ls -1 "$PWD"/build-package/quelvane_*.deb
