// Picture buttons (see ImageButtonView.h).
#include "ui/qt/views/ImageButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MButton.h"

#include <QPainter>

#include <algorithm>

namespace DUI {
namespace {

using namespace painting;

// Stand-in glyphs for the window's picture buttons when the skin lacks them,
// chosen by the picture's name.
void drawButtonGlyph(QPainter& p, const QRect& r, const std::string& image, const QColor& color) {
    const QPointF c = QRectF(r).center();
    // The glyph's half-size is 22% of the shorter side, so a 24-pixel button gives s of about 5.3.
    const qreal s = std::min(r.width(), r.height()) * 0.22;
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The name tests run in this order and the first substring found wins. A name containing both
    // "close" and "setting" therefore draws the cross.
    if (image.find("close") != std::string::npos) {
        p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
        p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
    } else if (image.find("min") != std::string::npos) {
        // Minimise is a single bar a little below the centre.
        p.drawLine(c + QPointF(-s, s * 0.6), c + QPointF(s, s * 0.6));
    } else if (image.find("maximize") != std::string::npos) {
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
    } else if (image.find("restore") != std::string::npos) {
        // Restore is a front square shifted down-left, with the visible outline of a second square
        // behind it.
        p.drawRect(QRectF(c.x() - s, c.y() - s * 0.5, s * 1.5, s * 1.5));
        p.drawPolyline(
            QPolygonF({c + QPointF(-s * 0.5, -s * 0.5), c + QPointF(-s * 0.5, -s), c + QPointF(s, -s),
                       c + QPointF(s, s * 0.5), c + QPointF(s * 0.5, s * 0.5)}));
    } else if (image.find("setting") != std::string::npos) {
        // Settings is drawn as two concentric rings.
        p.drawEllipse(c, s * 0.45, s * 0.45);
        p.drawEllipse(c, s, s);
    } else if (image.find("pre") != std::string::npos) {
        // The "pre" and "next" glyphs are chevrons pointing left and right.
        p.drawPolyline(
            QPolygonF({c + QPointF(s * 0.5, -s), c + QPointF(-s * 0.5, 0), c + QPointF(s * 0.5, s)}));
    } else if (image.find("next") != std::string::npos) {
        p.drawPolyline(
            QPolygonF({c + QPointF(-s * 0.5, -s), c + QPointF(s * 0.5, 0), c + QPointF(-s * 0.5, s)}));
    } else {
        // A name that matches none of the tests gets a plain ring.
        p.drawEllipse(c, s, s);
    }
}

}  // namespace

void ImageButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MButton>(control);
    // Only enabled buttons get the hover fill. Pictures whose name contains "close" get a red
    // fill; all others get a faint white one.
    if (s.hover && c.IsEnabled()) {
        const bool close = c.GetImage().find("close") != std::string::npos;
        roundedPanel(p, r, close ? QColor(0xd9, 0x3f, 0x3f, 200) : QColor(255, 255, 255, 30), Qt::transparent,
                     4);
    }
    // Opacity 0.4 dims whatever follows for a disabled button: the picture, the title or the
    // glyph.
    if (!c.IsEnabled()) p.setOpacity(0.4);
    // The picture is inset 3 pixels. Without it the title is drawn, and when the title is empty
    // the glyph is drawn instead.
    if (!SkinImages::instance().draw(p, c.GetImage(), r.adjusted(3, 3, -3, -3), SkinImages::Fit::Contain)) {
        if (!c.GetTitle().empty())
            drawTitle(p, c, r, s.dialogFont, nullptr, Qt::AlignCenter);
        else
            drawButtonGlyph(p, r, c.GetImage(), c.IsEnabled() ? Theme::text() : Theme::disabledText());
    }
    // Opacity is reset so that the pressed overlay and later painting are not dimmed.
    p.setOpacity(1);
    // The pressed overlay darkens the whole button on top of everything else.
    if (s.pressed) roundedPanel(p, r, QColor(0, 0, 0, 50), Qt::transparent, 4);
}

}  // namespace DUI
