// The lighting sliders (see LightSliderView.h).
#include "ui/qt/views/LightSliderView.h"

#include "ui/toolkit/LightSlider.h"

namespace DUI {

bool LightSliderView::accepts(const MControl& control) const {
    return isA<LightSlider>(control);
}

bool LightSliderView::marksPositions() const {
    return true;
}

}  // namespace DUI
