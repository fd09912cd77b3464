// The report rate choice (see RateView.h).
#include "ui/qt/views/RateView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/ReporteCtrl.h"

#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

// Pixels between neighbouring segments, used alike by painting and hit-testing through
// segmentRect.
constexpr int kSegmentGap = 8;

}  // namespace

bool RateView::accepts(const MControl& control) const {
    return isA<ReporteCtrl>(control);
}

void RateView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<ReporteCtrl>(control);
    const auto items = c.GetItems();
    const int selected = c.GetSelectItem();
    const int n = static_cast<int>(items.size());
    p.setFont(Theme::font({}, 14, true));
    for (int i = 0; i < n; ++i) {
        const QRect b = segmentRect(r, i, n);
        const bool sel = i == selected;
        // A selected segment takes its item's own colour, with 0 falling back to the accent. An
        // unselected one shows the hover or plain panel colour.
        const QColor fill =
            sel ? (items[i].color != 0 ? Theme::fromColorRef(items[i].color) : Theme::accent())
                : (i == s.hoverItem ? Theme::panelHover() : Theme::panel());
        // A selected segment's border matches its fill, so no separate outline shows. Disabled
        // controls use the sunken colour for every fill.
        roundedPanel(p, b, c.IsEnabled() ? fill : Theme::sunken(), sel ? fill : Theme::border(), 5);
        p.setPen(c.IsEnabled() ? (sel ? QColor(Qt::white) : Theme::text()) : Theme::disabledText());
        drawElided(p, b.adjusted(4, 0, -4, 0), Qt::AlignCenter, qs(items[i].text));
    }
}

bool RateView::isInteractive() const {
    return true;
}

int RateView::itemCount(const MControl& control) const {
    return as<ReporteCtrl>(control).GetItemCount();
}

// An index outside the item count gives an empty rectangle. firstRow is ignored because the
// segments do not scroll.
QRect RateView::itemRect(const MControl& control, int index, int) const {
    const int count = as<ReporteCtrl>(control).GetItemCount();
    if (index < 0 || index >= count) return {};
    return segmentRect(toQ(control.GetRect()), index, count);
}

int RateView::selection(const MControl& control) const {
    return as<ReporteCtrl>(control).GetSelectItem();
}

void RateView::select(MControl& control, int index) const {
    as<ReporteCtrl>(control).userSelect(index);
}

QRect RateView::segmentRect(const QRect& r, int index, int count) {
    // The width left after the gaps is split equally, and integer division leaves any remainder
    // unused at the right. For example, 300 wide with 4 segments gives (300 - 24) / 4 = 69, and
    // segment 2 starts at left + 2 * 77 = 154. A count of 0 returns the full width instead of
    // dividing by zero.
    const int w = count > 0 ? (r.width() - kSegmentGap * (count - 1)) / count : r.width();
    return QRect(r.left() + index * (w + kSegmentGap), r.top(), w, r.height());
}

}  // namespace DUI
