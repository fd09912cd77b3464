// The list of the mouse's buttons (MouseKeyCtrl): numbered rows with the
// button's name and the function bound to it; a click selects a button.
#pragma once

#include "ui/qt/views/RowListView.h"

namespace DUI {

class MouseKeyView : public RowListView {
public:
    MouseKeyView();

    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    int itemCount(const MControl& control) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
};

}  // namespace DUI
