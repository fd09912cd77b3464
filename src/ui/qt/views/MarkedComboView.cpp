// Markable drop-down lists (see MarkedComboView.h).
#include "ui/qt/views/MarkedComboView.h"

#include "ui/toolkit/MComboBox2.h"

namespace DUI {

bool MarkedComboView::accepts(const MControl& control) const {
    return isA<MComboBox2>(control);
}

bool MarkedComboView::isMarked(const MControl& control) const {
    return as<MComboBox2>(control).GetCheck() != 0;
}

}  // namespace DUI
