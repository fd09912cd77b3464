// Colour swatches (see ColorButtonView.h).
#include "ui/qt/views/ColorButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CColorButton.h"

#include <QPainter>

namespace DUI {

using namespace painting;

bool ColorButtonView::accepts(const MControl& control) const {
    return isA<CColorButton>(control);
}

void ColorButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CColorButton>(control);
    const QRectF inner = QRectF(r).adjusted(3, 3, -3, -3);
    // A checked swatch gets a 2-pixel ring in the text colour. Hover rings only a swatch that is
    // enabled and unchecked, with a thinner, dimmer line.
    if (c.GetCheck() != 0) {
        p.setPen(QPen(Theme::text(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 5, 5);
    } else if (s.hover && c.IsEnabled()) {
        p.setPen(QPen(Theme::dimText(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 5, 5);
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    // The swatch fills the control inset by 3 pixels in the button's COLORREF colour. A faint dark
    // outline keeps light colours visible against the panel.
    p.setBrush(Theme::fromColorRef(c.GetColor()));
    p.drawRoundedRect(inner, 3.5, 3.5);
    // When disabled, a translucent sunken wash covers only the swatch, not the ring.
    if (!c.IsEnabled())
        roundedPanel(p, inner.toRect(), withAlpha(Theme::sunken(), 160), Qt::transparent, 3.5);
}

}  // namespace DUI
