// The lighting sliders (LightSlider: brightness, speed): a slider with a dot
// under each of its few positions.
#pragma once

#include "ui/qt/views/SliderView.h"

namespace DUI {

class LightSliderView : public SliderView {
public:
    bool accepts(const MControl& control) const override;

protected:
    bool marksPositions() const override;
};

}  // namespace DUI
