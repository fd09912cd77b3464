// The drawing helpers the control views share (see Painting.h).
#include "ui/qt/Painting.h"

#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MControlFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace DUI::painting {

// The QRect is built from the corner and the sizes, leaving Qt to derive its own right and bottom
// edges.
QRect toQ(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

std::string fontNameOf(const MControlFont& c, const std::string& dialogFont) {
    std::string name = c.GetFontName();
    return name.empty() ? dialogFont : name;
}

QFont fontOf(const MControlFont& c, const std::string& dialogFont) {
    return Theme::font(fontNameOf(c, dialogFont), c.GetFontWidth(), c.IsBold());
}

QColor textColorOf(const MControlFont& c) {
    // A disabled control always gets the theme's disabled colour, whatever colour it sets.
    if (!c.IsEnabled()) return Theme::disabledText();
    const std::uint32_t color = c.GetTextColor();
    // White is the toolkit's default: draw it as the theme's soft white.
    if (color == 0xFFFFFFFFu || color == 0xFFFFFFu) return Theme::text();
    return Theme::fromArgbOrColorRef(color);
}

int alignFlags(const MControlFont& c) {
    int flags = 0;
    // Horizontal: 1 centres, 2 right-aligns, any other value left-aligns. Vertical: 0 top, 2
    // bottom, 4 centred with wrapping, anything else centred. So alignment 2 with vertical 4 gives
    // AlignRight | AlignVCenter | TextWordWrap.
    switch (c.GetAlignment()) {
        case 1:
            flags |= Qt::AlignHCenter;
            break;
        case 2:
            flags |= Qt::AlignRight;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
    }
    switch (c.GetVAlignment()) {
        case 0:
            flags |= Qt::AlignTop;
            break;
        case 2:
            flags |= Qt::AlignBottom;
            break;
        case 4:
            flags |= Qt::AlignVCenter | Qt::TextWordWrap;
            break;
        default:
            flags |= Qt::AlignVCenter;
            break;
    }
    // Word wrap adds to whatever the vertical value chose; vertical 4 wraps even when this is off.
    if (c.GetWordWrap()) flags |= Qt::TextWordWrap;
    return flags;
}

namespace {

// Painting happens on the UI thread only. Off unless a check asks: measuring
// a wrapped text is a second layout on every paint.
bool g_noteTextsThatDidNotFit = false;

std::vector<QString>& textsThatDidNotFit() {
    static std::vector<QString> texts;
    return texts;
}

void noteTextThatDidNotFit(const QString& text) {
    std::vector<QString>& texts = textsThatDidNotFit();
    // Past 200 notes, further texts are dropped, so the list keeps the first ones seen.
    if (texts.size() < 200) texts.push_back(text);
}

}  // namespace

void drawElided(QPainter& p, const QRect& r, int flags, const QString& text) {
    if (flags & Qt::TextWordWrap) {
        if (g_noteTextsThatDidNotFit) {
            // Laying the text out inside r with the same flags gives the size it needs. Taller
            // than r means lines are lost; wider means a word that cannot break.
            const QRect needed = p.fontMetrics().boundingRect(r, flags, text);
            if (needed.height() > r.height() || needed.width() > r.width()) noteTextThatDidNotFit(text);
        }
        p.drawText(r, flags, text);
        return;
    }
    // The text is cut to r's width with an ellipsis at the end; a result that differs from the
    // text is how a cut is detected.
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    if (g_noteTextsThatDidNotFit && shown != text) noteTextThatDidNotFit(text);
    p.drawText(r, flags, shown);
}

void noteTextsThatDidNotFit(bool on) {
    g_noteTextsThatDidNotFit = on;
    // Turning it off also drops the notes, so the next check starts empty.
    if (!on) textsThatDidNotFit().clear();
}

std::vector<QString> takeTextsThatDidNotFit() {
    std::vector<QString> texts;
    // Swapping hands over the notes and leaves the store empty, so each call returns only texts
    // noted since the previous one.
    texts.swap(textsThatDidNotFit());
    return texts;
}

void drawTitle(QPainter& p, const MControlFont& c, const QRect& r, const std::string& dialogFont,
               const QColor* color, int flagsOverride) {
    const QString title = qs(c.GetTitle());
    if (title.isEmpty()) return;
    p.setFont(fontOf(c, dialogFont));
    p.setPen(color ? *color : textColorOf(c));
    // A negative flagsOverride (the default is -1) keeps the control's own alignment; 0 or more
    // replaces it.
    drawElided(p, r, flagsOverride >= 0 ? flagsOverride : alignFlags(c), title);
}

void roundedPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& stroke, qreal radius) {
    // A fully transparent stroke draws no outline at all.
    p.setPen(stroke.alpha() == 0 ? Qt::NoPen : QPen(stroke, 1));
    p.setBrush(fill);
    // The half-pixel inset puts a 1-pixel pen on pixel centres, so the outline stays inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void focusRing(QPainter& p, const QRect& r) {
    p.setPen(QPen(withAlpha(Theme::accent(), 200), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

void listBackground(QPainter& p, const QRect& r, const std::string& image) {
    if (!SkinImages::instance().draw(p, image, r, SkinImages::Fit::Frame, 8))
        roundedPanel(p, r, Theme::sunken(), Theme::border(), 6);
}

void rowHighlight(QPainter& p, const QRect& row, bool selected, bool hover, bool enabled) {
    if (selected) {
        // A selected row gets an accent wash (alpha 60, or 25 when disabled) plus a 3-pixel bar on
        // its left edge, 5 pixels short of the row's top and bottom.
        roundedPanel(p, row, withAlpha(Theme::accent(), enabled ? 60 : 25), Qt::transparent, 4);
        p.fillRect(QRect(row.left(), row.top() + 5, 3, row.height() - 10),
                   enabled ? Theme::accent() : Theme::disabledText());
    } else if (hover && enabled) {
        roundedPanel(p, row, QColor(255, 255, 255, 14), Qt::transparent, 4);
    }
}

void scrollHint(QPainter& p, const QRect& r, int first, int visible, int total) {
    // Nothing to show when every row fits.
    if (total <= visible || visible <= 0) return;
    const int track = r.height() - 8;
    const int h = std::max(16, track * visible / total);
    // The track is r's height less 4 pixels at each end, and the thumb is proportional but at
    // least 16 high. With height 108, 10 of 40 rows visible and first row 15: track 100, thumb 25,
    // y = top + 4 + 75 * 15 / 30 = top + 41.
    const int y = r.top() + 4 + (track - h) * first / std::max(1, total - visible);
    roundedPanel(p, QRectF(r.right() - 5, y, 3, h), withAlpha(Theme::dimText(), 140), Qt::transparent, 1.5);
}

}  // namespace DUI::painting
