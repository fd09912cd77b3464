// The page tabs (see TabView.h).
#include "ui/qt/views/TabView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MTabCtrl.h"

#include <QLinearGradient>
#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

// Row height used when the tab control reports a height of zero or less (see tabHeight).
constexpr int kDefaultTabHeight = 60;

}  // namespace

bool TabView::accepts(const MControl& control) const {
    return isA<MTabCtrl>(control);
}

void TabView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MTabCtrl>(control);
    const auto items = c.GetItems();
    const int selected = c.GetCurSel();
    // The height is read once per paint, so every row gets the same height.
    const int h = tabHeight(c);
    int row = 0;
    p.setFont(fontOf(c, s.dialogFont));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (!items[i].visible) continue;
        // The row counts only the visible tabs drawn so far, so hidden tabs leave no gap. For
        // example, if tab 0 is hidden, tab 1 is drawn in row 0.
        const QRect item = rowRect(r, row, h);
        ++row;
        // Rows only move further down, so once a row starts at or below the control's bottom edge,
        // no later tab can show.
        if (item.top() >= r.bottom()) break;
        const bool sel = i == selected;
        if (sel) {
            // The skin picture is drawn as a frame with a margin of 6. When draw returns false, a
            // left-to-right accent gradient runs from alpha 70 to fully transparent.
            if (!SkinImages::instance().draw(p, c.GetImage(), item, SkinImages::Fit::Frame, 6)) {
                QLinearGradient g(item.topLeft(), item.topRight());
                g.setColorAt(0, withAlpha(Theme::accent(), 70));
                g.setColorAt(1, withAlpha(Theme::accent(), 0));
                p.fillRect(item, g);
            }
            // The selection bar is 4 px wide on the left edge, inset 10 px at top and bottom. A 60
            // px row gets a 40 px bar.
            p.fillRect(QRect(item.left(), item.top() + 10, 4, item.height() - 20), Theme::accent());
        } else if (i == s.hoverItem && c.IsEnabled()) {
            // The hover tint is skipped on the selected tab and on a disabled control.
            p.fillRect(item, QColor(255, 255, 255, 12));
        }
        // The icon is 24x24, 28 px from the left and centred vertically. In a 60 px row its top is
        // item.top() + 18.
        const QRect icon(item.left() + 28, item.top() + (item.height() - 24) / 2, 24, 24);
        // save/restore keeps the reduced opacity and the pen and brush changes to the icon only,
        // so the text below is drawn at full opacity.
        p.save();
        if (!sel) p.setOpacity(0.7);
        if (!SkinImages::instance().draw(p, items[i].icon, icon, SkinImages::Fit::Contain)) {
            p.setPen(QPen(sel ? Theme::accent() : Theme::dimText(), 1.6));
            p.setBrush(Qt::NoBrush);
            // When there is no icon picture, a rounded outline inset 4 px stands in its place.
            p.drawRoundedRect(QRectF(icon).adjusted(4, 4, -4, -4), 3, 3);
        }
        p.restore();
        p.setPen(sel ? Theme::text() : Theme::dimText());
        // Text starts 64 px in, past the icon (28 + 24 = 52, plus a 12 px gap), and keeps an 8 px
        // right margin.
        drawElided(p, item.adjusted(64, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, qs(items[i].text));
    }
}

bool TabView::isInteractive() const {
    return true;
}

int TabView::itemCount(const MControl& control) const {
    return as<MTabCtrl>(control).GetItemCount();
}

QRect TabView::itemRect(const MControl& control, int index, int) const {
    const auto items = as<MTabCtrl>(control).GetItems();
    // An out-of-range or hidden index gives an empty rectangle.
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[index].visible) return {};
    int row = 0;
    // The row is the number of visible tabs before the index, the same count paint uses. The
    // unnamed firstRow argument is ignored because tab rows start at the control's top.
    for (int i = 0; i < index; ++i) row += items[i].visible ? 1 : 0;
    return rowRect(toQ(control.GetRect()), row, tabHeight(control));
}

int TabView::selection(const MControl& control) const {
    return as<MTabCtrl>(control).GetCurSel();
}

void TabView::select(MControl& control, int index) const {
    as<MTabCtrl>(control).userSelect(index);
}

bool TabView::canSelect(const MControl& control, int index) const {
    // Only visible tabs can be selected.
    return as<MTabCtrl>(control).IsItemVisible(index);
}

QRect TabView::rowRect(const QRect& tabs, int row, int height) {
    return QRect(tabs.left(), tabs.top() + row * height, tabs.width(), height);
}

int TabView::tabHeight(const MControl& control) {
    const int height = as<MTabCtrl>(control).GetItemHeight();
    // A height of 0 or less gives the default height.
    return height > 0 ? height : kDefaultTabHeight;
}

}  // namespace DUI
