// The toggle buttons (MButton2, MButton3): push buttons whose face is filled
// with the accent while checked.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class ToggleButtonView : public ButtonView {
public:
    bool accepts(const MControl& control) const override;

protected:
    bool isChecked(const MControl& control) const override;
};

}  // namespace DUI
