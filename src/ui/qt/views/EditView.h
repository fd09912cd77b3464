// Edit fields (MEdit, NumberEdit, NumberEdit2): a QLineEdit stands in for
// the control. Typing reaches the control, which may refuse characters (the
// field then shows what it kept); Enter reaches it too.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class EditView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    bool hasNativeWidget() const override;
    QWidget* createNativeWidget(MControl& control, QWidget& parent, ViewHost& host) const override;
    void syncNativeWidget(MControl& control, QWidget& widget, const State& state) const override;
};

}  // namespace DUI
