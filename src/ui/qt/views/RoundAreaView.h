// The rounded status panels (CRoundArea): a panel with a coloured dot and
// the title beside it.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class RoundAreaView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
};

}  // namespace DUI
