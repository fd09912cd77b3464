// The progress bars (MProgress, MProgress2): a rounded track filled to the
// progress with an accent gradient.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class ProgressView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
