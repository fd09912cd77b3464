// The connection state label (CDeviceState): the title centred on a pill.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class DeviceStateView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
