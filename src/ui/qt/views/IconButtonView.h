// Buttons with an icon before the title (CIconButton): the push button's face
// with the icon and title centred together.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class IconButtonView : public ButtonView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
