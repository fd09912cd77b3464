// Where the performance page's controls go: a pure function of the main
// window's client rectangle, the layout scale and the two option groups a
// model may switch off, so it is tested as a table and the page only applies
// it. Two columns: the DPI stages on the left; report rate, lift-off, sensor
// options and power options stacked on the right, a hidden group's place
// taken by the next one.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct PerformanceLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
        bool operator==(const Place&) const = default;
    };
    // Every control of the groups shown, in placing order; a hidden group's
    // controls are not placed (they keep their last place, unseen).
    std::vector<Place> places;
    bool liftOffShown = true;
    bool sensorShown = true;

    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

// A scale of 0 or below counts as 1.
PerformanceLayout performanceLayout(const DUI::Rect& client, float scale, bool showLiftOff, bool showSensor);

}  // namespace quorvik
