#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, and
# only those that are missing. Sourced by run.sh and test.sh.

quelvane_packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation
  emscripten node-acorn nodejs
)
# Only for scripts/screenshot.sh.
quelvane_screenshot_packages=(x11-apps imagemagick)

# quelvane_missing_packages PACKAGE...: those not installed yet.
quelvane_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

# quelvane_install_packages [EXTRA_PACKAGE...]: the build's packages and any extras.
quelvane_install_packages() {
  local missing
  mapfile -t missing < <(quelvane_missing_packages "${quelvane_packages[@]}" "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quelvane_build DIR [cmake options...]: configure once, then build.
quelvane_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" | { grep -vE "^\[ *[0-9]+%\]" || true; }
}

# quelvane_build_wasm DIR [cmake options...]: the same for WebAssembly, through
# emscripten. Its optimizer loads the acorn module from the folder where
# Debian keeps Node's modules, which Node does not search on its own.
quelvane_build_wasm() {
  local dir=$1; shift
  local acorn modules
  acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package\.json$')
  modules=$(dirname "$(dirname "$acorn")")
  # emcmake echoes the cmake command line on stderr: dropped, errors kept.
  NODE_PATH=$modules emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" 2>&1 >/dev/null |
    { grep -v "^configure: " >&2 || true; }
  NODE_PATH=$modules cmake --build "$dir" -j "$(nproc)" | { grep -vE "^\[ *[0-9]+%\]" || true; }
}

# quelvane_ctest DIR: every test of a build through ctest, on all cores; only
# failures (with their output) and the summary are printed.
quelvane_ctest() {
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" |
    { grep -vE "^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$)" || true; }
}
