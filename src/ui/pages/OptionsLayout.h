// Where the options page's controls go: a pure function of the main window's
// client rectangle, so it is tested as a table and the page only applies it.
// Two panels side by side under the return button: the program's options on
// the left (language, start-up, close button, restore), the versions with
// their update buttons, the second restore button and the web links on the
// right.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct OptionsLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
        bool operator==(const Place&) const = default;
    };
    // Every control of the page, in placing order, each panel before the
    // controls inside it.
    std::vector<Place> places;

    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

OptionsLayout optionsLayout(const DUI::Rect& client);

}  // namespace quorvik
