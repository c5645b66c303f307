/*
 * Holds the program's wording as a constexpr table of Message entries, with constexpr helpers that
 * find an entry by its key and check how it is filled. Scan walks a message's characters and
 * collects placeholder names into a PlaceholderList; Placeholders does this for the singular and
 * the plural together; FillsMatch holds that list against the names a call supplies. The helpers
 * keep no state between calls, so they can run inside constant expressions. The collected names
 * are views into the scanned text, which therefore has to outlive the list.
 */
#pragma once
// Every text the program shows or says, in one table: the sentences of the
// core and of the page, titles, labels, column headers, button texts and
// the error reports. Each has a stable key (dotted; a translation's
// gettext context), its English with named placeholders in braces, for a
// text that depends on a count its English plural and the placeholder whose
// number picks the form, and a comment for translators that names every
// placeholder (and, for a control of fixed size, the room it has).
//
// A message is a whole sentence, with its own final punctuation, or a whole
// title, label or header. Where a sentence takes a part that varies more
// than a few whole sentences could (a wire, a list, a clause the program
// worked out), that part is a message of its own, and its comment says what
// kind of phrase it is and where it goes.
//
// Say (say.h) says them; the page's say (web/page/words.js) says the same
// from the table the page is built with.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace app {

// An aggregate without constructors, so a table entry is a plain brace list in the order key,
// text, comment, plural, count. Uncounted entries stop after the comment and take the empty
// defaults; counted ones give both last values. Reordering or inserting a member would shift what
// the strings in the table mean, and since all five members have the same type the compiler would
// accept it.
struct Message {
    // Compared byte for byte by IndexOfKey, which returns the first match, so a second entry with
    // the same key would not be reached through it. Equal texts may have different keys:
    // window.plot and menu.plot both read Plot, yet each can be translated for its own place.
    std::string_view key;
    // For a counted message this is the form for one: readings.copied has {rows} row here and
    // {rows} rows in its plural. The words around the number may change as well, as "paste it" and
    // "paste them" do there.
    std::string_view text;     // English; with `plural`, its singular
    // The helpers below do not read this, so a placeholder named here but absent from text and
    // plural does not become one that has to be written. preset.ignored is such a case: {count} is
    // explained in its comment and stands in neither form.
    std::string_view comment;  // for translators: each {placeholder}, and any room
    // Being empty is what marks a message as uncounted: FillsMatch tests plural.empty(), not
    // count. An entry that gives a count without a plural would thus be treated as uncounted.
    std::string_view plural = {};  // English plural, or none
    // The bare name, without braces, as a call gives it. It need not occur in either form:
    // preset.ignored is counted by count while its texts show {names}. Where it does occur, as
    // rows does in readings.copied, one fill serves both as the number written and as the number
    // that picks the form.
    std::string_view count = {};   // with `plural`: the placeholder whose number picks the form
};

// ---- the table ----

inline constexpr auto kMessages = std::to_array<Message>({
    // ---- joining ----
    {"sentences.join", "{first} {next}",
     "Two sentences one after the other: {first}, then {next}, each with its own final punctuation."},
    {"sentence.said", "{clause}.",
     "A clause said on its own as a sentence, {clause} (a probe's readouts, why it found no field, a point), with "
     "the sentence's final punctuation."},
    {"list.two", "{first} and {last}", "The last two items of a list: {first} and {last}."},
    {"list.more", "{first}, {rest}",
     "An item of a list before the rest of it: {first}, then {rest} (more items, the last two joined by "
     "list.two)."},
    {"list.series", "{first}, {rest}",
     "An item of a series read without a conjunction (values at distances): {first}, then {rest} (the other "
     "items)."},

    // ---- the window ----
    {"window.inputs", " Inputs ",
     "The title of the window's group of input boxes, 170 pixels wide; the spaces keep it off the frame's line."},
    {"window.outputs", " Outputs ",
     "The title of the window's group of readouts, 170 pixels wide; the spaces keep it off the frame's line."},
    {"window.length", "Length of wire in meter:", "The label above the length's input box: 110 pixels, it may grow."},
    {"window.length-name", "Length of wire, m", "What a screen reader calls the length's input box."},
    {"window.density", "Charge Density in C/m :",
     "The label above the charge density's input box: 112 pixels, it may grow."},
    {"window.density-name", "Charge density, 10^-10 C/m", "What a screen reader calls the density's input box."},
    {"window.plot", "Plot", "The button that draws the field: 157 x 33 pixels."},
    {"window.exit", "Exit", "The button that ends the program: 156 x 29 pixels."},
    {"window.hint", "Click on the drawing area.", "The hint above the readouts: 150 pixels, it may grow."},
    {"window.position", "Position:", "The heading above the point's readouts: 50 pixels, it may grow."},
    {"window.field", "Electric Filed:",
     "The heading above the field's readouts, 79 pixels, it may grow: the window's own spelling, which a screen "
     "reader hears as window.field-name."},
    {"window.field-name", "Electric field", "What a screen reader calls the heading above the field's readouts."},
    {"window.field-plot", "Field plot", "What a screen reader calls the drawing area."},
    {"window.numbers-across", "Horizontal axis numbers and Exit",
     "What a screen reader calls the strip below the drawing area: the x axis's numbers and the Exit button."},
    {"window.numbers-down", "Vertical axis numbers",
     "What a screen reader calls the strip beside the drawing area: the y axis's numbers."},
    {"menu.plot", "Plot", "An item of the drawing area's context menu: draws the field."},
    {"menu.exit", "Exit", "An item of the drawing area's context menu: ends the program."},

    // ---- errors that end a command ----
    {"error.invalid-operation", "Invalid floating point operation.",
     "The report in the error box of a computation that had no valid result, such as 0/0."},
    {"error.division-by-zero", "Floating point division by zero.",
     "The report in the error box of a number divided by zero."},
    {"error.overflow", "Floating point overflow.",
     "The report in the error box of a result too large for the program's numbers."},
    {"error.not-a-number", "'{text}' is not a valid floating point value.",
     "The report in the error box of an input that is not a number: {text} is what the user typed, as typed."},
    {"error.arrows-lost",
     "The arrows could not all be worked out: a worker computing them failed. Press Plot to run the Plot again.",
     "The report in the error box when a helper of the page that computes the arrows failed; Plot is the "
     "button's name."},
    {"error.box-name", "The command stopped with an error",
     "What a screen reader calls the error box (its caption is the program's name); no final period."},
    {"file.not-saved", "The file {file} could not be written.",
     "The report in the error box of a file that could not be saved: {file} is its path."},

    // ---- the program's start ----
    {"start.no-display", "quelvane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)",
     "Printed when the program starts where there is no screen; quelvane is the program's command, DISPLAY and "
     "WAYLAND_DISPLAY are names of the system's settings."},
    {"start.explore-usage", "usage: quelvane --explore LENGTH DENSITY X Y",
     "Printed for a wrong command line; the command and its option stay as they are, the four words in capitals "
     "name its arguments."},

    // ---- numbers in sentences ----
    {"wire.described", "a {length} m wire with {density} x 10^-10 C/m",
     "A noun phrase naming the wire, placed into sentences as {wire}: {length} in metres, {density} in 10^-10 "
     "C/m."},
    {"point.at", "x {x} m, y {y} m", "A point of the drawing area: {x} and {y} its coordinates in metres."},
    {"probe.readouts", "x {x} m, y {y} m, Ex {ex} N/C, Ey {ey} N/C, E {e} N/C",
     "A probe's five readouts as a clause for a screen reader: the point {x}, {y} (m) and the field {ex}, {ey} "
     "and its strength {e} (N/C)."},
    {"readout.name", "{quantity}, {value} {unit}",
     "What a screen reader calls a readout of the window: {quantity} its symbol (x, Ex...), {value} the number it "
     "shows, {unit} its unit."},
    {"readout.heading", "{quantity} ({unit})",
     "A readout's quantity and unit as a column header or a name: {quantity} its symbol (x, Ex...), {unit} its "
     "unit."},
    {"readout.tooltip", "{note}\nCtrl+C copies the readouts and the picture.",
     "The tooltip of a field readout in the window: {note}, what the exact field is there, then on a line of its "
     "own the key that copies."},

    // ---- the picture ----
    {"picture.none", "The drawing area, not plotted yet.", "The drawing area described before any Plot."},
    {"picture.blank", "The drawing area is blank: the Plot stopped with an error.",
     "The drawing area described after a Plot that failed before it drew anything."},
    {"picture.no-length",
     "Electric field of {wire}: only the axes; a wire without length has no field, so there are no arrows.",
     "The picture of a wire of length zero: {wire} is wire.described."},
    {"picture.no-charge",
     "Electric field of {wire}: the axes and {bar}; a wire without charge has no field, so there are no arrows.",
     "The picture of a wire without charge: {wire} is wire.described, {bar} the wire as drawn (picture.bar)."},
    {"picture.too-short", "Electric field of {wire}: {drawn}; every field arrow is too short to draw.",
     "The picture where no arrow is long enough to draw: {wire} is wire.described, {drawn} what is drawn "
     "(picture.axes or picture.axes-and-bar)."},
    {"picture.complete", "Electric field of {wire}: {drawn} and {arrows} field arrow.",
     "The picture after a whole Plot: {wire} is wire.described, {drawn} what is drawn besides the arrows "
     "(picture.axes or picture.axes-and-bar), {arrows} how many arrows.",
     "Electric field of {wire}: {drawn} and {arrows} field arrows.", "arrows"},
    {"picture.axes", "the axes", "What a picture shows where the wire is too short to see: a noun phrase."},
    {"picture.axes-and-bar", "the axes, {bar}",
     "What a picture shows: a noun phrase, the axes and {bar}, the wire as drawn (picture.bar)."},
    {"picture.bar", "the wire as a blue bar {place}",
     "A noun phrase: the wire as the picture draws it, {place} where it lies (picture.wire-place)."},
    {"picture.bar-across", "the wire as a blue bar across the whole area, {place}",
     "A noun phrase: the wire as the picture draws it across the whole area, {place} where it lies "
     "(picture.wire-place)."},
    {"picture.wire-place", "on the x axis from {left} m to {right} m",
     "Where the wire lies, after picture.bar: from {left} to {right}, in metres."},
    {"picture.strongest", "The field is strongest at {points}: {strength} N/C among the arrows.",
     "Where the strongest arrows of the picture are: {points}, one point or two (point.at, joined by list.two), "
     "and their field strength {strength}."},
    {"picture.beyond-ends",
     "Near the wire's ends the exact field is stronger still: {strength} N/C at x {right} m and x {left} m on the "
     "x axis.",
     "The field just past the wire's ends, stronger than at any arrow: {strength} in N/C at the points {right} "
     "and {left} (m) of the x axis."},
    {"picture.direction",
     "The arrows point away from the wire: the program takes the density's magnitude, so the charge is positive.",
     "Which way the picture's arrows point, and why."},
    {"picture.falls", "E falls with distance along the wire's perpendicular bisector: {fields}.",
     "How the field falls off: {fields}, several picture.field-at joined by list.series."},
    {"picture.field-at", "{strength} N/C at {distance} m",
     "A field strength {strength} (N/C) at a distance {distance} (m), an item of picture.falls."},
    {"picture.faulted-bare",
     "The plot of {wire} stopped with an error before any field arrow: it shows only the axes.",
     "A Plot that failed before its first arrow, where the wire is too short to see: {wire} is wire.described."},
    {"picture.faulted-bar", "The plot of {wire} stopped with an error before any field arrow: it shows the axes and {bar}.",
     "A Plot that failed before its first arrow: {wire} is wire.described, {bar} the wire as drawn "
     "(picture.bar)."},
    {"picture.faulted", "The plot of {wire} stopped with an error after {arrows} field arrow.",
     "A Plot that failed part-way: {wire} is wire.described, {arrows} how many arrows it drew.",
     "The plot of {wire} stopped with an error after {arrows} field arrows.", "arrows"},
    {"picture.stopped", "The plot of {wire} was stopped after {arrows} field arrow.",
     "A Plot the user stopped part-way: {wire} is wire.described, {arrows} how many arrows it drew.",
     "The plot of {wire} was stopped after {arrows} field arrows.", "arrows"},

    // ---- notes beside the picture ----
    {"note.length-drawn", "Length -{length} is drawn as {length} m: the program takes the magnitude.",
     "A negative length typed: -{length} is what was typed (the minus sign, then its magnitude {length}, in "
     "metres)."},
    {"note.length-taken", "Length -{length} is taken as {length} m: the program takes the magnitude.",
     "A negative length typed, where the Plot drew nothing: -{length} is what was typed (the minus sign, then its "
     "magnitude {length}, in metres)."},
    {"note.density-drawn", "Density -{density} is drawn as {density} x 10^-10 C/m: the program takes the magnitude.",
     "A negative charge density typed: -{density} is what was typed (the minus sign, then its magnitude "
     "{density}, in 10^-10 C/m)."},
    {"note.density-taken",
     "Density -{density} is taken as {density} x 10^-10 C/m: the program takes the magnitude.",
     "A negative charge density typed, where the Plot drew nothing: -{density} is what was typed (the minus sign, "
     "then its magnitude {density}, in 10^-10 C/m)."},
    {"note.blank",
     "The drawing area is blank; probes use a {length} m wire with {density} x 10^-10 C/m, the last values read.",
     "After a Plot that drew nothing: the wire probes use, {length} in metres and {density} in 10^-10 C/m."},

    // ---- a figure's caption ----
    {"caption.no-wire", "No wire plotted.", "A figure's caption before any Plot."},
    {"caption.wire", "Wire {length} m, {density} x 10^-10 C/m.",
     "The first sentence of a figure's caption: the wire's {length} in metres and {density} in 10^-10 C/m."},
    {"caption.arrows", "Arrows: 1 m per N/C, shortened by 1/{factor} above 2 N/C.",
     "How a figure's arrows are scaled: {factor} is the number 1.2, with the language's decimal separator."},
    {"caption.faulted", "The Plot stopped with an error after {arrows} field arrow.",
     "A figure's caption after a Plot that failed part-way: {arrows} how many arrows it drew.",
     "The Plot stopped with an error after {arrows} field arrows.", "arrows"},
    {"caption.stopped", "The Plot was stopped after {arrows} field arrow.",
     "A figure's caption after a Plot the user stopped: {arrows} how many arrows it drew.",
     "The Plot was stopped after {arrows} field arrows.", "arrows"},

    // ---- where a point lies ----
    {"place.on-wire", "on the wire", "Where the probe cursor stands: on the wire itself (a phrase after a point)."},
    {"place.wire-end", "the wire's end", "Where the probe cursor stands: on the wire's end (a phrase after a point)."},
    {"place.off-wire", "off the wire", "Where the probe cursor went: off the wire (a phrase after a point)."},
    {"place.left-edge", "left edge", "The edge of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.right-edge", "right edge", "The edge of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.top-edge", "top edge", "The edge of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.bottom-edge", "bottom edge", "The edge of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.top-left", "top left corner", "The corner of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.top-right", "top right corner", "The corner of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.bottom-left", "bottom left corner",
     "The corner of the drawing area the cursor stands on (a phrase after a point)."},
    {"place.bottom-right", "bottom right corner",
     "The corner of the drawing area the cursor stands on (a phrase after a point)."},
    {"cursor.x", "x {x} m", "The probe cursor's news where only x changed: {x} in metres."},
    {"cursor.y", "y {y} m", "The probe cursor's news where only y changed: {y} in metres."},
    {"place.news", "{first}, {next}",
     "News of the probe cursor, part by part: {first} (a coordinate, a point), then {next} (where it lies, "
     "place.*)."},

    // ---- a probe ----
    {"probe.undefined-on-end", "{point}: the field is undefined on the wire's end",
     "Why a probe found no field, a clause: {point} is the point probed (point.at)."},
    {"probe.undefined-on-wire", "{point}: the field is undefined on the wire",
     "Why a probe found no field, a clause: {point} is the point probed (point.at)."},
    {"probe.with-potential", "{readouts}, {potential}",
     "A probe's readouts {readouts} (probe.readouts) and the potential {potential} (potential.shown), a clause."},
    {"probe.typed-moved", "Probed at {point}, the nearest point of the drawing area.",
     "A point typed outside the drawing area was probed at {point} (point.at) instead."},
    {"probe.unplotted-both",
     "Probes use the {length} m wire with {density} x 10^-10 C/m of the last Plot; press Plot for {typedLength} m "
     "with {typedDensity} x 10^-10 C/m.",
     "The input boxes hold a wire not plotted: probes use {length} (m) and {density} (10^-10 C/m), the boxes "
     "hold {typedLength} and {typedDensity}. Plot is the button's name."},
    {"probe.unplotted-length", "Probes use the {length} m wire of the last Plot; press Plot for {typedLength} m.",
     "The input boxes hold another length: probes use {length} (m), the box holds {typedLength}. Plot is the "
     "button's name."},
    {"probe.unplotted-density",
     "Probes use the wire with {density} x 10^-10 C/m of the last Plot; press Plot for {typedDensity} x 10^-10 C/m.",
     "The input boxes hold another density: probes use {density} (10^-10 C/m), the box holds {typedDensity}. "
     "Plot is the button's name."},
    {"probe.unreadable-boxes",
     "Probes use the {length} m wire with {density} x 10^-10 C/m of the last Plot; the input boxes hold no wire to "
     "plot.",
     "The input boxes hold no number: probes use {length} (m) and {density} (10^-10 C/m)."},
    {"reading.none-yet", "No reading yet: Enter reads the field at the cursor.",
     "What the key that says the last reading again says before any probe."},
    {"reading.copied", "Readings copied.", "Said when Ctrl+C has copied the readouts and the picture."},

    // ---- the exact field beside the readouts ----
    {"exact.undefined", "On the wire itself the exact field is undefined.",
     "The note beside a field readout of a probe on the wire."},
    {"exact.equals", "Simpson, {intervals} interval: equals the exact {exact}",
     "The note beside a field readout (a tooltip, no final period): the program's integration with {intervals} "
     "intervals gives exactly the exact value {exact}.",
     "Simpson, {intervals} intervals: equals the exact {exact}", "intervals"},
    {"exact.value-is", "Simpson, {intervals} interval: the exact value is {exact}",
     "The note beside a field readout (no final period): {intervals} the integration's intervals, {exact} the "
     "exact value, which reads the same.",
     "Simpson, {intervals} intervals: the exact value is {exact}", "intervals"},
    {"exact.above-by", "Simpson, {intervals} interval: {amount} N/C above the exact {exact}",
     "The note beside a field readout (no final period): with {intervals} intervals the readout lies {amount} "
     "N/C above the exact value {exact}.",
     "Simpson, {intervals} intervals: {amount} N/C above the exact {exact}", "intervals"},
    {"exact.below-by", "Simpson, {intervals} interval: {amount} N/C below the exact {exact}",
     "The note beside a field readout (no final period): with {intervals} intervals the readout lies {amount} "
     "N/C below the exact value {exact}.",
     "Simpson, {intervals} intervals: {amount} N/C below the exact {exact}", "intervals"},
    {"exact.percent-above", "Simpson, {intervals} interval: {percent} % above the exact {exact}",
     "The note beside a field readout (no final period): with {intervals} intervals the readout lies {percent} "
     "per cent above the exact value {exact}.",
     "Simpson, {intervals} intervals: {percent} % above the exact {exact}", "intervals"},
    {"exact.percent-below", "Simpson, {intervals} interval: {percent} % below the exact {exact}",
     "The note beside a field readout (no final period): with {intervals} intervals the readout lies {percent} "
     "per cent below the exact value {exact}.",
     "Simpson, {intervals} intervals: {percent} % below the exact {exact}", "intervals"},
    {"exact.note-of", "{quantity}: {note}.",
     "A readout's note as a sentence: {quantity} the readout's symbol (Ex, Ey, E), {note} its note (exact.*)."},
    {"exact.accuracy-above", "E is {percent} % above the exact {exact}: too few intervals for this wire at this distance.",
     "Beside the readouts where E is far off: {percent} per cent above the exact value {exact}."},
    {"exact.accuracy-below", "E is {percent} % below the exact {exact}: too few intervals for this wire at this distance.",
     "Beside the readouts where E is far off: {percent} per cent below the exact value {exact}."},

    // ---- the potential ----
    {"potential.shown", "V {volts} V", "The potential at the probed point: {volts}, in volts."},
    {"potential.shown-undefined", "V undefined", "The potential of a point on the wire, where it has no value."},
    {"potential.name", "Potential, {volts} V",
     "What a screen reader calls the potential at the probed point: {volts}, in volts."},
    {"potential.name-undefined", "Potential, undefined",
     "What a screen reader calls the potential of a point on the wire."},
    {"potential.before-probe", "Probe a point in the drawing area to see the potential there.",
     "Where the potential shows, before any probe."},
    {"cell.undefined", "undefined", "A table's cell where a value is undefined (on the wire itself)."},
    {"cell.fault", "fault", "A table's cell where the computation failed."},

    // ---- the keyboard ----
    {"keys.field-plot", "arrow keys move, Enter reads the field",
     "The keys of the field plot, a clause said in keys.window and keys.page as {keys}."},
    {"keys.window", "F6 moves to the field plot; {keys}.",
     "The window's help for the keyboard: F6 is the key, {keys} is keys.field-plot."},
    {"keys.page",
     "Keyboard: Tab past Exit to the field plot; {keys}. The arrow keys move the probe cross by 0.05 m, with Shift "
     "by 1 m; Home takes it to the centre; Space reads the field too; R says the last reading again.",
     "The page's help for the keyboard: {keys} is keys.field-plot; Exit is a button's name, Tab, Shift, Home, "
     "Space and R are keys."},
    {"keys.explore", "F2 opens Explore.", "The last sentence of the drawing area's description: F2 is the key."},

    // ---- Explore ----
    {"explore.title", "Quelvane: Explore", "The title of the Explore window; Quelvane is the program's name."},
    {"explore.heading", "At x {x} m, y {y} m", "The heading above the charts: the point {x}, {y} in metres."},
    {"explore.charts", "Charts", "What a screen reader calls the charts' tabs."},
    {"explore.save-csv", "Save CSV", "A button under a chart: saves its table as a CSV file."},
    {"explore.save-png", "Save PNG", "A button under a chart: saves its picture as a PNG file."},
    {"explore.save-png-2x", "Save PNG 2x", "A button under a chart: saves its picture at twice the size."},
    {"explore.csv-files", "CSV files (*.csv)", "The kind of file a save dialog offers; (*.csv) stays."},
    {"explore.png-files", "PNG pictures (*.png)", "The kind of file a save dialog offers; (*.png) stays."},
    {"lines.choice", "Field lines and equipotentials",
     "A check box that draws the wire's field lines and equipotentials over the drawing area."},
    {"lines.key", "Over the drawing area: field lines in purple, equipotentials in green, labelled in volts.",
     "What the colours of the lines over the drawing area mean."},
    {"chart.profile.title", "Near and far", "The title of the chart of the field against the distance."},
    {"chart.profile.x-title", "Distance d from the wire's line (m)", "The horizontal axis of the Near and far chart."},
    {"chart.profile.y-title", "E (N/C)", "The vertical axis of the Near and far chart."},
    {"chart.profile.numerical", "Program (Simpson's rule)", "A series of the Near and far chart: the program's E."},
    {"chart.profile.exact", "Exact", "A series of the Near and far chart: the exact E."},
    {"chart.profile.line", "Infinite line", "A series of the Near and far chart: an infinite line's field."},
    {"chart.profile.point-charge", "Point charge", "A series of the Near and far chart: a point charge's field."},
    {"chart.profile.probed", "Probed point", "A mark of the Near and far chart: the point probed."},
    {"chart.method.title", "How good is the method here",
     "The title of the chart of the integration's error against its number of intervals."},
    {"chart.method.x-title", "Simpson intervals n", "The horizontal axis of the method's chart."},
    {"chart.method.y-title", "Relative error of E", "The vertical axis of the method's chart."},
    {"chart.method.single", "Program's arithmetic (single-precision sums)",
     "A series of the method's chart: the program's own error."},
    {"chart.method.double", "Double-precision sums", "A series of the method's chart: the error with double sums."},
    {"chart.method.guide", "n^-4", "A guide of the method's chart, a line of slope n^-4: the formula stays."},
    {"chart.method.program-error", "The program's error", "A mark of the method's chart: the program's own error."},
    {"chart.method.program-intervals", "The program's n, {intervals}",
     "A mark of the method's chart: {intervals}, the program's number of intervals n for this wire."},
    {"profile.no-field", "A wire without length or charge has no field.",
     "Under the Near and far chart, for a wire without length or charge."},
    {"profile.line-and-point",
     "Within 1 % of an infinite line up to {near} m; within 1 % of a point charge beyond {far} m.",
     "Under the Near and far chart: the field is like an infinite line's up to {near} and like a point charge's "
     "beyond {far}, both distances in metres."},
    {"profile.no-line", "Nowhere within 1 % of an infinite line here; within 1 % of a point charge beyond {far} m.",
     "Under the Near and far chart: never like an infinite line, like a point charge beyond {far} metres."},
    {"profile.beyond-ends",
     "Beyond the wire's ends it never looks like an infinite line; within 1 % of a point charge beyond {far} m.",
     "Under the Near and far chart, for a point beyond the wire's ends: like a point charge beyond {far} metres."},
    {"method.undefined", "On the wire itself the exact field is undefined, so the error cannot be told.",
     "Under the method's chart, for a point on the wire."},
    {"method.faults", "With this wire's {intervals} interval the integration faults here.",
     "Under the method's chart: with the program's {intervals} intervals the computation fails at this point.",
     "With this wire's {intervals} intervals the integration faults here.", "intervals"},
    {"method.error", "With this wire's {intervals} interval E is {percent} % from the exact value here.",
     "Under the method's chart: with the program's {intervals} intervals E lies {percent} per cent from the "
     "exact value; a sentence of method.* follows it.",
     "With this wire's {intervals} intervals E is {percent} % from the exact value here.", "intervals"},
    {"method.needs", "The rule would need about {needed} interval to come within 1 %.",
     "After method.error: {needed}, how many intervals would bring E within 1 per cent.",
     "The rule would need about {needed} intervals to come within 1 %.", "needed"},
    {"method.never", "Even a million intervals would not bring it within 1 %.", "After method.error."},
    {"method.sums", "There the single-precision sums, not the rule, set the error.", "After method.error."},
    {"method.falls", "The rule's error falls as n^-4: twice the intervals would make it about 16 times smaller.",
     "After method.error; n^-4 stays as it is."},
    {"lines.no-field", "A wire without length or charge has no field: no field lines, no equipotentials.",
     "Beside the lines over the drawing area, for a wire without length or charge."},
    {"lines.conics",
     "Field lines leave the wire at right angles and bend away from it, as hyperbolas with the wire's ends as foci.",
     "What the field lines over the drawing area show, where they bend."},
    {"lines.conics-equipotentials", "Equipotentials at {volts} V surround it, as ellipses with the same foci.",
     "After lines.conics: {volts} the potentials of the equipotentials drawn (numbers joined by list.two and "
     "list.more)."},
    {"lines.parallel",
     "Field lines leave the wire at right angles and run straight away from it, parallel to one another: its ends "
     "lie too far away to bend them here.",
     "What the field lines over the drawing area show beside a wire whose ends lie far outside it."},
    {"lines.parallel-equipotentials",
     "Equipotentials at {volts} V run along it on both sides, as lines parallel to the wire.",
     "After lines.parallel: {volts} the potentials of the equipotentials drawn (numbers joined by list.two and "
     "list.more)."},
    {"lines.radial",
     "Field lines run straight out from the wire in every direction, as from a point charge: the wire is too short "
     "for its length to show.",
     "What the field lines over the drawing area show around a wire too short to see."},
    {"lines.radial-equipotentials", "Equipotentials at {volts} V surround it, as circles centred on it.",
     "After lines.radial: {volts} the potentials of the equipotentials drawn (numbers joined by list.two and "
     "list.more)."},
    {"lines.label", "{volts} V", "The label of an equipotential over the drawing area: {volts} its potential in volts."},
    {"chart.key-name", "Key: {names}",
     "What a screen reader calls a chart's key: {names}, the names of its series (joined by list.series)."},
    {"chart.table-name", "{title}, the numbers", "What a screen reader calls a chart's table: {title} the chart's."},
    {"chart.table-caption", "{title} ({heading}): the chart's numbers as the program computed them.",
     "The caption of a chart's table on the page: {title} the chart's title, {heading} its point (explore.heading)."},
    {"chart.failed", "The charts could not be worked out this time; the next probe or Plot asks for them again.",
     "Beside the page's charts where the work on the newest ones failed; the charts shown before stay. Plot is a "
     "button's name."},
    {"lines.failed",
     "The field lines and equipotentials could not be worked out this time; tick the box again, or Plot, to ask "
     "for them once more.",
     "Beside the box that shows the field lines on the page, where the work on them failed. Plot is a button's "
     "name."},
    {"column.distance", "d (m)", "A column of the Near and far table: the distance d in metres."},
    {"column.numerical", "Program's E (N/C)", "A column of the Near and far table."},
    {"column.exact", "Exact E (N/C)", "A column of the Near and far table and of the page's readings."},
    {"column.line", "Infinite line (N/C)", "A column of the Near and far table."},
    {"column.point-charge", "Point charge (N/C)", "A column of the Near and far table."},
    {"column.intervals", "Intervals", "A column of the method's table."},
    {"column.single", "Relative error, single-precision sums", "A column of the method's table."},
    {"column.double", "Relative error, double-precision sums", "A column of the method's table."},

    // ---- the page ----
    {"readings.distance", "Distance to wire (m)", "A column of the page's readings table."},
    {"readings.potential", "V (V)", "A column of the page's readings table: the potential in volts."},
    {"readings.length", "Length (m)", "A column of the page's readings table: the wire's length."},
    {"readings.density", "Density (10^-10 C/m)", "A column of the page's readings table: the wire's density."},
    {"readings.copied", "Copied {rows} row: paste it into a spreadsheet.",
     "The page's status after Copy table: {rows} how many rows.",
     "Copied {rows} rows: paste them into a spreadsheet.", "rows"},
    {"readings.copy-refused", "This browser did not let the page copy; use Download CSV instead.",
     "The page's status where copying failed; Download CSV is a button's name."},
    {"readings.row-removed", "Row {row} removed.", "The page's status after a row was removed: {row} its number."},
    {"readings.undo", "Undo", "A button after readings.row-removed: puts the row back."},
    {"readings.row-back", "Row {row} is back.", "The page's status after Undo: {row} the row's number."},
    {"readings.cleared", "The readings are cleared.", "The page's status after Clear."},
    {"readings.clear-question",
     "Clear {rows} reading? It is kept nowhere else: copy or download it first to keep it.",
     "The question before Clear empties the table: {rows} how many rows it holds.",
     "Clear all {rows} readings? They are kept nowhere else: copy or download them first to keep them.", "rows"},
    {"readings.not-kept",
     "This browser does not let the page keep the readings: they last until this page is closed or reloaded. Copy "
     "them or download them before.",
     "Beside the readings where the browser keeps nothing."},
    {"readings.unreadable",
     "The readings kept in this browser could not be read, so the table starts empty. Their text is kept aside in "
     "the browser's storage under '{key}' until you press Clear.",
     "Beside the readings where the kept ones could not be read: {key} is the storage's name for them, which "
     "stays; Clear is a button's name."},
    {"file.saved", "Saved {file} to the browser's downloads.", "The page's status after a save: {file} the file's name."},
    {"preset.ignored", "The link's {names} was ignored: a link presets only length and density, as in ?length=6&density=3.",
     "A note about a link that named parameters the page does not read: {names} is the list of them (as "
     "preset.parameter, joined by list.two and list.more) and {count} how many; length and density are the "
     "link's parameters, and ?length=6&density=3 stays.",
     "The link's {names} were ignored: a link presets only length and density, as in ?length=6&density=3.",
     "count"},
    {"preset.parameter", "'{name}={value}'", "A parameter of a link: {name} and {value} as the link has them."},
    {"preset.parameter-bare", "'{name}'", "A parameter of a link without a value: {name} as the link has it."},
    {"preset.spaces",
     "The link's {name} '{text}' holds {characters}, which the program does not read as a blank: only the ordinary "
     "space is one.",
     "A note about a link whose number holds space-like characters: {name} is the parameter (length or density), "
     "{text} its text, {characters} the characters (preset.character, joined by list.two and list.more)."},
    {"preset.character", "{code} {name}", "A character: {code} its code (U+202F), {name} its Unicode name, which stays."},
    {"ended.exit", "Quelvane has ended.", "The page's heading after Exit; Quelvane is the program's name."},
    {"ended.broken", "Quelvane could not run in this browser: {reason}.",
     "The page's heading when the program could not start: {reason} is why (the browser's text or "
     "ended.worker-failed)."},
    {"ended.worker-failed", "a worker failed to start", "Why the program could not start, a clause in ended.broken."},
});

// ---- looking messages up, and checking them, when the program is compiled ----

namespace words {

// The capacity of a PlaceholderList. A fixed array keeps the list usable in constant expressions
// without allocation. The limit is on distinct names, singular and plural taken together; a ninth
// one marks the list as not well formed, so a message that needs more has to raise this first.
// probe.readouts, with x, y, ex, ey and e, takes five of the eight.
inline constexpr std::size_t kMostPlaceholders = 8;

// Where a key stands in the table.
constexpr std::optional<std::size_t> IndexOfKey(std::string_view key) {
    // A linear search from the front over whole keys: sentences.join gives 0, sentence.said gives
    // 1. The search does not depend on the table's order, so entries can stay grouped by subject
    // instead of sorted. The index it yields does depend on that order: inserting an entry shifts
    // the index of each entry behind it, so an index should not be written down as a number
    // anywhere.
    for (std::size_t i = 0; i < kMessages.size(); ++i)
        if (kMessages[i].key == key)
            return i;
    // An empty optional and not a special number, since 0 is a valid answer: callers must test
    // whether there is a value, not whether the index is nonzero. Calling value() on it throws,
    // which inside a constant expression stops the compilation, so a misspelled key can be caught
    // there.
    return std::nullopt;
}

// Accepts one or more ASCII letters and digits and nothing else: typedLength and ex pass, while
// "first name" with its blank and "wire-place" with its hyphen do not. A digit may stand first.
// Scan asks this of the text between two braces before it records a name, so a message's dotted
// key written in braces is rejected and not taken for a placeholder.
constexpr bool IsPlaceholderName(std::string_view name) {
    // Without this test the loop below would take no steps and an empty name would pass, so {} in
    // a text would count as a placeholder with no name.
    if (name.empty())
        return false;
    // The ranges are compared directly because the <cctype> functions are not constexpr and follow
    // the locale. Bytes of 0x80 and above fall in none of the three ranges, whether char is signed
    // or not, so a name with an accented letter is rejected. Case is kept: Rows and rows are both
    // valid, but they are different names to Has.
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The distinct placeholders of texts, in order of first appearance, and
// whether every brace stood in a placeholder.
struct PlaceholderList {
    // Views into the scanned text, not copies, so a list must not be used after that text is gone.
    // The table's texts are string literals, which last for the whole run. Slots from size on hold
    // empty views that are not names.
    std::array<std::string_view, kMostPlaceholders> names{};
    // How many slots of names are in use, counted from the front. Loops over the list must stop
    // here and not at names.size(), which is 8 whatever was scanned: for "{first} and {last}" this
    // is 2.
    std::size_t size = 0;
    // Starts true and can just be turned false, as no method sets it back, so a bad brace in the
    // singular still shows after the plural has been scanned. It also turns false when a name
    // finds no room, even if the braces are paired correctly. The names found are kept either way,
    // so code that relies on the list being complete has to look at this flag too.
    bool wellFormed = true;

    // Tells that no placeholder was recorded, not that the text was empty. The text Plot gives an
    // empty list, and so does a text whose braces were all rejected; wellFormed tells the two
    // apart.
    constexpr bool empty() const { return size == 0; }
    // Compares contents, not addresses, so the same name found at two places of a text, or once in
    // each form of a message, counts as one. The search stops at size, which keeps an empty name
    // from matching the empty views in unused slots.
    constexpr bool Has(std::string_view name) const {
        for (std::size_t i = 0; i < size; ++i)
            if (names[i] == name)
                return true;
        return false;
    }
    // Keeps the order of first appearance and drops repeats. note.length-drawn writes {length}
    // twice: the first call stores it and size becomes 1, the second returns with nothing changed.
    // The name's characters are not checked here; Scan does that before it calls.
    constexpr void Add(std::string_view name) {
        // This comes before the test for room, so that with eight names stored a repeat of one of
        // them is still accepted. The other way round, a message with eight placeholders in its
        // singular would be marked as malformed as soon as its plural named one of them again.
        if (Has(name))
            return;
        // The array is full, and names[8] would lie outside it: undefined behaviour at run time
        // and an error in a constant expression. The new name is dropped, and the flag is the one
        // trace of that.
        if (size == names.size()) {
            wellFormed = false;
            return;
        }
        // Stores at the old size, then counts it: the first name goes to names[0] and size becomes
        // 1. Entries below size are therefore filled without gaps.
        names[size++] = name;
    }
    // Walks the text once from left to right, pairing an opening brace with the nearest closing
    // one and adding the name between them if it is valid. Names are added to what the list
    // already holds, which is how Placeholders merges two texts. "{first}, {rest}" gives first,
    // then rest. A literal brace cannot be written, as there is no escape for it: a brace is
    // either part of a placeholder or an error. An error does not end the walk, so names after it
    // are still found.
    constexpr void Scan(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The walk steps over the closing brace of an accepted placeholder, so one met here
            // has no accepted opening brace: in "length} m" it is the brace at index 6. The
            // closing brace of a rejected pair such as "{a b}" arrives here too, and sets a flag
            // that is already false.
            if (text[i] == '}') {
                wellFormed = false;
                continue;
            }
            // Text outside braces is passed over, punctuation and UTF-8 included. The bytes of a
            // multi-byte character are all 0x80 or above, so none of them can be mistaken for a
            // brace although the walk goes byte by byte.
            if (text[i] != '{')
                continue;
            // Takes the nearest closing brace behind the opening one, without looking for another
            // opening brace between them. In "{a {b}" the search from index 0 therefore ends at 5
            // and the candidate is "a {b", which the name test refuses. An opening brace at the
            // very end of the text is no special case: find from the position just past the end
            // returns npos.
            const std::size_t end = text.find('}', i + 1);
            // The npos test has to come first. With no closing brace the length would come out
            // huge, substr would cut it to the rest of the text, and an unclosed "{rows" would
            // pass as the name rows. The length leaves out both braces: for "{wire}" with i = 0,
            // end is 5 and 5 - 0 - 1 = 4 characters remain.
            if (end == std::string_view::npos || !IsPlaceholderName(text.substr(i + 1, end - i - 1))) {
                // i stays on the rejected brace, so the walk goes on with the next character and
                // not behind end. In "{a {b}" the flag is cleared at index 0, and b is still found
                // from the brace at index 3.
                wellFormed = false;
                continue;
            }
            // The same piece of text that was just tested, without its braces, so that it compares
            // equal to the bare name in a FillName.
            Add(text.substr(i + 1, end - i - 1));
            // Moves onto the closing brace, and the loop's ++i steps past it. Without this the
            // walk would meet that brace by itself and mark a correct text as malformed. In "{x}
            // m" i goes from 0 to 2, and the walk resumes at 3, the blank.
            i = end;
        }
    }
};

// The placeholders of a single text, collected from a fresh list, where Placeholders below merges
// both forms of a message. "{quantity} ({unit})" gives quantity, then unit; the round brackets are
// ordinary text. The result borrows from its argument: made from a temporary std::string, its
// names would dangle once the full expression ends.
constexpr PlaceholderList PlaceholdersOf(std::string_view text) {
    PlaceholderList list;
    list.Scan(text);
    return list;
}

// The placeholders of a message, its singular and plural together.
constexpr PlaceholderList Placeholders(const Message& message) {
    PlaceholderList list;
    // The singular goes first, so its names take the front places and the plural adds just those
    // the singular lacks. picture.complete has wire, drawn and arrows in both forms, and the list
    // ends with size 3, not 6. Both scans share one wellFormed flag, so a stray brace in either
    // form shows in the result.
    list.Scan(message.text);
    // Without a plural this scans an empty view and changes nothing. A name that stands in the
    // plural alone still becomes one that a call has to fill, whichever form its number picks, as
    // the number may not be known when the call is checked.
    list.Scan(message.plural);
    return list;
}

// A placeholder a call fills, and whether with a count.
struct FillName {
    // Without braces, and matched exactly, case included: typedLength does not fill a placeholder
    // written typedlength. It is a view, so the characters must last as long as the FillName is
    // used.
    std::string_view name;
    // False unless stated, so an entry that gives just a name is a plain fill. FillsMatch looks at
    // this for the fill that a plural message's count names; on other fills it makes no difference
    // there, so a number may be marked as a count in an uncounted message.
    bool count = false;
};

// Whether `fills` fill the placeholders of `message` exactly: each of them
// once, no other name but its count's (which may pick the form without
// being written), and a message with a plural given its count as a count.
constexpr bool FillsMatch(const Message& message, std::span<const FillName> fills) {
    // Two passes decide. The first goes over the placeholders and finds those left unfilled; the
    // second goes over the fills and finds repeated names, unknown names and a count not marked as
    // one. For readings.copied the fill rows passes if marked as a count and fails at the last
    // line if not; no fills at all fail in the first pass. An uncounted message without
    // placeholders, given no fills, passes with neither loop taking a step.
    const PlaceholderList placeholders = Placeholders(message);
    for (std::size_t i = 0; i < placeholders.size; ++i) {
        // Counted over the whole span, not looked for at a matching position, so fills may come in
        // any order: sentences.join accepts next before first. A count of 0 means a missing fill
        // and 2 a doubled one, and both refuse the call.
        std::size_t times = 0;
        for (const FillName& fill : fills)
            times += fill.name == placeholders.names[i] ? 1 : 0;
        if (times != 1)
            return false;
    }
    // An uncounted message starts out satisfied, as it has no form to pick. With a plural this
    // starts false and turns true just through a count fill below. That refuses a call which
    // leaves the count out even where the first pass cannot notice: preset.ignored filled with
    // names alone has its one placeholder filled, but no count.
    bool counted = message.plural.empty();
    for (std::size_t i = 0; i < fills.size(); ++i) {
        // Compares a fill with those behind it, so a pair is met once. Doubled placeholders were
        // refused in the first pass; this catches a doubled name that is no placeholder, such as
        // count given twice for preset.ignored. It also guarantees that the count is taken from
        // one fill and not overwritten by a second.
        for (std::size_t j = i + 1; j < fills.size(); ++j)
            if (fills[i].name == fills[j].name)
                return false;
        // The test of plural matters because an uncounted message has an empty count: without it a
        // fill with an empty name would equal that and be let through as the count.
        const bool isCount = !message.plural.empty() && fills[i].name == message.count;
        // Refuses a name the message does not use, a misspelled one for example. The count is let
        // through although it may be no placeholder: preset.ignored takes names and count, while
        // file.not-saved, which has the placeholder file and no plural, refuses an extra count.
        if (!placeholders.Has(fills[i].name) && !isCount)
            return false;
        // Copies the fill's own flag instead of setting true, so having the right name is not
        // enough. Were the number handed over as plain text, the sentence could be filled, but
        // there would be no number to choose between singular and plural by.
        if (isCount)
            counted = fills[i].count;
    }
    // False at this point means a message with a plural whose count was left out or was not marked
    // as a count; the other mismatches have already returned.
    return counted;
}

} // namespace words

} // namespace app
