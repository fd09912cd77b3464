// Progress bars (see ProgressView.h).
#include "ui/qt/views/ProgressView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MProgress.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace DUI {

bool ProgressView::accepts(const MControl& control) const {
    return isA<MProgress>(control);
}

void ProgressView::paint(QPainter& p, MControl& control, const QRect& r, const State&) const {
    const auto& c = as<MProgress>(control);
    // max(1, …) keeps a zero or negative range from dividing by zero, and the clamp keeps
    // out-of-range progress within the track. For example, progress 30 of range 120 gives f =
    // 0.25.
    const int range = std::max(1, c.GetRange());
    const double f = std::clamp(double(c.GetProgress()) / range, 0.0, 1.0);
    // The track is at most 8 pixels tall, centred vertically, and the radius h / 2 gives it round
    // ends.
    const int h = std::min(r.height(), 8);
    const QRect track(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
    painting::roundedPanel(p, track, Theme::sunken(), Theme::border(), h / 2.0);
    const QRect fill(track.left(), track.top(), int(track.width() * f), track.height());
    // At zero progress no fill is drawn at all, only the empty track.
    if (fill.width() > 0) {
        QLinearGradient g(fill.topLeft(), fill.topRight());
        g.setColorAt(0, Theme::accent().darker(130));
        g.setColorAt(1, Theme::accent());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(fill), h / 2.0, h / 2.0);
    }
}

}  // namespace DUI
