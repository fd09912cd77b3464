// Picture buttons (CImageButton: the window's close, minimise, settings and
// paging buttons): the skin picture, a soft highlight on hover (red for
// close), and a drawn glyph when the skin lacks the picture.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class ImageButtonView : public ButtonView {
public:
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
