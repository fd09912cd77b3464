// The DPI slider (DPISlider): a slider with the low and high end texts under
// its track.
#pragma once

#include "ui/qt/views/SliderView.h"

namespace DUI {

class DpiSliderView : public SliderView {
public:
    bool accepts(const MControl& control) const override;

protected:
    EndLabels endLabels(const MControl& control) const override;
};

}  // namespace DUI
