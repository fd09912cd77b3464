// The list of the mouse's buttons (see MouseKeyView.h).
#include "ui/qt/views/MouseKeyView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

// Pixels from one row's top to the next, handed to RowListView. With its 8-pixel inset allowance,
// a 134-pixel-high list shows (134 - 8) / 42 = 3 rows.
constexpr int kRowHeight = 42;

}  // namespace

MouseKeyView::MouseKeyView() : RowListView(kRowHeight) {}

bool MouseKeyView::accepts(const MControl& control) const {
    return isA<MouseKeyCtrl>(control);
}

void MouseKeyView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MouseKeyCtrl>(control);
    listBackground(p, r, {});
    const auto items = c.GetItems();
    const int selected = c.GetSelectItem();
    p.save();
    // The clip sits one pixel inside the list, so highlights and long texts never paint over the
    // list's border.
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    const int visible = rowsThatFit(r);
    // Only rows from the scroll offset up to what fits are drawn, and the item count stops the
    // loop early, so an empty list draws no rows.
    for (int i = s.firstRow; i < static_cast<int>(items.size()) && i < s.firstRow + visible; ++i) {
        const QRect row = rowRect(r, i, s.firstRow);
        const bool sel = i == selected;
        rowHighlight(p, row, sel, i == s.hoverItem, c.IsEnabled());
        // The badge is a 22-pixel circle 12 pixels in from the row's left, centred vertically. In
        // a 40-pixel row (42 minus the 2-pixel gap) its top is 9 pixels down.
        const QRect badge(row.left() + 12, row.top() + (row.height() - 22) / 2, 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(sel ? Theme::accent() : Theme::panelHover());
        p.drawEllipse(badge);
        p.setFont(Theme::font({}, 11, true));
        p.setPen(Theme::text());
        // Badges count from 1, while i stays zero-based for the selection and hover comparisons.
        p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        // The button's name over its function: each line has the row's whole
        // width, so neither is cut in a list as narrow as the model's layout.
        const QRect text(badge.right() + 10, row.top() + 3, row.right() - badge.right() - 18, row.height() - 6);
        // The name takes the upper half plus one pixel, and the description runs from that bottom
        // edge to the text area's bottom.
        const QRect nameLine(text.left(), text.top(), text.width(), text.height() / 2 + 1);
        const QRect descLine(text.left(), nameLine.bottom(), text.width(), text.bottom() - nameLine.bottom());
        p.setFont(Theme::font({}, 13, false));
        p.setPen(c.IsEnabled() ? Theme::text() : Theme::disabledText());
        drawElided(p, nameLine, Qt::AlignLeft | Qt::AlignVCenter, qs(items[i].name));
        p.setFont(Theme::font({}, 11, false));
        p.setPen(sel ? Theme::accent() : Theme::dimText());
        drawElided(p, descLine, Qt::AlignLeft | Qt::AlignVCenter, qs(items[i].desc));
    }
    p.restore();
    // This runs after restore, so the one-pixel clip no longer limits the hint.
    scrollHint(p, r, s.firstRow, visible, static_cast<int>(items.size()));
}

int MouseKeyView::itemCount(const MControl& control) const {
    return as<MouseKeyCtrl>(control).GetItemCount();
}

int MouseKeyView::selection(const MControl& control) const {
    return as<MouseKeyCtrl>(control).GetSelectItem();
}

void MouseKeyView::select(MControl& control, int index) const {
    as<MouseKeyCtrl>(control).userSelect(index);
}

}  // namespace DUI
