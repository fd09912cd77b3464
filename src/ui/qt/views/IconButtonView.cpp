// Buttons with an icon (see IconButtonView.h).
#include "ui/qt/views/IconButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CIconButton.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

bool IconButtonView::accepts(const MControl& control) const {
    return isA<CIconButton>(control);
}

void IconButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CIconButton>(control);
    paintFace(p, c, r, s, false);
    // The icon is at most 18 pixels square and shrinks on buttons lower than 26 pixels.
    const int icon = std::min(r.height() - 8, 18);
    QFont f = fontOf(c, s.dialogFont);
    p.setFont(f);
    const QString title = qs(c.GetTitle());
    // The text width is capped so icon, 8-pixel gap and text leave 20 pixels spare, and the three
    // are centred as one block. For width 120, icon 18 and a 100-pixel title, the cap is 82, the
    // total 108, and x is left+6.
    const int textWidth = std::min(p.fontMetrics().horizontalAdvance(title), r.width() - icon - 20);
    const int total = icon + 8 + textWidth;
    const int x = r.left() + (r.width() - total) / 2;
    const QRect iconRect(x, r.top() + (r.height() - icon) / 2, icon, icon);
    // When the skin has no icon, a small accent chevron is drawn at the icon's centre instead.
    if (!SkinImages::instance().draw(p, c.GetIconImage(), iconRect, SkinImages::Fit::Contain)) {
        p.setPen(QPen(Theme::accent(), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF m = QRectF(iconRect).center();
        p.drawPolyline(QPolygonF({m + QPointF(-4, 2), m + QPointF(0, -2), m + QPointF(4, 2)}));
    }
    p.setPen(textColorOf(c));
    // The text box is 2 pixels wider than the capped width, and titles longer than the cap are
    // elided.
    drawElided(p, QRect(iconRect.right() + 8, r.top(), textWidth + 2, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, title);
}

}  // namespace DUI
