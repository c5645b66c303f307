#!/usr/bin/env bash
# Runs the window under Orca, the screen reader, on a virtual X server, walks
# it with the keyboard (the Tab cycle, a Plot, F6 and keyboard probes, the
# reading said again, Ctrl+C, the wire's end and an edge, an error box, a
# length typed and not plotted, Exit) and prints what Orca spoke at each step.
#   scripts/orca_check.sh [OUTPUT]   (default: screenshots/orca-speech.txt;
#                                     Orca's whole debug log beside it, *-orca.log)
#   scripts/orca_check.sh --explore [OUTPUT]
#                                    (default: screenshots/orca-explore-speech.txt)
#     walks Explore instead: F2 into it, its controls, Esc back, a probe,
#     Ctrl+E into it again, Exit.
# QUELVANE_PROGRAM=PATH checks that program instead of building one.
# Not part of ./test.sh: speech timing under a loaded machine varies.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
# The screen reader, its buses, a display for both, and a window manager:
# without one nothing gives the focus back to the window when the error box
# closes, as any desktop does.
orca_packages=(orca at-spi2-core python3-pyatspi dbus-daemon xvfb xauth openbox)
quelvane_window_program "${orca_packages[@]}"
walk=window
if [ "${1:-}" = --explore ]; then
  walk=explore
  shift
fi
output=${1:-screenshots/orca-$([ "$walk" = explore ] && echo explore-)speech.txt}
mkdir -p "$(dirname "$output")"

# Runs inside the virtual server and a private session bus: the
# accessibility bus, Orca with fresh settings and its debug log, the
# program, then the keys.
check() {
  local program=$1 orca_log=$2 walk=$3 work bus wm orca app status
  work=$(mktemp -d)
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  openbox >/dev/null 2>&1 &
  wm=$!
  # Tells every toolkit that a screen reader is on.
  gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
  # Orca buffers its debug log unless it goes to a terminal: a pseudo
  # terminal takes it, and script copies it to the file as it comes.
  script -qfc "/usr/bin/orca --replace --debug-file=/dev/tty" "$work/orca.log" >/dev/null 2>&1 &
  orca=$!
  for _ in $(seq 50); do grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break; sleep 0.2; done
  LC_ALL=C "$program" >/dev/null 2>&1 &
  app=$!
  status=0
  /usr/bin/python3 scripts/orca_check.py "$work/orca.log" "$walk" || status=$?
  kill "$app" "$orca" "$wm" "$bus" 2>/dev/null || true
  wait "$app" "$orca" "$wm" "$bus" 2>/dev/null || true
  cp "$work/orca.log" "$orca_log"
  rm -rf "$work"
  return $status
}
# xvfb-run passes through sh, which drops exported functions: hand the body over.
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  dbus-run-session -- bash -c "$(declare -f check)"'; check "$1" "$2" "$3"' _ "$program" "${output%.txt}-orca.log" "$walk" |
  tee "$output"
echo "orca_check: $output"
