#pragma once
// The window's face, described once: every control's name, kind, place,
// text, font, tab order and parent, the client size, the colours and the
// seven fonts. The desktop window is built from this table; the page's
// window markup and styles are written from it when the page is built; a
// front end that needs a control's place or font asks here.
//
// Places are in pixels, relative to the top-left corner of the parent (for
// the window's direct children, of the client area). Labels size themselves
// to their text: each keeps at least its width here and grows to the right.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/say.h"

namespace app {

// A colour as 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;

inline constexpr int kClientWidth = 603;
inline constexpr int kClientHeight = 432;
inline constexpr std::string_view kWindowName = "Form1";
inline constexpr std::string_view kWindowTitle = "Quelvane";

// The window's button-face colour as the page paints it; the desktop takes
// its palette's, so that the window looks like the others on that desktop.
inline constexpr Color kButtonFace = 0xEFEFEF;
// The system's window-text colour where there is no system to ask (the page).
inline constexpr Color kWindowText = 0x000000;
inline constexpr Color kMaroon = 0x800000;

enum class LayoutFont { Window, Exponent, Hint, Heading, Strip, Tick, AxisName };
inline constexpr std::size_t kLayoutFontCount = 7;

struct FontStyle {
    std::string_view name;       // what the page's style classes call it
    std::string_view face;       // the designer's face
    std::string_view linuxFace;  // a face with the same metrics that Linux systems have (Liberation)
    bool monospaced;
    int pixelSize;  // character height without internal leading
    bool bold;
    bool underline;
    // None: the system's window-text colour.
    std::optional<Color> colour;
};

// In the order of LayoutFont.
inline constexpr std::array<FontStyle, kLayoutFontCount> kFonts{{
    {"window", "MS Sans Serif", "Liberation Sans", false, 11, false, false, std::nullopt},
    {"exponent", "Lucida Console", "Liberation Mono", true, 11, false, false, kBlack},
    {"hint", "Arial", "Liberation Sans", false, 13, false, false, kMaroon},
    {"heading", "MS Sans Serif", "Liberation Sans", false, 11, true, true, kBlack},
    {"strip", "MS Sans Serif", "Liberation Sans", false, 13, false, false, kMaroon},
    {"tick", "Courier New", "Liberation Mono", true, 11, false, false, kBlack},
    {"axis", "Courier New", "Liberation Mono", true, 15, false, false, kMaroon},
}};

constexpr const FontStyle& StyleOf(LayoutFont font) { return kFonts[static_cast<std::size_t>(font)]; }

inline constexpr LayoutFont kWindowFont = LayoutFont::Window;

enum class ControlKind { DrawingArea, GroupBox, Panel, Label, Edit, Button };

// "drawing area", "group box", ...: for listings.
std::string_view KindName(ControlKind kind);

struct LayoutRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const LayoutRect&) const = default;
};

// What a readout label shows, for the names screen readers give it.
struct ReadoutMeaning {
    std::string_view quantity;  // "Ex"
    std::string_view unit;      // "N/C"
};

inline constexpr int kNoTabStop = -1;

// A text of the layout: words of the message table, shown in the program's
// language (Words("window.plot")), or a literal that no language changes: a
// number, a unit, a symbol ("0.000", "N/C", "x =").
class LayoutText {
public:
    constexpr LayoutText() = default;
    template <std::size_t N>
    consteval LayoutText(const char (&literal)[N]) : english_(literal, N - 1) {}
    constexpr LayoutText(PlainKey words) : english_(words.Key().Entry().text), words_(words) {}

    // As shown: the message in the current language, or the literal.
    std::string Shown() const;
    // The table's English, or the literal: for what is decided when the
    // program is compiled.
    constexpr std::string_view English() const { return english_; }
    constexpr bool empty() const { return english_.empty(); }

private:
    std::string_view english_;
    std::optional<PlainKey> words_;
};

// A message of the table as a text of the layout.
template <std::size_t N>
consteval PlainKey Words(const char (&key)[N]) {
    return PlainKey(key);
}

struct Control {
    std::string_view name;
    ControlKind kind;
    std::string_view parent;  // kWindowName, or the group box or panel it stands in
    LayoutRect rect;
    LayoutText text;  // caption, group title or initial text; empty for none
    // None only for the drawing area, which has no text.
    std::optional<LayoutFont> font;
    // The designer's tab order among its parent's children; group boxes and
    // panels order the controls inside them but take no focus themselves.
    int tabOrder = kNoTabStop;
    // What a screen reader calls it where its text does not say it all.
    LayoutText accessibleName = {};
    std::optional<ReadoutMeaning> readout = std::nullopt;
};

namespace layout_rows {
using enum ControlKind;
using enum LayoutFont;
inline constexpr std::string_view kForm = kWindowName;
inline constexpr auto kNone = std::nullopt;
} // namespace layout_rows

// The controls in the designer's order: the window's own, then those of
// each group box and panel. A parent always comes before its children.
inline constexpr auto kControls = [] {
    using namespace layout_rows;
    return std::to_array<Control>({
        {"Shape1", DrawingArea, kForm, {170, 0, 400, 400}, "", kNone, kNoTabStop, Words("window.field-plot")},
        {"GroupBox1", GroupBox, kForm, {0, -2, 170, 196}, Words("window.inputs"), Window, 0},
        {"GroupBox2", GroupBox, kForm, {0, 194, 170, 206}, Words("window.outputs"), Window, 1},
        {"Panel1", Panel, kForm, {0, 400, 601, 41}, "", Strip, 2, Words("window.numbers-across")},
        {"Panel2", Panel, kForm, {570, 0, 33, 401}, "", Window, 3, Words("window.numbers-down")},

        {"Label1", Label, "GroupBox1", {8, 22, 110, 13}, Words("window.length"), Window},
        {"Edit1", Edit, "GroupBox1", {8, 37, 113, 21}, "4", Window, 0, Words("window.length-name")},
        {"Label2", Label, "GroupBox1", {8, 81, 112, 13}, Words("window.density"), Window},
        {"Label12", Label, "GroupBox1", {124, 105, 42, 11}, "x E-10", Exponent},
        {"Edit2", Edit, "GroupBox1", {8, 97, 113, 21}, "2", Window, 2, Words("window.density-name")},
        {"Button1", Button, "GroupBox1", {6, 148, 157, 33}, Words("window.plot"), Window, 1},

        {"Label11", Label, "GroupBox2", {11, 24, 150, 16}, Words("window.hint"), Hint},
        {"Label13", Label, "GroupBox2", {16, 48, 50, 13}, Words("window.position"), Heading},
        {"Label7", Label, "GroupBox2", {16, 64, 14, 13}, "x =", Window},
        {"Label9", Label, "GroupBox2", {56, 64, 27, 13}, "0.000", Window, kNoTabStop, "", ReadoutMeaning{"x", "m"}},
        {"Label14", Label, "GroupBox2", {96, 64, 8, 13}, "m", Window},
        {"Label8", Label, "GroupBox2", {16, 80, 14, 13}, "y =", Window},
        {"Label10", Label, "GroupBox2", {56, 80, 27, 13}, "0.000", Window, kNoTabStop, "", ReadoutMeaning{"y", "m"}},
        {"Label15", Label, "GroupBox2", {96, 80, 8, 13}, "m", Window},
        {"Label16", Label, "GroupBox2", {16, 123, 79, 13}, Words("window.field"), Heading, kNoTabStop,
         Words("window.field-name")},
        {"Label3", Label, "GroupBox2", {16, 139, 21, 13}, "Ex =", Window},
        {"Label5", Label, "GroupBox2", {56, 139, 27, 13}, "0.000", Window, kNoTabStop, "", ReadoutMeaning{"Ex", "N/C"}},
        {"Label17", Label, "GroupBox2", {120, 139, 20, 13}, "N/C", Window},
        {"Label4", Label, "GroupBox2", {16, 155, 21, 13}, "Ey =", Window},
        {"Label6", Label, "GroupBox2", {56, 154, 27, 13}, "0.000", Window, kNoTabStop, "", ReadoutMeaning{"Ey", "N/C"}},
        {"Label18", Label, "GroupBox2", {120, 155, 20, 13}, "N/C", Window},
        {"Label19", Label, "GroupBox2", {18, 171, 19, 13}, "E  =", Window},
        {"Label20", Label, "GroupBox2", {56, 170, 27, 13}, "0.000", Window, kNoTabStop, "", ReadoutMeaning{"E", "N/C"}},
        {"Label21", Label, "GroupBox2", {120, 170, 20, 13}, "N/C", Window},

        {"Label22", Label, "Panel1", {564, 3, 14, 14}, "10", Tick},
        {"Label23", Label, "Panel1", {162, 5, 21, 14}, "-10", Tick},
        {"Label24", Label, "Panel1", {262, 3, 14, 14}, "-5", Tick},
        {"Label25", Label, "Panel1", {468, 3, 7, 14}, "5", Tick},
        {"Label26", Label, "Panel1", {367, 3, 7, 14}, "0", Tick},
        {"Label32", Label, "Panel1", {367, 15, 9, 17}, "y", AxisName},
        {"Button2", Button, "Panel1", {2, 3, 156, 29}, Words("window.exit"), Strip, 0},

        {"Label27", Label, "Panel2", {4, 293, 14, 14}, "-5", Tick},
        {"Label28", Label, "Panel2", {9, 94, 7, 14}, "5", Tick},
        {"Label29", Label, "Panel2", {3, 1, 14, 14}, "10", Tick},
        {"Label30", Label, "Panel2", {9, 192, 7, 14}, "0", Tick},
        {"Label31", Label, "Panel2", {23, 190, 9, 17}, "x", AxisName},
    });
}();

// The window's context menu; its items have no place on the window. A
// caption "-" is a separator.
struct MenuItem {
    std::string_view name;
    LayoutText caption;
    constexpr bool IsSeparator() const { return caption.English() == "-"; }
};
inline constexpr std::string_view kPopupMenuName = "PopupMenu1";
inline constexpr std::array<MenuItem, 3> kPopupMenu{
    {{"Refresh1", Words("menu.plot")}, {"N1", "-"}, {"Exit1", Words("menu.exit")}}};

// The control called `name`, or null.
constexpr const Control* FindControl(std::string_view name) {
    for (const Control& control : kControls)
        if (control.name == name)
            return &control;
    return nullptr;
}

// The control called `name`, for names the code knows: a name that is not
// in the table stops the build.
consteval const Control& ControlNamed(std::string_view name) { return *FindControl(name); }

// Where `control` lies in the client area. (Every parent is in the table:
// window_layout.cpp checks the table when it is compiled.)
constexpr LayoutRect InWindow(const Control& control) {
    LayoutRect rect = control.rect;
    for (const Control* outer = FindControl(control.parent); outer != nullptr; outer = FindControl(outer->parent)) {
        rect.left += outer->rect.left;
        rect.top += outer->rect.top;
    }
    return rect;
}

inline constexpr LayoutRect kShape1 = InWindow(ControlNamed("Shape1"));

// The keyboard's probe cursor, in pixels of the drawing area: where it
// stands before any press and where Home takes it (the metres' origin), and
// how far Shift+arrow moves it (one metre; an arrow alone moves one pixel).
struct ProbeCursorKeys {
    int home;
    int leap;
};
inline constexpr ProbeCursorKeys kProbeCursor{200, 20};

// What a screen reader calls `control`: its accessible name, else a group
// box's title without the spaces that keep it off the frame's line ("
// Inputs " is "Inputs"); empty where the control's own text says it.
std::string ScreenReaderName(const Control& control);

// The readout labels, in the table's order (x, y, Ex, Ey, E).
std::vector<const Control*> ReadoutControls();

// Whether the Tab key stops at `control` itself: input boxes and push
// buttons; a group box or panel only orders the controls inside it, and
// labels and the drawing area take no focus.
bool TakesFocus(const Control& control);

// The controls that the Tab key visits, in its order: group boxes and
// panels by their tab order, the controls inside each by theirs.
std::vector<const Control*> TabCycle();

// The children of `parent` (kWindowName, a group box or a panel), in the
// table's order.
std::vector<const Control*> ChildrenOf(std::string_view parent);

// An axis number or name, with its rectangle relative to the drawing
// area's top-left corner (the labels lie beside the area, outside it).
struct AxisLabel {
    const Control* control;
    LayoutRect aroundShape1;
};

// The labels in the strips below and beside the drawing area (Label22 to
// Label32), in the table's order.
std::vector<AxisLabel> AxisLabels();

// A worksheet figure of the picture (the drawing area, its axis labels, a
// caption below): the room around the area and its labels, and between them
// and the caption, in the figure's pixels at scale 1.
inline constexpr int kFigureMargin = 8;
inline constexpr int kCaptionGap = 6;

} // namespace app
