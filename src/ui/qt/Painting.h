// Drawing helpers every control view shares: conversions from toolkit values,
// a control's font, colour and alignment, elided titles, rounded panels, the
// focus ring and the pieces of a scrolling list. One place, so the views draw
// alike.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

class QPainter;

namespace DUI {

class MControlFont;

namespace painting {

QRect toQ(const Rect& r);
QString qs(const std::string& s);
QColor withAlpha(QColor c, int alpha);

// The control's font name, else the dialog's.
std::string fontNameOf(const MControlFont& c, const std::string& dialogFont);
QFont fontOf(const MControlFont& c, const std::string& dialogFont);
// The control's text colour; the toolkit's default white is the theme's text.
QColor textColorOf(const MControlFont& c);
// Qt alignment flags from the control's alignment and word wrap.
int alignFlags(const MControlFont& c);

// A text cut with "…" when it does not fit one line (wrapped texts are not cut).
void drawElided(QPainter& p, const QRect& r, int flags, const QString& text);
// While on (off at start), drawElided notes every text it cannot show whole:
// cut with "…", or wrapped onto more lines than its rectangle holds or with a
// word wider than it. The layout checks of every interface language turn it
// on and read the notes after painting a window.
void noteTextsThatDidNotFit(bool on);
// The texts noted since the last call, oldest first (at most 200).
std::vector<QString> takeTextsThatDidNotFit();
// The control's title in its font and colour (or `color`), aligned as it
// asks (or with `flagsOverride`); nothing for an empty title.
void drawTitle(QPainter& p, const MControlFont& c, const QRect& r, const std::string& dialogFont,
               const QColor* color = nullptr, int flagsOverride = -1);
void roundedPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& stroke, qreal radius = 5);
// The dashed ring on the control the keyboard acts on.
void focusRing(QPainter& p, const QRect& r);

// Lists: the background (skin frame or a sunken panel), a row's selection or
// hover highlight, and the scrollbar hint shown when rows are hidden.
void listBackground(QPainter& p, const QRect& r, const std::string& image);
void rowHighlight(QPainter& p, const QRect& row, bool selected, bool hover, bool enabled);
void scrollHint(QPainter& p, const QRect& r, int first, int visible, int total);

}  // namespace painting
}  // namespace DUI
