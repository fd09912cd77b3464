// Where the macro page's controls go: a pure function of the main window's
// client rectangle and the layout scale, tested as a table; the page only
// applies it. Three columns: the macro list, the steps, and the recording,
// delay, playback and step-editor settings.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct MacroLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
    };
    std::vector<Place> places;
    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

// A scale of 0 or below counts as 1.
MacroLayout macroLayout(const DUI::Rect& client, float scale);

}  // namespace quorvik
