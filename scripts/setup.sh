#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, and
# only those that are missing. Sourced by run.sh, test.sh and the scripts in
# scripts/.

# Building and running the program. Explore's charts are Qt Charts, whose
# CMake package needs Qt OpenGL's, which Debian ships apart
# (libqt6opengl6-dev) without qt6-charts-dev depending on it.
quelvane_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  fonts-liberation
)
# The fuzz targets (the sanitizer build's short runs, scripts/fuzz.sh):
# Debian's clang with libFuzzer and the sanitizers' runtime, and GMP, in
# whose integers the number reader's target checks every value exactly.
quelvane_fuzz_packages=(clang libclang-rt-14-dev libgmp-dev)
# The tests (the window's run headless, with QT_QPA_PLATFORM=offscreen, and
# need no X server), the benchmarks and the WebAssembly build.
quelvane_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  emscripten node-acorn nodejs
  chromium
  "${quelvane_fuzz_packages[@]}"
)
# npm installs the browser tests' driver. Some builds of Node bring their own
# npm, which Debian's package would clash with: that only where there is none.
command -v npm >/dev/null 2>&1 || quelvane_test_packages+=(npm)
# Only for the browser page alone (./run.sh --web): emscripten, Node for its
# optimizer, the bundler and the server, the fonts the page carries, npm for
# the chart library the page carries (web/package-lock.json).
quelvane_web_packages=(cmake make emscripten node-acorn nodejs fonts-liberation)
command -v npm >/dev/null 2>&1 || quelvane_web_packages+=(npm)
# Only for scripts/screenshot.sh: a virtual X server and the picture tools.
quelvane_screenshot_packages=(xvfb xauth x11-apps imagemagick)
# Only for scripts/package.sh: cpack's Debian generator runs dpkg-shlibdeps.
quelvane_package_packages=(dpkg-dev)

# quelvane_missing_packages PACKAGE...: those not installed yet.
quelvane_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
  done
}

# quelvane_apt_install PACKAGE...: installs those of them that are missing,
# through sudo when not root. Without root and without sudo it installs
# nothing: it names the missing packages and the command that installs them,
# and fails.
quelvane_apt_install() {
  local missing
  mapfile -t missing < <(quelvane_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      {
        echo "These Debian packages are missing: ${missing[*]}"
        echo "There is no sudo here; install them as root with:"
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
        echo "then run this again."
      } >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# quelvane_install_packages [EXTRA_PACKAGE...]: what building the program,
# the tests and the benchmarks needs, and any extras (test.sh, bench.sh).
quelvane_install_packages() {
  quelvane_apt_install "${quelvane_packages[@]}" "${quelvane_test_packages[@]}" "$@"
}

# quelvane_install_program_packages [EXTRA_PACKAGE...]: only what building
# the program needs, and any extras (run.sh, screenshot.sh, package.sh).
quelvane_install_program_packages() {
  quelvane_apt_install "${quelvane_packages[@]}" "$@"
}

# quelvane_window_program PACKAGE...: for the scripts that run the window
# (screenshot.sh, orca_check.sh): installs the packages they need and sets
# `program` to the program QUELVANE_PROGRAM names, or else to the one
# ./run.sh builds (build-run), built here.
quelvane_window_program() {
  program=${QUELVANE_PROGRAM:-}
  if [ -n "$program" ]; then
    quelvane_apt_install "$@"
    return
  fi
  quelvane_install_program_packages "$@"
  quelvane_build build-run -DBUILD_TESTING=OFF -DQUELVANE_BUILD_BENCH=OFF
  program=./build-run/ui/quelvane
}

# quelvane_npm_ci FOLDER: the npm packages FOLDER/package-lock.json pins,
# into FOLDER/node_modules, unless the ones of that lock file are there.
quelvane_npm_ci() {
  local dir=$1
  local stamp=$dir/node_modules/.quelvane-package-lock.json
  cmp -s "$dir/package-lock.json" "$stamp" 2>/dev/null && return 0
  (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$dir/package-lock.json" "$stamp"
}

# quelvane_install_web_test_modules: the browser tests' npm packages
# (playwright-core, as web/tests/package-lock.json pins it) into
# web/tests/node_modules. No browser is downloaded: the tests drive Debian's
# chromium.
quelvane_install_web_test_modules() {
  quelvane_npm_ci "$(dirname "${BASH_SOURCE[0]}")/../web/tests"
}

# quelvane_install_web_modules: what the page itself carries from npm (uPlot,
# which draws its charts, as web/package-lock.json pins it) into
# web/node_modules, where the WebAssembly build copies it into the site from.
# The page never fetches it at run time.
quelvane_install_web_modules() {
  quelvane_npm_ci "$(dirname "${BASH_SOURCE[0]}")/../web"
}

# quelvane_build DIR [cmake options...]: configure once, then build. The build
# type is the project's default, Release, unless the options name another.
quelvane_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" | { grep -vE "^\[ *[0-9]+%\]" || true; }
}

# quelvane_acorn_modules: the folder of Node modules that holds acorn, which
# emscripten's optimizer loads and Node does not find on its own where Debian
# keeps it. Tried in turn: NODE_PATH's folders, where the node-acorn package
# says it put acorn, the folders Debian and Node install modules into. Where
# none holds it, says so and fails.
quelvane_acorn_modules() {
  local folder file folders=()
  IFS=: read -r -a folders <<<"${NODE_PATH:-}"
  while read -r file; do
    [[ $file == */acorn/package.json ]] && folders+=("${file%/acorn/package.json}")
  done < <(dpkg -L node-acorn 2>/dev/null || true)
  folders+=(/usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules /usr/local/lib/node_modules)
  for folder in "${folders[@]}"; do
    if [ -n "$folder" ] && [ -f "$folder/acorn/package.json" ]; then
      printf '%s\n' "$folder"
      return 0
    fi
  done
  {
    echo "emscripten's optimizer needs Node's acorn module, found in none of: ${folders[*]}."
    echo "Install Debian's node-acorn (apt-get install node-acorn), or name the folder that holds acorn/ in NODE_PATH."
  } >&2
  return 1
}

# quelvane_build_wasm DIR [cmake options...]: the same for WebAssembly, through
# emscripten, with acorn where its optimizer finds it.
quelvane_build_wasm() {
  local dir=$1; shift
  local modules
  modules=$(quelvane_acorn_modules) || return 1
  # emcmake echoes the cmake command line on stderr: dropped, errors kept.
  NODE_PATH=$modules emcmake cmake -S . -B "$dir" "$@" 2>&1 >/dev/null |
    { grep -v "^configure: " >&2 || true; }
  NODE_PATH=$modules cmake --build "$dir" -j "$(nproc)" | { grep -vE "^\[ *[0-9]+%\]" || true; }
}

# quelvane_build_site: the browser page alone, into build-web/site (./run.sh
# --web and the page's picture and timing scripts).
quelvane_build_site() {
  quelvane_install_web_modules
  quelvane_build_wasm build-web -DBUILD_TESTING=OFF -DQUELVANE_BUILD_UI=OFF -DQUELVANE_BUILD_BENCH=OFF
}

# quelvane_build_preset NAME: configures and builds one of the builds that
# CMakePresets.json names (release, sanitize, soft, wasm); the WebAssembly
# one with acorn where emscripten's optimizer finds it.
quelvane_build_preset() {
  local preset=$1 modules=${NODE_PATH:-}
  if [ "$preset" = wasm ]; then
    modules=$(quelvane_acorn_modules) || return 1
    quelvane_install_web_modules
  fi
  NODE_PATH=$modules cmake --preset "$preset" >/dev/null
  NODE_PATH=$modules cmake --build --preset "$preset" -j "$(nproc)" | { grep -vE "^\[ *[0-9]+%\]" || true; }
}

# quelvane_test_preset NAME: every test of that build through ctest, on all
# cores, in the environment its test preset gives; only failures (with
# their output) and the summary are printed.
quelvane_test_preset() {
  ctest --preset "$1" -j "$(nproc)" |
    { grep -vE "^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$)" || true; }
}
