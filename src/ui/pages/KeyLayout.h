// Where the button page's controls go: a pure function of the main window's
// client rectangle, the layout scale and the number of buttons, tested as a
// table; the page only applies it. The button list on the left, the function
// panel beside it, the mouse picture with its callouts over the frame's model
// picture, and the two editors over the picture while one is open.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct KeyLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;

    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

// A scale of 0 or below counts as 1; a negative count as none.
KeyLayout keyLayout(const DUI::Rect& client, float scale, int buttonCount);

}  // namespace quorvik
