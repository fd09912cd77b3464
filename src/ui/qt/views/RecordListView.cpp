// The macro step list (see RecordListView.h).
#include "ui/qt/views/RecordListView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CRecordList.h"

#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

// The row pitch is 30, so a 248-pixel list fits (248 - 8) / 30 = 8 rows.
constexpr int kRowHeight = 30;

}  // namespace

RecordListView::RecordListView() : RowListView(kRowHeight) {}

bool RecordListView::accepts(const MControl& control) const {
    return isA<CRecordList>(control);
}

void RecordListView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CRecordList>(control);
    listBackground(p, r, {});
    const auto items = c.GetRecordItems();
    const int selected = c.GetCurSel();
    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    // The text uses the dialog font carried in the state, at size 13.
    p.setFont(Theme::font(s.dialogFont, 13, false));
    const int visible = rowsThatFit(r);
    for (int i = s.firstRow; i < static_cast<int>(items.size()) && i < s.firstRow + visible; ++i) {
        const QRect row = rowRect(r, i, s.firstRow);
        const bool sel = i == selected;
        rowHighlight(p, row, sel, i == s.hoverItem, c.IsEnabled());
        p.setPen(Theme::dimText());
        // Step numbers are right-aligned in a 26-pixel column, so numbers of different lengths
        // line up.
        p.drawText(QRect(row.left() + 8, row.top(), 26, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(i + 1));
        const QRect icon(row.left() + 42, row.top() + (row.height() - 14) / 2, 14, 14);
        // Step kinds: key and mouse steps in the accent colour, delays dimmed.
        const bool event = items[i].type >= 2 && items[i].type <= 5;
        p.setPen(Qt::NoPen);
        p.setBrush(event ? Theme::accent() : Theme::border());
        // The 14-pixel icon area inset by 3 on each side leaves an 8-pixel square with 2-pixel
        // corners.
        p.drawRoundedRect(QRectF(icon).adjusted(3, 3, -3, -3), 2, 2);
        p.setPen(c.IsEnabled() ? Theme::text() : Theme::disabledText());
        // The text starts 66 pixels in, past the number and the icon, stops 34 pixels short of the
        // right edge, and is elided to fit.
        drawElided(p, row.adjusted(66, 0, -34, 0), Qt::AlignLeft | Qt::AlignVCenter, qs(items[i].text));
    }
    // An empty list shows a dash centred over the whole rectangle, still inside the clip.
    if (items.empty()) {
        p.setPen(Theme::disabledText());
        p.drawText(r, Qt::AlignCenter, QStringLiteral("—"));
    }
    p.restore();
    scrollHint(p, r, s.firstRow, visible, static_cast<int>(items.size()));
}

int RecordListView::itemCount(const MControl& control) const {
    return as<CRecordList>(control).GetItemCount();
}

int RecordListView::selection(const MControl& control) const {
    return as<CRecordList>(control).GetCurSel();
}

void RecordListView::select(MControl& control, int index) const {
    as<CRecordList>(control).userSelect(index);
}

// The clicked index goes straight to the control, which handles the context menu.
void RecordListView::contextClick(MControl& control, int item) const {
    as<CRecordList>(control).userContextMenu(item);
}

}  // namespace DUI
