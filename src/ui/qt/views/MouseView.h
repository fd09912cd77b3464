// The mouse picture with its buttons' callouts (MouseCtrl): a line from each
// button's hot spot to a labelled pill; a click on a pill selects that
// button.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class MouseView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    // The picture at its natural size and the callouts may reach past the rectangle.
    QRect paintBounds(const MControl& control, const QRect& rect) const override;
    bool isInteractive() const override;
    int itemCount(const MControl& control) const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
};

}  // namespace DUI
