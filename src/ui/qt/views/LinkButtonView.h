// Text buttons (CTextButton): a link in the accent colour, underlined on
// hover; they act as buttons.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class LinkButtonView : public ButtonView {
public:
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
