#pragma once
// The window's controls built from the layout table, and its context menu
// from the menu table: each widget named, placed and in its font, as a child
// of the window. The window's members each take theirs by name.

#include <map>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>

#include "app/window_layout.h"

class QLabel;
class QWidget;

namespace ui {

// A name of the layout table or of the menu table; any other name stops the
// build.
struct ControlName {
    consteval ControlName(const char* text) : name(text) {  // NOLINT: implicit, for member initialisers
        if (!IsControlName(name) && !IsMenuName(name))
            throw "not a control of the layout table nor of the menu";
    }
    std::string_view name;

private:
    // By index rather than by address: GCC's UBSan build cannot evaluate a
    // comparison of addresses at compile time.
    static constexpr bool IsControlName(std::string_view name) {
        for (std::size_t i = 0; i < app::kControls.size(); ++i)
            if (app::kControls[i].name == name)
                return true;
        return false;
    }
    static constexpr bool IsMenuName(std::string_view name) {
        if (name == app::kPopupMenuName)
            return true;
        for (std::size_t i = 0; i < app::kPopupMenu.size(); ++i)
            if (app::kPopupMenu[i].name == name)
                return true;
        return false;
    }
};

class WindowControls {
public:
    // Builds every control in the table's order (parents first) and the
    // menu with its items, all owned by `window`.
    explicit WindowControls(QWidget* window);

    // The control or menu item called `name`, as what the window's member of
    // that name holds. A kind that disagrees with the member is a fault of
    // the program: it throws.
    // (Defined for the window's kinds of control in window_controls.cpp.)
    template <typename T>
    T* Take(ControlName name) const;

private:

    std::map<std::string, QObject*, std::less<>> built_;
};

// A label's caption: it keeps at least its designed width and grows to the
// right when its text needs more room.
void SetCaption(QLabel* label, const QString& text);

} // namespace ui
