// The DPI slider (see DpiSliderView.h).
#include "ui/qt/views/DpiSliderView.h"

#include "ui/toolkit/DPISlider.h"

namespace DUI {

bool DpiSliderView::accepts(const MControl& control) const {
    return isA<DPISlider>(control);
}

// The control's low and high descriptions become the texts under the slider's left and right ends,
// in that order.
SliderView::EndLabels DpiSliderView::endLabels(const MControl& control) const {
    const auto& slider = as<DPISlider>(control);
    return {slider.GetLowDesc(), slider.GetHighDesc()};
}

}  // namespace DUI
