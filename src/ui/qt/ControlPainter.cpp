// Drawing of a window's contents (see ControlPainter.h): the control's own
// view does the drawing; this adds what every control shares.
#include "ui/qt/ControlPainter.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/qt/views/ViewRegistry.h"
#include "ui/toolkit/MControl.h"
#include "ui/toolkit/MenuWnd.h"

#include <QPainter>

namespace DUI {

using namespace painting;

// A control with an empty rectangle draws nothing. Painter state is saved around each view, so
// hints, pens or clips a view sets do not carry over to the next control.
void ControlPainter::paint(QPainter& p, MControl& c, const State& s) {
    const QRect r = toQ(c.GetRect());
    if (r.isEmpty()) return;
    const ControlView& view = ViewRegistry::viewFor(c);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    view.paint(p, c, r, s);
    // The focus ring is drawn over the view's output, and only for the keyboard's current control
    // when its view is interactive.
    if (s.keyboardCurrent && view.isInteractive()) focusRing(p, r);
    p.restore();
}

// Rows stack from the client top, kRowHeight each, inset 3 pixels at the sides and 2 above and
// below. With a row height of 30, row 2 spans top+62 to top+88. A hoverRow matching no index
// highlights nothing.
void ControlPainter::paintMenu(QPainter& p, MenuWnd& menu, const QRect& client, int hoverRow) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    roundedPanel(p, client, Theme::panel(), Theme::border(), 6);
    p.setFont(Theme::font({}, 14, false));
    const auto items = menu.GetItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const QRect row(client.left() + 3, client.top() + i * MenuWnd::kRowHeight + 2, client.width() - 6,
                        MenuWnd::kRowHeight - 4);
        if (i == hoverRow) roundedPanel(p, row, Theme::accent(), Qt::transparent, 4);
        p.setPen(i == hoverRow ? QColor(Qt::white) : Theme::text());
        drawElided(p, row.adjusted(12, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, qs(items[i].text));
    }
    p.restore();
}

}  // namespace DUI
