// The colour swatches (CColorButton): a rounded swatch of the button's
// colour, ringed while checked or hovered; they act as buttons.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class ColorButtonView : public ButtonView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
