// The connection state label (see DeviceStateView.h).
#include "ui/qt/views/DeviceStateView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CDeviceState.h"

namespace DUI {

using namespace painting;

// A CDeviceState control is drawn by this view; any other control is refused.
bool DeviceStateView::accepts(const MControl& control) const {
    return isA<CDeviceState>(control);
}

void DeviceStateView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CDeviceState>(control);
    // The skin picture is drawn with a 6-pixel frame. When draw returns false, a panel whose
    // radius is half the height takes its place, which gives the label its pill shape.
    if (!SkinImages::instance().draw(p, c.GetImage(), r, SkinImages::Fit::Frame, 6))
        roundedPanel(p, r, withAlpha(Theme::panel(), 180), Theme::border(), r.height() / 2.0);
    QColor color = textColorOf(c);
    // The title is inset 8 pixels on each side so it stays clear of the pill's rounded ends.
    drawTitle(p, c, r.adjusted(8, 0, -8, 0), s.dialogFont, &color, Qt::AlignCenter);
}

}  // namespace DUI
