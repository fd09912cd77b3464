// Where a page's controls go, as its layout function computes it: each
// control's id with its rectangle, in placing order. Every page's layout is
// this list (some add what they decided, such as which groups show), so the
// page applies it and the tests read it the same way.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct PageLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places;

    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

}  // namespace quorvik
