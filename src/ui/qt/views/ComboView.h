// Drop-down lists (MComboBox): a themed QComboBox stands in for the control;
// choosing an entry reaches the control.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class ComboView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    bool hasNativeWidget() const override;
    QWidget* createNativeWidget(MControl& control, QWidget& parent, ViewHost& host) const override;
    void syncNativeWidget(MControl& control, QWidget& widget, const State& state) const override;

protected:
    // Whether the box is marked as the active one (an accent border).
    virtual bool isMarked(const MControl& control) const;
};

}  // namespace DUI
