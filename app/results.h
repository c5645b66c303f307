#pragma once
// What the program's commands and questions hand back to a front end: plain
// records of texts and numbers, named in the program's terms, that a front
// end shows as they are. Apart from the program itself (program.h), so that
// the words about them (describe.h) need not know the program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_report.h"
#include "app/exact_comparison.h"
#include "app/window_layout.h"

namespace app {

struct PlotResult {
    std::optional<ErrorReport> error;  // absent when the Plot ran to its end
    LayoutRect changed;                // what the front end repaints, in client pixels
};

// The five readouts of a probe, as the labels show them.
struct Readouts {
    std::string x, y;       // m
    std::string ex, ey, e;  // N/C
    // The readout of the quantity a readout label of the layout table shows
    // ("x", "y", "Ex", "Ey", "E").
    const std::string& Of(std::string_view quantity) const;
};

struct ProbeResult {
    std::optional<Readouts> readouts;  // absent when the probe faulted
    std::optional<ErrorReport> error;
    std::optional<ExactComparison> exact;  // with the readouts, never without
    // With the readouts: them as one sentence with their units; the notes
    // of the exact field beside them; both, as what the probe found; and the
    // wire they were computed for, as the program read it (m, 10^-10 C/m).
    // A probe that faulted on the wire says why in `spoken` alone: "x 2.000
    // m, y 0.000 m: the field is undefined on the wire's end".
    std::string spoken;
    std::string notes;
    // The notes worth saying after every probe (NotesWorthSaying): those
    // of readouts far enough from the exact field to matter.
    std::string spokenNotes;
    std::string found;
    std::string length, density;
    // With the readouts: the probed point as the record holds it (m), and
    // the exact potential there as the page shows it and as a reading's
    // cell ("V 5.198 V", "5.198"; "V undefined" on the wire).
    float pointX = 0, pointY = 0;
    std::string potentialShown, potentialCell;
};

// What a screen reader says at once, then after a pause.
struct Speech {
    std::string text, detail;
};

// What the walk drew: how many arrows are visible (head above the
// threshold), and the first of the strongest among them in walk order.
struct StrongestArrow {
    float x, y;       // the grid point, m
    float magnitude;  // N/C, before the arrow is shortened
};
struct ArrowTally {
    std::size_t visible = 0;
    std::optional<StrongestArrow> strongest;
};

// The field's magnitude on the wire's perpendicular bisector (the y axis) at
// a distance from the wire, as the program's own integration gives it: how
// E falls off, in words beside the picture.
struct BisectorField {
    float distance;   // m
    float magnitude;  // N/C
};

// The exact field on the x axis at the first probe point past the wire's
// right end (its mirror image past the left end has the same): far
// stronger than at any arrow, which the grid never puts so close.
struct FieldBeyondEnd {
    float x;           // m
    double magnitude;  // N/C
};

// How the last Plot ended and what it drew: what a description of the
// drawing area says.
struct PlotSummary {
    enum class Outcome {
        None,      // no Plot yet
        Blank,     // an error before anything was drawn
        Complete,  // axes, wire and every arrow
        Faulted,   // an error after the axes and the wire, with the arrows before it
        Stopped,   // stopped by the user part-way
    };
    Outcome outcome = Outcome::None;
    float length = 0;    // m, as read by this Plot
    double density = 0;  // 10^-10 C/m, as read by this Plot
    float chargeDensity = 0;  // C/m, as stored: zero where the wire has no field
    ArrowTally arrows;
    // At 1, 5 and 10 m; empty where one of them faults.
    std::vector<BisectorField> bisector;
    // Absent where the wire has no field or its ends lie outside the area.
    std::optional<FieldBeyondEnd> beyondEnd;
};

// What the Explore window shows of the program: the wire the record holds
// (what a probe uses) and the point of the last probe since the last Plot.
struct LessonSubject {
    float length = 0;         // m, as the record holds it
    float chargeDensity = 0;  // C/m, likewise
    // Where the lesson is: the last probe's point (a failed probe's too)
    // where there has been one since the last Plot; else the records' own
    // point before any probe (ExploreRecord with pointGiven false).
    bool probed = false;
    float x = 0, y = 0;  // m
    // Whether the drawing area shows the wire, so that its field lines and
    // equipotentials have a picture to go over.
    bool plotted = false;
    // The potential at the probed point ("V 5.197 V", "V undefined" on the
    // wire), or before a probe the note that says where it will show; and
    // what a screen reader calls it.
    std::string potential, potentialName;
    // The wire of the last Plot as the captions of the charts' pictures
    // begin (WireCaption): "Wire 4 m, 2 x 10^-10 C/m.".
    std::string wire;
    std::string decimalSeparator;
    // Every member counts: a view that asks whether the lesson has changed
    // sees a member added later without being told.
    bool operator==(const LessonSubject&) const = default;
};

// A point typed in metres, as the pixel of Shape1 a press there would be:
// X = 200 + x / 0.05 and Y = 200 - y / 0.05 to the nearest pixel, halves
// away from zero, held to 0..399. The texts are read as the input boxes'
// and stored in single precision as the record's point is: a number beyond
// that range is the input boxes' overflow error.
struct TypedPoint {
    int X = 0, Y = 0;
    std::optional<ErrorReport> error;  // a text that is not a number
    // Empty when the typed point lies inside the drawing area (any point
    // there lands on the nearest pixel, as a press would); else which point
    // of the area the probe uses.
    std::string note;
};

// The wire the record holds, as read: what a probe uses, which a failed Plot
// may have changed only in part. The values are the magnitudes read, the
// length as stored and the density in the input box's units (before its
// scaling to C/m, which may leave the single range of the box's units).
struct WireAsRead {
    float length = 0;
    double density = 0;
    // Whether the last Plot read a negative length or density, whose sign
    // the program drops: the picture alone would not say so.
    bool lengthSignDropped = false;
    bool densitySignDropped = false;
};

// The retained picture of the client area, row after row from the top.
struct PictureView {
    const std::uint32_t* bits;  // 0xFFRRGGBB a pixel (Qt's RGB32)
    int width, height;
    // The colour at (x, y) as 0xRRGGBB; the point must lie inside.
    Color PixelAt(int x, int y) const {
        return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
};

} // namespace app
