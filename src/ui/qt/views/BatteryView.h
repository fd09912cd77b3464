// The battery gauge (BatteryCtrl): the skin's battery filled to the level
// (or a drawn one), a bolt while charging, and the level in percent.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class BatteryView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
