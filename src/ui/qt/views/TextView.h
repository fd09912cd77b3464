// Static texts (MText): the title in the control's font, colour and
// alignment.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class TextView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
