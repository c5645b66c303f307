#!/usr/bin/python3
"""Drives the running window with keys through the AT-SPI bus, as a keyboard
user would, and prints what Orca spoke after each step.

    orca_check.py ORCA_DEBUG_LOG [WALK]

WALK is "window" (the default: the main window's Tab cycle, probes, the
error box, Exit) or "explore" (F2 into the Explore window, its controls, Esc
back, a probe, Ctrl+E into Explore again and back to the potential, Exit).

Orca writes every utterance to its debug log as a "SPEECH OUTPUT: '...'"
line; after each step the lines added since the step began are printed
under the step's title. Run by scripts/orca_check.sh, which starts the
virtual display, the buses, Orca and the program.
"""

import os
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Atspi, Gdk, GLib  # noqa: E402

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\{[^\n]*\}\r?$", re.MULTILINE)
# Orca settles after a key before it speaks; a step waits this long
# after its last key, and longer while speech is still coming.
SETTLE_SECONDS = 3


class SpeechLog:
    def __init__(self, path):
        self.path = path
        self.offset = 0

    def _read_new(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
            self.offset = log.tell()
        return [m.group(1) for m in SPEECH.finditer(text)]

    def skip(self):
        self._read_new()

    def collect(self):
        """What Orca spoke since the last call, once it has gone quiet."""
        spoken = []
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < SETTLE_SECONDS:
            time.sleep(0.25)
            new = self._read_new()
            if new:
                spoken += new
                quiet_since = time.monotonic()
        return spoken


def keycode(keysym):
    display = Gdk.Display.get_default() or Gdk.Display.open(os.environ["DISPLAY"])
    found, keys = Gdk.Keymap.get_for_display(display).get_entries_for_keyval(keysym)
    if not found:
        sys.exit(f"orca_check: no key gives keysym {keysym:#x}")
    return keys[0].keycode


def key(name, shift=False, control=False):
    """Presses and releases the key, with Shift or Control held down for it
    if asked."""
    held = [keycode(k) for k, on in ((Gdk.KEY_Shift_L, shift), (Gdk.KEY_Control_L, control)) if on]
    for code in held:
        Atspi.generate_keyboard_event(code, None, Atspi.KeySynthType.PRESS)
    Atspi.generate_keyboard_event(keycode(getattr(Gdk, "KEY_" + name)), None, Atspi.KeySynthType.PRESSRELEASE)
    for code in reversed(held):
        Atspi.generate_keyboard_event(code, None, Atspi.KeySynthType.RELEASE)
    time.sleep(0.3)


def find_window(name, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app.get_child_at_index(0)
        time.sleep(0.25)
    sys.exit(f"orca_check: no application {name!r} on the AT-SPI bus")


# (title, keys, what Orca must say among its lines): each key the name of a
# Gdk key, "+" before it for Shift, "^" for Control.
STEPS = [
    ("Tab to Plot", ["Tab"], "Plot push button"),
    ("Tab to the density", ["Tab"], "Charge density, 10^-10 C/m text"),
    ("Tab to Exit", ["Tab"], "Exit push button"),
    ("Tab back to the length", ["Tab"], "Length of wire, m text"),
    ("Tab to Plot, Enter (Plot)", ["Tab", "Return"], "notification Electric field of a 4 m wire"),
    ("Shift+Tab back to the length", ["+Tab"], "Length of wire, m text"),
    ("F6 into the drawing area: its keys said once", ["F6"], "arrow keys move, Enter reads the field"),
    ("Right: the cursor one pixel right, still on the wire", ["Right"], "x 0.050 m"),
    ("Home, Shift+Up: the cursor 1 m above the centre", ["Home", "+Up"], "y 1.000 m"),
    ("Enter: probe 1", ["Return"], "x 0.000 m, y 1.000 m, Ex 0.000 N/C, Ey 3.220 N/C, E 3.220 N/C"),
    ("R: the last reading again", ["r"], "Ey 3.220 N/C"),
    ("Ctrl+C: the readings copied", ["^c"], "Readings copied"),
    ("Shift+Right x5, Shift+Up x4, Space: probe 2", ["+Right"] * 5 + ["+Up"] * 4 + ["space"],
     "x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C"),
    ("Home, Shift+Right x2: onto the wire's end", ["Home", "+Right", "+Right"], "the wire's end"),
    ("Enter: probe 3, on the wire's end", ["Return"], "the field is undefined on the wire's end"),
    ("Enter: OK in the error box", ["Return"], "Field plot canvas"),
    ("Shift+Left x12: to the left edge", ["+Left"] * 12, "left edge"),
    ("Shift+Left once more: held at the edge", ["+Left"], "left edge"),
    ("Esc, Ctrl+A, 12: a length typed, not plotted", ["Escape", "^a", "1", "2"], None),
    ("F6, Home, Shift+Up, Enter: a probe with the wire of the last Plot", ["F6", "Home", "+Up", "Return"],
     "press Plot for 12 m"),
    ("Esc: back to the length", ["Escape"], "Length of wire, m text"),
    ("Shift+Tab to Exit", ["+Tab"], "Exit push button"),
    ("Enter on Exit", ["Return"], None),
]


# Explore, opened from the main window and walked with the keyboard.
EXPLORE_STEPS = [
    ("F2: Explore opens on the potential", ["F2"], "Probe a point in the drawing area to see the potential there."),
    ("Tab to the box", ["Tab"], "Field lines and equipotentials check box"),
    ("Space: the lines over the drawing area", ["space"], "checked"),
    ("Tab to the charts' tabs", ["Tab"], "Near and far page tab"),
    ("Right: the other chart", ["Right"], "How good is the method here page tab"),
    ("Left: back to the first", ["Left"], "Near and far page tab"),
    ("Tab to the chart", ["Tab"], "Near and far chart"),
    ("Tab to its numbers", ["Tab"], "Near and far, the numbers"),
    ("Tab to Save CSV", ["Tab"], "Save CSV push button"),
    ("Esc: back to the main window", ["Escape"], "Length of wire, m text"),
    ("F6, Shift+Up, Enter: a probe at (0, 1) m", ["F6", "+Up", "Return"], "E 3.220 N/C"),
    ("Ctrl+E: Explore again, where the keyboard was", ["^e"], "Save CSV push button"),
    ("Shift+Tab five times to the potential", ["+Tab"] * 5, "Potential, 5.197 V"),
    ("Esc, Esc, Shift+Tab to Exit, Enter: both windows close", ["Escape", "Escape", "+Tab", "Return"], None),
]

WALKS = {"window": STEPS, "explore": EXPLORE_STEPS}


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


# What the window shows after a step, beside what Orca said.
def state_line(window):
    focused = [n.get_name() for n in walk(window) if n.get_state_set().contains(Atspi.StateType.FOCUSED)]
    readouts = [n.get_name() for n in walk(window) if n.get_name().count(", ") == 1 and n.get_role() == Atspi.Role.LABEL]
    return f"focus {focused}, readouts {readouts}"


def main():
    log = SpeechLog(sys.argv[1])
    steps = WALKS[sys.argv[2] if len(sys.argv) > 2 else "window"]
    window = find_window("quelvane")
    # What Orca says as the window first comes up.
    print("== The window comes up")
    for line in log.collect():
        print("  " + line)
    missing = []
    for title, keys, expected in steps:
        log.skip()
        for name in keys:
            key(name.lstrip("+^"), shift=name.startswith("+"), control=name.startswith("^"))
        print("== " + title)
        spoken = log.collect()
        for line in spoken:
            print("  " + line)
        if expected and not any(expected in line for line in spoken):
            missing.append(f"{title}: {expected!r}")
        try:
            print("  (" + state_line(window) + ")")
        except GLib.Error:  # Exit has ended the program
            print("  (the program has ended)")
        sys.stdout.flush()
    for line in missing:
        print("orca_check: Orca did not say " + line, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
