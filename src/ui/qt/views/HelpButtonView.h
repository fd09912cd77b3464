// Help buttons (CHelpButton): a ringed question mark, in the accent on hover;
// they act as buttons.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class HelpButtonView : public ButtonView {
public:
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
