// Where the performance page's controls go: a pure function of the main
// window's client rectangle, the layout scale and the two option groups a
// model may switch off, so it is tested as a table and the page only applies
// it. Two columns: the DPI stages on the left; report rate, lift-off, sensor
// options and power options stacked on the right, a hidden group's place
// taken by the next one.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

namespace quorvik {

// Its places: every control of the groups shown, in placing order; a hidden
// group's controls are not placed (they keep their last place, unseen).
struct PerformanceLayout : PageLayout {
    bool liftOffShown = true;
    bool sensorShown = true;
};

// A scale of 0 or below counts as 1.
PerformanceLayout performanceLayout(const DUI::Rect& client, float scale, bool showLiftOff, bool showSensor);

}  // namespace quorvik
