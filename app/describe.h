#pragma once
// The program's state in words, for screen readers and for figures: what
// the drawing area shows, where a probe would land, what a probe found.
// Both front ends show these texts as they are, so a student hears the same
// sentences in the window and on the page.

#include <string>
#include <string_view>

#include "app/results.h"

namespace app {

// The field point a press at pixel (X, Y) of Shape1 probes, as the readouts
// would show it: "x 2.500 m, y -1.000 m".
std::string DescribePoint(int X, int Y, std::string_view decimalSeparator);

// "x 5.000 m, y 5.000 m, Ex 0.099 N/C, Ey 0.108 N/C, E 0.147 N/C"
std::string DescribeReadouts(const Readouts& readouts);

// What the drawing area shows after the last Plot: the wire, the arrows,
// where the field is strongest, which way the arrows point and how E falls
// off along the perpendicular bisector; or how the Plot ended early.
std::string DescribePicture(const PlotSummary& plot, std::string_view decimalSeparator);

// What the picture does not say after the last Plot (`plot`, with the
// record's wire as read, `wire`): "Density -2 is drawn as 2 x 10^-10 C/m:
// the program takes the magnitude." for a sign dropped, the same for a
// length, and where the Plot left the area blank, "The drawing area is
// blank; probes use a 8 m wire with 3 x 10^-10 C/m, the last values read.".
std::string PlotNotes(const PlotSummary& plot, const WireAsRead& wire, std::string_view decimalSeparator);

// The wire of the last Plot as a caption's first sentence: "Wire 4 m, 2 x
// 10^-10 C/m."; "No wire plotted." before one.
std::string WireCaption(const PlotSummary& plot, std::string_view decimalSeparator);

// The wire of the last Plot as a part of a file's name, its numbers as the
// program read them with a decimal point: "6m-3", "100.5m-2.5"; "" before
// a Plot or after one that left the area blank.
std::string WireFileStem(const PlotSummary& plot);

// The caption of a figure of the drawing area: the wire of the last Plot
// and the arrows' scale, "Wire 4 m, 2 x 10^-10 C/m. Arrows: 1 m per N/C,
// shortened by 1/1.2 above 2 N/C.", and how a Plot that ended early ended.
std::string FigureCaption(const PlotSummary& plot, std::string_view decimalSeparator);

// The exact-field notes of the three field readouts, the texts of their
// tooltips, as sentences; said once where all three say the same (on the
// wire itself).
std::string ExactNotes(const ExactComparison& exact);

// A readout as a screen reader names it, by quantity, value and unit: "Ex,
// 0.099 N/C".
std::string ReadoutName(const ReadoutMeaning& meaning, std::string_view text);

// The tooltip of a field readout in the window, whose Ctrl+C copies: the
// exact-field note, then how to copy.
std::string ReadoutTooltip(const ExactReadout& note);

// The window's help for the keyboard, for a student who cannot see the
// drawing area: the window's and the input boxes' descriptions, said once
// more on the first F6. "F6 moves to the field plot; arrow keys move, Enter
// reads the field."
std::string WindowKeysHint();

// The page's help for the keyboard, beside the window and the drawing
// area's description there: the same keys after the page's way in, then
// the steps and the other keys.
std::string PageKeysHelp();

// The notes of the exact field worth saying after every probe: those of
// readouts further than kSpokenNoteAbovePercent from their exact values,
// or the note on the wire itself, where there is no exact value; empty
// where the readouts are as good as they read. The full notes stay in the
// drawing area's description and the readouts' tooltips.
std::string NotesWorthSaying(const ExactComparison& exact);

// The edge or corner of the drawing area the pixel (X, Y) lies on: "left
// edge", "top left corner"; empty inside.
std::string EdgeOf(int X, int Y);

// A length or a density as the program read it: "4", "100.5", "1E36".
std::string WireNumber(float value, std::string_view decimalSeparator);
std::string WireNumber(double value, std::string_view decimalSeparator);

// A readout's text: "0.099", "-2.000", "1E10".
std::string ReadoutNumber(float value, std::string_view decimalSeparator);

// A value to `digits` significant digits in a sentence, trailing zeros
// dropped, the power of ten in words where it has one: "0.28", "350",
// "7.1 x 10^-5".
std::string SignificantInWords(double value, int digits, std::string_view decimalSeparator);

// A clause said on its own as a sentence: "x 2.000 m, y 0.000 m: the field
// is undefined on the wire's end."
std::string AsSentence(std::string_view clause);

} // namespace app
