// Writes the page's window from the window's layout table, when the site is
// built:
//   <site>/index.html        page/index.html with the window's controls
//                            where it says @window-controls, and the
//                            drawing area's keys in the core's words where
//                            it says @keyboard-help, and the error box's
//                            opening with its spoken name where it says
//                            @error-box
//   <site>/style.css         page/style.css with the window's places, sizes,
//                            fonts and colours where it says @window-styles
//   <site>/window_layout.js  the client size, the colours, the window font,
//                            the drawing area, the axis labels, the readouts
//                            and the probe cursor's keys, for the page's
//                            scripts
//   <site>/messages.js       the message table, for the page's words.js
// and, where a third path is given, the worked examples of the C++ formatter
// that the page's test holds words.js against.
// Usage: quelvane_page_layout <page folder> <site folder> [<examples file>]
//
// The markup gives each control the element a browser offers for it and
// what the page adds for screen readers: captions tied to their input
// boxes, the readouts named by quantity and unit and spoken together in one
// polite sentence, the axis labels left to the drawing area's description,
// the drawing area a slider that the keyboard's probe cursor moves.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/describe.h"
#include "app/json_text.h"
#include "app/say.h"
#include "app/window_layout.h"

namespace {

using app::Control;
using app::operator""_is;
using app::ControlKind;

// ---- what the page adds to the window's controls ----

// Labels that caption an input box: the box takes its name from them.
struct Caption {
    std::string_view label, box;
};
constexpr Caption kCaptions[] = {{"Label1", "Edit1"}, {"Label2", "Edit2"}};

// Labels that say more about a control than its name: the density's scale.
struct Description {
    std::string_view control, label;
};
constexpr Description kDescriptions[] = {{"Edit2", "Label12"}};

// The page's own element where a screen reader finds the keys of the
// drawing area.
constexpr std::string_view kKeyboardHelp = "KeyboardHelp";

std::optional<std::string_view> BoxCaptionedBy(std::string_view label) {
    for (const Caption& caption : kCaptions)
        if (caption.label == label)
            return caption.box;
    return std::nullopt;
}

std::optional<std::string_view> CaptionOf(std::string_view box) {
    for (const Caption& caption : kCaptions)
        if (caption.box == box)
            return caption.label;
    return std::nullopt;
}

std::optional<std::string_view> DescriptionOf(std::string_view control) {
    for (const Description& description : kDescriptions)
        if (description.control == control)
            return description.label;
    return std::nullopt;
}

bool IsDescription(std::string_view label) {
    for (const Description& description : kDescriptions)
        if (description.label == label)
            return true;
    return false;
}

bool IsAxisLabel(const Control& control) {
    for (const app::AxisLabel& label : app::AxisLabels())
        if (label.control == &control)
            return true;
    return false;
}

bool HoldsOnlyAxisLabels(const Control& container) {
    const std::vector<const Control*> children = app::ChildrenOf(container.name);
    for (const Control* child : children)
        if (!IsAxisLabel(*child))
            return false;
    return !children.empty();
}

bool HoldsReadouts(const Control& container) {
    for (const Control* child : app::ChildrenOf(container.name))
        if (child->readout)
            return true;
    return false;
}

// ---- text ----

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A caption as the window shows it: where HTML would fold a blank away (at
// either end, or beside another), every blank of it is a no-break space.
std::string CaptionText(std::string_view text) {
    const bool foldable = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                            text.find("  ") != std::string_view::npos);
    std::string out;
    for (const char c : Escaped(text))
        out += foldable && c == ' ' ? std::string("&nbsp;") : std::string(1, c);
    return out;
}

std::string Px(int value) { return std::to_string(value) + "px"; }

std::string Hex(app::Color colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        out += kDigits[(colour >> shift) & 0xFu];
    return out;
}

std::string FontClass(app::LayoutFont font) { return "f-" + std::string(app::StyleOf(font).name); }

// A font as CSS's font shorthand: the Linux face, which the page carries.
std::string CssFont(const app::FontStyle& style) {
    return std::string(style.bold ? "bold " : "") + Px(style.pixelSize) + " \"" + std::string(style.linuxFace) +
           "\", " + (style.monospaced ? "monospace" : "sans-serif");
}

app::Color TextColour(const app::FontStyle& style) { return style.colour.value_or(app::kWindowText); }

// ---- the markup ----

class Markup {
public:
    std::string Window() {
        Line(1, "<canvas id=\"" + std::string(app::kWindowName) + "\" width=\"" + std::to_string(app::kClientWidth) +
                    "\" height=\"" + std::to_string(app::kClientHeight) +
                    "\" role=\"img\" aria-label=\"" + Escaped(app::Say("picture.none")) + "\"></canvas>");
        const Control* drawingArea = nullptr;
        for (const Control* control : app::ChildrenOf(app::kWindowName)) {
            if (control->kind == ControlKind::DrawingArea) {
                drawingArea = control;
                continue;
            }
            out_ += '\n';
            Container(*control);
        }
        if (drawingArea != nullptr) {
            out_ += '\n';
            Line(1, "<!-- The drawing area after the panels: on top of them at its edges, and");
            Line(1, "     next in the tab order after Exit. -->");
            DrawingArea(*drawingArea);
        }
        out_ += '\n';
        PopupMenu();
        return out_;
    }

private:
    void Line(int depth, const std::string& text) { out_ += std::string(2 * static_cast<std::size_t>(depth), ' ') + text + '\n'; }

    static std::string Opening(std::string_view element, const Control& control, const std::string& classes) {
        return '<' + std::string(element) + " id=\"" + std::string(control.name) + "\" class=\"" + classes + '"';
    }

    // A group box or a panel with its controls: first those the keyboard
    // does not reach, in the table's order, then those it does, in the tab
    // order, each with its caption before it and its description after.
    void Container(const Control& container) {
        const std::string classes = std::string(container.kind == ControlKind::GroupBox ? "group " : "panel ") +
                                    FontClass(*container.font);
        std::string attributes;
        if (HoldsReadouts(container))
            attributes += " aria-live=\"polite\"";
        const bool hidden = HoldsOnlyAxisLabels(container);
        if (hidden)
            attributes += " aria-hidden=\"true\"";
        const std::string_view element = container.kind == ControlKind::GroupBox ? "fieldset" : "div";
        Line(1, Opening(element, container, classes) + attributes + '>');
        if (container.kind == ControlKind::GroupBox)
            Line(2, "<legend>" + CaptionText(container.text.Shown()) + "</legend>");

        std::vector<const Control*> keyboard;
        for (const Control* child : app::ChildrenOf(container.name)) {
            if (app::TakesFocus(*child))
                keyboard.push_back(child);
            else if (!BoxCaptionedBy(child->name) && !IsDescription(child->name))
                Child(*child, *container.font, hidden);
        }
        for (const Control* stop : app::TabCycle()) {
            if (stop->parent != container.name)
                continue;
            if (const std::optional<std::string_view> caption = CaptionOf(stop->name))
                Child(ControlNamed(*caption), *container.font, hidden);
            Child(*stop, *container.font, hidden);
            if (const std::optional<std::string_view> description = DescriptionOf(stop->name))
                Child(ControlNamed(*description), *container.font, hidden);
        }
        if (HoldsReadouts(container)) {
            Line(2, "<!-- What a screen reader says after a probe: the five readouts in one");
            Line(2, "     short sentence, each with its quantity and unit. -->");
            Line(2, "<span id=\"ProbeSpoken\" class=\"visually-hidden\"></span>");
        }
        Line(1, "</" + std::string(element) + '>');
    }

    static const Control& ControlNamed(std::string_view name) { return *app::FindControl(name); }

    // A control inside a group box or panel: a font class where its font is
    // not its container's.
    void Child(const Control& control, app::LayoutFont containerFont, bool insideHidden) {
        const std::string fontClass =
            control.font && *control.font != containerFont ? ' ' + FontClass(*control.font) : std::string();
        switch (control.kind) {
        case ControlKind::Label: Label(control, fontClass, insideHidden); break;
        case ControlKind::Edit: Edit(control); break;
        case ControlKind::Button:
            Line(2, Opening("button", control, "button") + " type=\"button\">" + CaptionText(control.text.Shown()) + "</button>");
            break;
        case ControlKind::DrawingArea:
        case ControlKind::GroupBox:
        case ControlKind::Panel: break;
        }
    }

    void Label(const Control& control, const std::string& fontClass, bool insideHidden) {
        const std::string text = CaptionText(control.text.Shown());
        if (const std::optional<std::string_view> box = BoxCaptionedBy(control.name)) {
            Line(2, Opening("label", control, "label" + fontClass) + " for=\"" + std::string(*box) + "\">" + text +
                        "</label>");
        } else if (control.readout) {
            // Named by what it shows; read out in the group's sentence, not
            // number by number.
            const std::string name = app::Say("readout.heading", "quantity"_is = control.readout->quantity,
                                              "unit"_is = control.readout->unit);
            Line(2, Opening("output", control, "label readout" + fontClass) + " aria-label=\"" + Escaped(name) +
                        "\" aria-live=\"off\">" + text + "</output>");
        } else {
            const bool hidden = IsAxisLabel(control) && !insideHidden;
            Line(2, Opening("span", control, "label" + fontClass) + (hidden ? " aria-hidden=\"true\"" : "") + '>' +
                        text + "</span>");
        }
    }

    void Edit(const Control& control) {
        std::string line = Opening("input", control, "edit") + " type=\"text\" value=\"" + Escaped(control.text.Shown()) +
                           "\" spellcheck=\"false\" autocomplete=\"off\"";
        if (const std::optional<std::string_view> description = DescriptionOf(control.name))
            line += " aria-describedby=\"" + std::string(*description) + '"';
        Line(2, line + '>');
    }

    // A slider whose value is the probe cursor's column, at its home until
    // the page moves it; the keys that move it are described beside the
    // window.
    void DrawingArea(const Control& control) {
        Line(1, "<div id=\"" + std::string(control.name) + "\" tabindex=\"0\" role=\"slider\" aria-label=\"" +
                    Escaped(control.accessibleName.Shown()) + "\" aria-describedby=\"" + std::string(kKeyboardHelp) + "\"");
        Line(1, "     aria-valuemin=\"0\" aria-valuemax=\"" + std::to_string(control.rect.width - 1) +
                    "\" aria-valuenow=\"" + std::to_string(app::kProbeCursor.home) + "\"></div>");
    }

    void PopupMenu() {
        Line(1, "<div id=\"" + std::string(app::kPopupMenuName) + "\" class=\"menu " + FontClass(app::kWindowFont) +
                    "\" role=\"menu\" aria-label=\"" + Escaped(app::kWindowTitle) + "\" hidden>");
        for (const app::MenuItem& item : app::kPopupMenu) {
            if (item.IsSeparator())
                Line(2, "<div id=\"" + std::string(item.name) + "\" class=\"separator\" role=\"separator\"></div>");
            else
                Line(2, "<div id=\"" + std::string(item.name) + "\" class=\"menuitem\" role=\"menuitem\" tabindex=\"-1\">" +
                            CaptionText(item.caption.Shown()) + "</div>");
        }
        Line(1, "</div>");
    }

    std::string out_;
};

// ---- the styles ----

std::string Styles() {
    std::ostringstream css;
    const app::LayoutRect& shape = app::kShape1;
    css << "/* The window's layout: written from the layout table when the page is built. */\n"
        << ":root {\n"
        << "  --face: " << Hex(app::kButtonFace) << ";  /* the window's button-face colour */\n"
        << "  --client-width: " << Px(app::kClientWidth) << "; --client-height: " << Px(app::kClientHeight) << ";\n"
        << "  --shape1-left: " << Px(shape.left) << "; --shape1-top: " << Px(shape.top)
        << "; --shape1-width: " << Px(shape.width) << "; --shape1-height: " << Px(shape.height) << ";\n"
        << "}\n";
    css << "/* Fonts of the layout, as the desktop window maps them to Debian's fonts. */\n";
    for (const app::FontStyle& style : app::kFonts) {
        css << '.' << "f-" << style.name << " { font: " << CssFont(style) << "; color: " << Hex(TextColour(style)) << ';'
            << (style.underline ? " text-decoration: underline;" : "") << " }\n";
    }
    css << "/* Every control at its place; labels keep at least their width and grow\n"
           "   to the right with their text. */\n";
    for (const Control& control : app::kControls) {
        const app::LayoutRect& r = control.rect;
        css << '#' << control.name << " { left: " << Px(r.left) << "; top: " << Px(r.top) << "; "
            << (control.kind == ControlKind::Label ? "min-width: " : "width: ") << Px(r.width)
            << "; height: " << Px(r.height) << "; }\n";
    }
    return css.str();
}

// ---- the module for the page's scripts ----

std::string JsRect(const app::LayoutRect& r) {
    return "left: " + std::to_string(r.left) + ", top: " + std::to_string(r.top) + ", width: " + std::to_string(r.width) +
           ", height: " + std::to_string(r.height);
}

std::string Module() {
    std::ostringstream js;
    js << "// The window's layout for the page's scripts: written from the layout\n"
          "// table when the page is built.\n\n"
          "// The client area, in CSS pixels.\n"
       << "export const CLIENT_WIDTH = " << app::kClientWidth << ";\n"
       << "export const CLIENT_HEIGHT = " << app::kClientHeight << ";\n"
       << "// The window's button-face colour.\n"
       << "export const BUTTON_FACE = " << app::JsonString(Hex(app::kButtonFace)) << ";\n"
       << "// The window's own font (CSS) and text colour.\n"
       << "export const WINDOW_FONT = Object.freeze({ font: " << app::JsonString(CssFont(app::StyleOf(app::kWindowFont)))
       << ", colour: " << app::JsonString(Hex(TextColour(app::StyleOf(app::kWindowFont)))) << " });\n"
       << "// The drawing area in the client area.\n"
       << "export const SHAPE1 = Object.freeze({ " << JsRect(app::kShape1) << " });\n"
       << "// The axis numbers and names beside the drawing area: each label's text,\n"
          "// its rectangle relative to the drawing area's top-left corner (it grows\n"
          "// to the right with its text), its font (CSS) and text colour.\n"
       << "export const AXIS_LABELS = Object.freeze([\n";
    for (const app::AxisLabel& label : app::AxisLabels()) {
        const app::FontStyle& style = app::StyleOf(*label.control->font);
        js << "  Object.freeze({ name: " << app::JsonString(label.control->name)
           << ", text: " << app::JsonString(label.control->text.Shown()) << ", " << JsRect(label.aroundShape1)
           << ", font: " << app::JsonString(CssFont(style)) << ", colour: " << app::JsonString(Hex(TextColour(style)))
           << " }),\n";
    }
    js << "]);\n"
       << "// A figure's room around the drawing area and its labels, and between\n"
          "// them and the caption, in the figure's pixels at scale 1.\n"
       << "export const FIGURE_MARGIN = " << app::kFigureMargin << ";\n"
       << "export const CAPTION_GAP = " << app::kCaptionGap << ";\n"
       << "// The readouts in the table's order: each label's name, the symbol of\n"
          "// the quantity it shows (a probe's answer keys its readouts and notes by\n"
          "// it) and its unit.\n"
       << "export const READOUTS = Object.freeze([\n";
    for (const Control& control : app::kControls) {
        if (!control.readout)
            continue;
        js << "  Object.freeze({ name: " << app::JsonString(control.name)
           << ", quantity: " << app::JsonString(control.readout->quantity)
           << ", unit: " << app::JsonString(control.readout->unit) << " }),\n";
    }
    js << "]);\n"
       << "// The keyboard's probe cursor, in pixels of the drawing area: where it\n"
          "// stands before any press and where Home takes it, and how far\n"
          "// Shift+arrow moves it.\n"
       << "export const PROBE_CURSOR = Object.freeze({ home: " << app::kProbeCursor.home
       << ", leap: " << app::kProbeCursor.leap << " });\n";
    return js.str();
}

// ---- the message table for the page's scripts ----

// Every message of the table as the current catalogue has it: its forms
// (one, or one for each plural form) and the placeholder whose count picks
// the form; and the catalogue's plural rule as a PO file's header says it.
std::string MessagesModule() {
    const app::Catalogue& catalogue = app::CurrentCatalogue();
    std::ostringstream js;
    js << "// The program's messages (app/messages.h), as the page's words.js says\n"
          "// them: written from the message table when the page is built.\n\n"
          "// How a count picks a form, as a PO file's header says it.\n"
       << "export const PLURAL_FORMS = " << app::JsonString(catalogue.PluralForms()) << ";\n"
       << "// Each message by its key: its forms (the text; with a plural, one for\n"
          "// each plural form) and the placeholder whose count picks the form.\n"
       << "export const MESSAGES = Object.freeze({\n";
    for (const app::Message& message : app::kMessages) {
        const app::MessageKey key = *app::MessageKey::Find(message.key);
        std::vector<std::string> forms;
        if (message.plural.empty())
            forms.push_back(app::JsonString(catalogue.Text(key, std::nullopt)));
        else
            for (const std::uint64_t count : {1, 2})  // English's two forms
                forms.push_back(app::JsonString(catalogue.Text(key, count)));
        js << "  " << app::JsonString(message.key) << ": Object.freeze({ forms: Object.freeze("
           << app::JsonArray(forms) << ")"
           << (message.plural.empty() ? "" : ", count: " + app::JsonString(message.count)) << " }),\n";
    }
    js << "});\n";
    return js.str();
}

// What the C++ formatter says for a few messages, values, joins and lists,
// for the page's test that its say() says the same: a JSON array of
// {key, values, said} (a count as a number), {join: [...], said} and
// {list: [...], said}.
std::string WorkedExamples() {
    using app::Fill;
    const auto text = [](std::string_view name, std::string value) { return Fill{name, std::move(value), {}}; };
    const auto count = [](std::string_view name, std::uint64_t n) { return Fill{name, std::to_string(n), n}; };
    const std::vector<std::pair<std::string_view, std::vector<Fill>>> cases = {
        {"caption.no-wire", {}},
        {"readings.copied", {count("rows", 0)}},
        {"readings.copied", {count("rows", 1)}},
        {"readings.copied", {count("rows", 2)}},
        {"readings.clear-question", {count("rows", 21)}},
        {"picture.complete", {text("wire", "a 4 m wire"), text("drawn", "the axes"), count("arrows", 1)}},
        {"picture.complete", {text("wire", "a 4 m wire"), text("drawn", "the axes"), count("arrows", 176)}},
        {"preset.ignored", {text("names", "'a'"), count("count", 1)}},
        {"preset.ignored", {text("names", "'a' and 'b'"), count("count", 2)}},
        {"error.not-a-number", {text("text", std::string("4\0x {text}", 10))}},
        {"probe.unplotted-both",
         {text("length", "6"), text("density", "2"), text("typedLength", "12,5"), text("typedDensity", "{}")}},
        {"chart.method.program-intervals", {count("intervals", 300)}},
        {"readings.row-removed", {count("row", 2)}},
        {"ended.broken", {text("reason", "Error: 'x' & <y>")}},
    };
    std::vector<std::string> examples;
    for (const auto& [key, fills] : cases) {
        app::JsonMembers values;
        for (const Fill& fill : fills)
            values.emplace_back(std::string(fill.name), fill.count ? fill.text : app::JsonString(fill.text));
        examples.push_back(app::JsonObject({{"key", app::JsonString(key)},
                                            {"values", app::JsonObject(values)},
                                            {"said", app::JsonString(*app::SayAtRunTime(key, fills))}}));
    }
    const std::vector<std::vector<std::string>> parts = {{}, {"One."}, {"One.", "", "Two."}, {"A.", "B.", "C."}};
    for (const std::vector<std::string>& sentences : parts) {
        std::vector<std::string> quoted;
        for (const std::string& sentence : sentences)
            quoted.push_back(app::JsonString(sentence));
        examples.push_back(app::JsonObject(
            {{"join", app::JsonArray(quoted)}, {"said", app::JsonString(app::JoinSentences(sentences))}}));
        examples.push_back(
            app::JsonObject({{"list", app::JsonArray(quoted)}, {"said", app::JsonString(app::ListOf(sentences))}}));
    }
    return app::JsonArray(examples) + "\n";
}

// ---- files ----

std::optional<std::string> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The drawing area's keys, in the core's words, as the window says them
// after its own way in.
// The error box keeps the program's name as its caption; a screen reader
// calls it by a sentence, as the window's.
std::string ErrorBoxOpening() {
    return "<dialog id=\"ErrorBox\" role=\"alertdialog\" aria-label=\"" + Escaped(app::Say("error.box-name")) +
           "\" aria-describedby=\"ErrorBoxText\" class=\"f-window\">\n";
}

std::string KeyboardHelp() {
    return "  <p id=\"" + std::string(kKeyboardHelp) + "\">" + Escaped(app::PageKeysHelp()) + "</p>\n";
}

// `page` with the one line that holds `marker` replaced by `block`.
std::optional<std::string> Filled(const std::string& page, std::string_view marker, const std::string& block) {
    const std::size_t at = page.find(marker);
    if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos)
        return std::nullopt;
    const std::size_t lineStart = page.rfind('\n', at) + 1;  // npos + 1 == 0: the first line
    const std::size_t lineEnd = page.find('\n', at);
    return page.substr(0, lineStart) + block + (lineEnd == std::string::npos ? "" : page.substr(lineEnd + 1));
}

// A line to fill in: where it says `marker`, `block`.
struct Fill {
    std::string_view marker;
    std::string block;
};

bool FillPage(const std::string& from, const std::string& to, const std::vector<Fill>& fills) {
    std::optional<std::string> filled = Read(from);
    if (!filled) {
        std::cerr << "quelvane_page_layout: cannot read " << from << '\n';
        return false;
    }
    for (const Fill& fill : fills) {
        filled = Filled(*filled, fill.marker, fill.block);
        if (!filled) {
            std::cerr << "quelvane_page_layout: " << from << " must say " << fill.marker << " on one line, once\n";
            return false;
        }
    }
    if (!Write(to, *filled)) {
        std::cerr << "quelvane_page_layout: cannot write " << to << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: quelvane_page_layout <page folder> <site folder> [<worked examples file>]\n";
        return 2;
    }
    const std::string page = argv[1], site = argv[2];
    const bool written =
        FillPage(page + "/index.html", site + "/index.html",
                 {{"@window-controls", Markup().Window()},
                  {"@keyboard-help", KeyboardHelp()},
                  {"@error-box", ErrorBoxOpening()}}) &&
        FillPage(page + "/style.css", site + "/style.css", {{"@window-styles", Styles()}});
    if (!written)
        return 1;
    const std::vector<std::pair<std::string, std::string>> files = {
        {site + "/window_layout.js", Module()},
        {site + "/messages.js", MessagesModule()},
    };
    for (const auto& [path, text] : files) {
        if (!Write(path, text)) {
            std::cerr << "quelvane_page_layout: cannot write " << path << '\n';
            return 1;
        }
    }
    if (argc == 4 && !Write(argv[3], WorkedExamples())) {
        std::cerr << "quelvane_page_layout: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
