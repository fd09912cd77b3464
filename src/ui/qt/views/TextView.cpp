// Static texts (see TextView.h).
#include "ui/qt/views/TextView.h"

#include "ui/qt/Painting.h"
#include "ui/toolkit/MText.h"

namespace DUI {

// The view is chosen by the control's type through isA.
bool TextView::accepts(const MControl& control) const {
    return isA<MText>(control);
}

void TextView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    // All drawing is done by painting::drawTitle, given the state's dialog font.
    painting::drawTitle(p, as<MText>(control), r, s.dialogFont);
}

}  // namespace DUI
