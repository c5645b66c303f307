#include "app/window_layout.h"

#include <algorithm>
#include <type_traits>

#include "platform/canvas.h"
#include "plot/coordinates.h"

namespace app {

namespace {

// Where the control called `name` stands in the table; the table's size for
// none. (By index rather than by address: GCC's UBSan build cannot evaluate
// a comparison of addresses at compile time.)
constexpr std::size_t IndexOf(std::string_view name) {
    std::size_t i = 0;
    while (i < kControls.size() && kControls[i].name != name)
        ++i;
    return i;
}

// A parent before its children, so that a front end can build the controls
// in the table's order; every name once.
constexpr bool ParentsComeFirst() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control& control = kControls[i];
        if (control.parent == kWindowName)
            continue;
        const std::size_t parent = IndexOf(control.parent);
        if (parent >= i)  // none, or after its child
            return false;
        if (kControls[parent].kind != ControlKind::GroupBox && kControls[parent].kind != ControlKind::Panel)
            return false;
    }
    return true;
}

constexpr bool NamesAreUnique() {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (IndexOf(kControls[i].name) != i)
            return false;
    return true;
}

constexpr bool OnlyTheDrawingAreaHasNoFont() {
    return std::all_of(kControls.begin(), kControls.end(), [](const Control& control) {
        return control.font.has_value() == (control.kind != ControlKind::DrawingArea);
    });
}

static_assert(ParentsComeFirst());
static_assert(NamesAreUnique());
static_assert(OnlyTheDrawingAreaHasNoFont());
// The plot maps metres onto the drawing area where the layout puts it.
static_assert(kShape1 == LayoutRect{plot::DrawingBounds{}.Left, plot::DrawingBounds{}.Top,
                                    plot::DrawingBounds{}.Width, plot::DrawingBounds{}.Height});
static_assert(std::is_same_v<Color, platform::Color> && kBlack == platform::kBlack);
// The cursor's home is the point the probe reads as the origin, its leap a metre.
static_assert(kProbeCursor.home == plot::kProbeOrigin && kProbeCursor.leap == plot::kPixelsPerMetre);

void AddTabStops(std::string_view parent, std::vector<const Control*>& cycle) {
    std::vector<const Control*> stops;
    for (const Control* child : ChildrenOf(parent))
        if (child->tabOrder != kNoTabStop)
            stops.push_back(child);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });
    for (const Control* stop : stops) {
        if (TakesFocus(*stop))
            cycle.push_back(stop);
        else
            AddTabStops(stop->name, cycle);
    }
}

bool IsAxisStrip(std::string_view name) { return name == "Panel1" || name == "Panel2"; }

} // namespace

std::string LayoutText::Shown() const { return words_ ? Say(*words_) : std::string(english_); }

std::string ScreenReaderName(const Control& control) {
    if (!control.accessibleName.empty() || control.kind != ControlKind::GroupBox)
        return control.accessibleName.Shown();
    const std::string title = control.text.Shown();
    const std::size_t first = title.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first, title.find_last_not_of(' ') - first + 1);
}

bool TakesFocus(const Control& control) {
    return control.kind == ControlKind::Edit || control.kind == ControlKind::Button;
}

std::string_view KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::DrawingArea: return "drawing area";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::Panel: return "panel";
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "input box";
    case ControlKind::Button: return "push button";
    }
    return "control";
}

std::vector<const Control*> ChildrenOf(std::string_view parent) {
    std::vector<const Control*> children;
    for (const Control& control : kControls)
        if (control.parent == parent)
            children.push_back(&control);
    return children;
}

std::vector<const Control*> ReadoutControls() {
    std::vector<const Control*> readouts;
    for (const Control& control : kControls)
        if (control.readout)
            readouts.push_back(&control);
    return readouts;
}

std::vector<const Control*> TabCycle() {
    std::vector<const Control*> cycle;
    AddTabStops(kWindowName, cycle);
    return cycle;
}

std::vector<AxisLabel> AxisLabels() {
    std::vector<AxisLabel> labels;
    for (const Control& control : kControls) {
        if (control.kind != ControlKind::Label || !IsAxisStrip(control.parent))
            continue;
        LayoutRect rect = InWindow(control);
        rect.left -= kShape1.left;
        rect.top -= kShape1.top;
        labels.push_back({&control, rect});
    }
    return labels;
}

} // namespace app
