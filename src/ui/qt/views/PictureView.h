// Pictures (MPicture): the skin picture stretched, or framed for show mode 3.
// A missing logo becomes the device name as a word mark, any other missing
// picture a quiet panel, so the place is never empty.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class PictureView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
