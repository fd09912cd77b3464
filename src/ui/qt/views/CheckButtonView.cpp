// Check boxes and radio buttons (see CheckButtonView.h).
#include "ui/qt/views/CheckButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MButton2.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

bool CheckButtonView::accepts(const MControl& control) const {
    return isA<MButton2>(control);
}

void CheckButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MButton2>(control);
    // m_mark, fixed when the view is constructed, decides between a circle and a box; the
    // control's own class is not consulted.
    const bool radio = m_mark == Mark::Round;
    // The mark is up to 16 pixels, smaller in short rows, centred vertically and 1.5 pixels in
    // from the left.
    const int box = std::min(16, r.height() - 2);
    const QRectF b(r.left() + 1.5, r.top() + (r.height() - box) / 2.0, box, box);
    const bool checked = c.GetCheck() != 0;
    const QColor accent = c.IsEnabled() ? Theme::accent() : Theme::disabledText();
    // The border is the accent when checked or hovered, otherwise the border colour. A disabled
    // control uses disabledText in place of the accent for both border and mark.
    p.setPen(QPen(checked ? accent : (s.hover ? accent : Theme::border()), 1.4));
    // A checked box is filled with the accent and gets a white tick. A radio circle keeps its
    // sunken fill and gets an accent dot of radius 0.27 of the box.
    p.setBrush(checked && !radio ? accent : Theme::sunken());
    if (radio)
        p.drawEllipse(b);
    else
        p.drawRoundedRect(b, 3, 3);
    if (checked) {
        if (radio) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(b.center(), box * 0.27, box * 0.27);
        } else {
            p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({b.topLeft() + QPointF(box * 0.22, box * 0.52),
                                      b.topLeft() + QPointF(box * 0.43, box * 0.72),
                                      b.topLeft() + QPointF(box * 0.78, box * 0.3)}));
        }
    }
    // The title starts 9 pixels past the mark.
    QRect text = r.adjusted(box + 9, 0, 0, 0);
    drawTitle(p, c, text, s.dialogFont, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace DUI
