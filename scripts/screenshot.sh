#!/usr/bin/env bash
# Starts Quelvane on a virtual X server and saves a picture of its window.
#   scripts/screenshot.sh [OUTPUT.png]     (default: screenshots/window.png)
# QUELVANE_PROGRAM=PATH pictures that program instead of building one (for
# example the installed package's: QUELVANE_PROGRAM=/usr/bin/quelvane).
# There is no window manager, so the picture is the client area alone.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
quelvane_window_program "${quelvane_screenshot_packages[@]}"

output=${1:-screenshots/window.png}
mkdir -p "$(dirname "$output")"

# Runs inside the virtual server: start the program, wait for its window,
# give it a moment to paint, take the picture, end the program.
capture() {
    local output=$1 program=$2 pid tries
    "$program" &
    pid=$!
    for tries in $(seq 50); do
        xwd -silent -name Quelvane >/dev/null 2>&1 && break
        kill -0 "$pid" 2>/dev/null || { echo "screenshot: the program ended early" >&2; return 1; }
        sleep 0.2
    done
    sleep 1
    xwd -silent -name Quelvane | convert xwd:- "png:$output"
    # End the program before the server goes, so that it does not complain.
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "screenshot: $output"
}
# xvfb-run passes through sh, which drops exported functions: hand the body over.
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    bash -c "$(declare -f capture)"'; capture "$1" "$2"' _ "$output" "$program"
