// Push buttons (see ButtonView.h).
#include "ui/qt/views/ButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MButton.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace DUI {

using namespace painting;

bool ButtonView::accepts(const MControl& control) const {
    return isA<MButton>(control);
}

void ButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MButton>(control);
    // isChecked is virtual and false in this class, so only views that override it get the accent
    // face and white text.
    const bool checked = isChecked(c);
    paintFace(p, c, r, s, checked);
    const QString title = qs(c.GetTitle());
    if (title.isEmpty()) return;
    // A caption a little too wide for its button first takes most of the side
    // margins, then a font up to two pixels smaller; only then is it cut.
    QFont font = fontOf(c, s.dialogFont);
    // Worked case: an 80-pixel button gives 68 pixels of text width. A title measuring 70 widens
    // this to 76 pixels; the loop then shrinks the font only while the title is still too wide,
    // and by at most two pixels, so a title that fits at 76 keeps its size.
    QRect textRect = r.adjusted(6, 0, -6, 0);
    // Widths with their fractions, as the cutting measures them.
    auto tooWide = [&] { return QFontMetricsF(font).horizontalAdvance(title) > textRect.width(); };
    if (tooWide()) {
        textRect = r.adjusted(2, 0, -2, 0);
        for (int smaller = 0; smaller < 2 && tooWide(); ++smaller) font.setPixelSize(font.pixelSize() - 1);
    }
    p.setFont(font);
    p.setPen(checked ? QColor(Qt::white) : textColorOf(c));
    // Whatever still does not fit after the wider margins and smaller font is cut by drawElided.
    drawElided(p, textRect, Qt::AlignCenter, title);
}

bool ButtonView::isInteractive() const {
    return true;
}

// A click counts only when the button is released with the pointer still over it; releasing
// elsewhere does nothing.
void ButtonView::release(MControl& control, QPoint, bool inside) const {
    if (inside) as<MButton>(control).userClick();
}

// Space or Enter clicks the button with no pointer involved.
void ButtonView::activate(MControl& control, ViewHost&) const {
    as<MButton>(control).userClick();
}

bool ButtonView::isChecked(const MControl&) const {
    return false;
}

void ButtonView::paintFace(QPainter& p, const MButton& c, const QRect& r, const State& s, bool checked) {
    const bool enabled = c.IsEnabled();
    const std::string image = c.GetImage();
    // The skin frame uses 8-pixel borders. When draw returns false, the fallback is a vertical
    // gradient from the hover colour at the top to the panel colour, with a 1-pixel border inset
    // by half a pixel so the line falls on whole pixels.
    if (!SkinImages::instance().draw(p, image, r, SkinImages::Fit::Frame, 8)) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, Theme::panelHover());
        g.setColorAt(1, Theme::panel());
        p.setPen(QPen(Theme::border(), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    // Overlays stack on the face: the accent when checked, then one shade picked in order
    // disabled, pressed, hover. A disabled button therefore never shows the pressed or hover
    // shade.
    if (checked) roundedPanel(p, r, withAlpha(Theme::accent(), 200), Theme::accent(), 5);
    if (!enabled) {
        roundedPanel(p, r, withAlpha(Theme::sunken(), 130), Qt::transparent, 5);
    } else if (s.pressed) {
        roundedPanel(p, r, QColor(0, 0, 0, 60), Qt::transparent, 5);
    } else if (s.hover) {
        roundedPanel(p, r, QColor(255, 255, 255, 22), withAlpha(Theme::accent(), 180), 5);
    }
}

}  // namespace DUI
