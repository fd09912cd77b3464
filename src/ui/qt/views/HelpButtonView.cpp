// Help buttons (see HelpButtonView.h).
#include "ui/qt/views/HelpButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MButton.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

void HelpButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MButton>(control);
    // The circle's diameter is the shorter side minus 2, centred in the rectangle. A 24×20 button
    // gets an 18-pixel circle offset by (3, 1).
    const int d = std::min(r.width(), r.height()) - 2;
    const QRectF circle(r.left() + (r.width() - d) / 2.0, r.top() + (r.height() - d) / 2.0, d, d);
    p.setPen(QPen(s.hover ? Theme::accent() : Theme::dimText(), 1.3));
    p.setBrush(s.hover ? withAlpha(Theme::accent(), 40) : Qt::transparent);
    p.drawEllipse(circle);
    // The question mark is two thirds of the diameter and never smaller than 9, so a diameter of
    // 18 gives 12.
    p.setFont(Theme::font({}, std::max(9, d * 2 / 3), true));
    // A disabled button's mark uses the disabled colour even on hover, while the ring still
    // follows hover.
    p.setPen(c.IsEnabled() ? (s.hover ? Theme::accent() : Theme::dimText()) : Theme::disabledText());
    p.drawText(circle, Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace DUI
