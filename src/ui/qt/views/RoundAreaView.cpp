// Rounded status panels (see RoundAreaView.h).
#include "ui/qt/views/RoundAreaView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CRoundArea.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

bool RoundAreaView::accepts(const MControl& control) const {
    return isA<CRoundArea>(control);
}

void RoundAreaView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CRoundArea>(control);
    // A colour of 0 from the control means the theme accent.
    const QColor color = c.GetColor() != 0 ? Theme::fromColorRef(c.GetColor()) : Theme::accent();
    roundedPanel(p, r, withAlpha(Theme::panel(), 160), Theme::border(), 10);
    // The dot is at most 22 pixels and shrinks to keep 8 pixels above and below it. For example, a
    // 30-pixel-high panel gets a 14-pixel dot.
    const int d = std::min(22, r.height() - 16);
    const QRectF dot(r.left() + 16, r.top() + (r.height() - d) / 2.0, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(color, 60));
    // A halo 4 pixels wider all round, at low alpha, sits behind the solid dot.
    p.drawEllipse(dot.adjusted(-4, -4, 4, 4));
    p.setBrush(color);
    p.drawEllipse(dot);
    // The title starts 14 pixels right of the dot. Its width, r.width() - d - 40, covers the
    // 16-pixel left margin, the dot, the 14-pixel gap and a 10-pixel right margin.
    drawTitle(p, c, QRect(dot.right() + 14, r.top() + 8, r.width() - d - 40, r.height() - 16), s.dialogFont);
}

}  // namespace DUI
