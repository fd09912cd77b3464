// Grouping panels (see AreaView.h).
#include "ui/qt/views/AreaView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CArea.h"

namespace DUI {

bool AreaView::accepts(const MControl& control) const {
    return isA<CArea>(control);
}

// A transparent area paints nothing, so whatever lies behind it shows through; otherwise it paints
// a panel with corner radius 8 in its fill colour, read as a COLORREF with red in the low byte.
void AreaView::paint(QPainter& p, MControl& control, const QRect& r, const State&) const {
    const auto& area = as<CArea>(control);
    if (!area.IsTransparent())
        painting::roundedPanel(p, r, Theme::fromColorRef(area.GetFillColor()), Theme::border(), 8);
}

}  // namespace DUI
