// Drop-down lists that can be marked as the active group (MComboBox2, the
// button page's function groups): the accent border shows the mark.
#pragma once

#include "ui/qt/views/ComboView.h"

namespace DUI {

class MarkedComboView : public ComboView {
public:
    bool accepts(const MControl& control) const override;

protected:
    bool isMarked(const MControl& control) const override;
};

}  // namespace DUI
