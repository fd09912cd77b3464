// The battery gauge (see BatteryView.h).
#include "ui/qt/views/BatteryView.h"

#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/BatteryCtrl.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

bool BatteryView::accepts(const MControl& control) const {
    return isA<BatteryCtrl>(control);
}

void BatteryView::paint(QPainter& p, MControl& control, const QRect& r, const State&) const {
    using Fit = SkinImages::Fit;
    const auto& c = as<BatteryCtrl>(control);
    const int level = c.GetDisplayLevel();
    const bool charging = c.IsCharging();
    // The body is at most 18 pixels tall and keeps 4 pixels above and below. Its width is twice
    // the height plus 4: a 30-pixel row gives min(22, 18) = 18 and a 40x18 body.
    const int h = std::min(r.height() - 8, 18);
    const QRect body(r.left() + 4, r.top() + (r.height() - h) / 2, h * 2 + 4, h);
    auto& skin = SkinImages::instance();
    // When the skin has a battery image, the level image is drawn over it, clipped to the level's
    // share of the body width. Level 50 on a 40-pixel body keeps the left 20 pixels; save and
    // restore drop the clip again.
    if (skin.draw(p, c.GetImage(), body, Fit::Stretch)) {
        p.save();
        p.setClipRect(QRect(body.left(), body.top(), body.width() * level / 100, body.height()));
        skin.draw(p, c.GetLevelImage(), body, Fit::Stretch);
        p.restore();
    } else {
        // The drawn battery's outline stops 3 pixels short on the right to leave room for the
        // terminal nub. The fill inside it is scaled to the display level.
        p.setPen(QPen(Theme::dimText(), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -3.5, -0.5), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::dimText());
        p.drawRect(QRectF(body.right() - 2, body.center().y() - 3, 2.5, 6));
        const QRectF inner = QRectF(body).adjusted(3, 3, -6, -3);
        // Red only at 20 or below while not charging; a charging battery stays green at any level.
        const QColor fill = level <= 20 && !charging ? QColor(0xe0, 0x4f, 0x4f) : QColor(0x3c, 0xc8, 0x6e);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width() * level / 100.0, inner.height()),
                          1.5, 1.5);
    }
    // The bolt comes from the skin's charging image in the middle half of the body. When draw
    // reports no image, a yellow six-point bolt 0.8*h tall is drawn around the body's centre.
    if (charging && !skin.draw(p, c.GetChargingImage(),
                               body.adjusted(body.width() / 4, 1, -body.width() / 4, -1), Fit::Contain)) {
        const QPointF m = QRectF(body).center();
        p.setPen(QPen(Theme::sunken(), 1));
        p.setBrush(QColor(0xff, 0xd5, 0x4a));
        p.drawPolygon(QPolygonF({m + QPointF(1, -h * 0.4), m + QPointF(-4, 1), m + QPointF(0, 1),
                                 m + QPointF(-1, h * 0.4), m + QPointF(4, -1), m + QPointF(0, -1)}));
    }
    // The number shows GetLevel while the fill uses GetDisplayLevel. An empty name makes
    // Theme::font take the application's font; the text runs from 8 pixels past the body to the
    // control's right edge.
    p.setFont(Theme::font({}, 13, false));
    p.setPen(Theme::text());
    p.drawText(QRect(body.right() + 8, r.top(), r.right() - body.right() - 8, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(c.GetLevel()) + QLatin1Char('%'));
}

}  // namespace DUI
