// Toggle buttons (see ToggleButtonView.h).
#include "ui/qt/views/ToggleButtonView.h"

#include "ui/toolkit/MButton2.h"

namespace DUI {

bool ToggleButtonView::accepts(const MControl& control) const {
    return isA<MButton2>(control);
}

bool ToggleButtonView::isChecked(const MControl& control) const {
    // Any non-zero GetCheck value counts as checked.
    return as<MButton2>(control).GetCheck() != 0;
}

}  // namespace DUI
