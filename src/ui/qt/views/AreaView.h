// The panels that group controls (CArea): a rounded panel in the area's fill
// colour, nothing when the area is transparent.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class AreaView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
