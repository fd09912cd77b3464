// Text buttons (see LinkButtonView.h).
#include "ui/qt/views/LinkButtonView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MButton.h"

#include <QPainter>

namespace DUI {

using namespace painting;

void LinkButtonView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MButton>(control);
    QFont f = fontOf(c, s.dialogFont);
    // The underline shows only while the button is hovered and enabled. Hover also makes the
    // accent 20% lighter.
    f.setUnderline(s.hover && c.IsEnabled());
    p.setFont(f);
    p.setPen(c.IsEnabled() ? (s.hover ? Theme::accent().lighter(120) : Theme::accent())
                           : Theme::disabledText());
    // The title uses the control's own alignment and is elided when it is wider than the
    // rectangle.
    drawElided(p, r, alignFlags(c), qs(c.GetTitle()));
}

}  // namespace DUI
