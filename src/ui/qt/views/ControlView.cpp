// The base view (see ControlView.h): no drawing, no input, no items; the
// item walk of hit-testing and of the arrow keys that every view shares.
#include "ui/qt/views/ControlView.h"

#include "ui/toolkit/MControl.h"

#include <algorithm>

namespace DUI {

// The base accepts every control, since it is also the view of classes registered without one.
bool ControlView::accepts(const MControl&) const {
    return true;
}

void ControlView::paint(QPainter&, MControl&, const QRect&, const State&) const {}

QRect ControlView::paintBounds(const MControl&, const QRect& rect) const {
    return rect;
}

bool ControlView::isInteractive() const {
    return false;
}

bool ControlView::hasNativeWidget() const {
    return false;
}

int ControlView::itemCount(const MControl&) const {
    return 0;
}

QRect ControlView::itemRect(const MControl&, int, int) const {
    return {};
}

int ControlView::visibleRows(const MControl&) const {
    return 0;
}

// Items are walked from last to first, so where rectangles overlap, the last drawn wins. An empty
// rectangle, such as a scrolled-away row, never contains the point. With no items the result is
// item -1 and Part::None.
ControlView::Hit ControlView::hitTest(const MControl& control, QPoint point, int firstRow) const {
    for (int i = itemCount(control) - 1; i >= 0; --i) {
        const QRect item = itemRect(control, i, firstRow);
        if (item.contains(point)) return {i, partAt(control, item, point)};
    }
    return {};
}

int ControlView::selection(const MControl&) const {
    return -1;
}

void ControlView::select(MControl&, int) const {}

// A press on an item selects it; a press that hits no item leaves the selection alone.
void ControlView::press(MControl& control, QPoint, Hit hit, ViewHost&) const {
    if (hit.item >= 0) select(control, hit.item);
}

void ControlView::contextClick(MControl&, int) const {}

void ControlView::drag(MControl&, QPoint) const {}

void ControlView::release(MControl&, QPoint, bool) const {}

bool ControlView::doubleClick(MControl&, Hit, ViewHost&) const {
    return false;
}

void ControlView::wheel(MControl&, int) const {}

void ControlView::activate(MControl&, ViewHost&) const {}

// Worked case: with 5 items, selection 2 and delta +1, the index becomes 3; if canSelect refuses
// 3, it goes on to 4. Clamping pins the index at either end, so a step past the last item changes
// nothing. With no selection (-1), delta +1 or -1 both start at 0. The loop makes at most count
// tries.
int ControlView::step(MControl& control, int delta) const {
    const int count = itemCount(control);
    if (count <= 0) return -1;
    const int before = selection(control);
    int index = before;
    for (int tries = 0; tries < count; ++tries) {
        index = std::clamp(index + delta, 0, count - 1);
        if (canSelect(control, index)) break;
    }
    // When the selection did not move, -1 tells the caller there is nothing to scroll into view.
    if (index == before) return -1;
    keyboardSelect(control, index);
    return index;
}

std::optional<QString> ControlView::beginEdit(MControl&, int) const {
    return std::nullopt;
}

// The default editor sits 6 pixels in from the item's left, 2 from top and bottom and 36 from the
// right, leaving the right end of the item uncovered.
QRect ControlView::editorRect(const QRect& item) const {
    return item.adjusted(6, 2, -36, -2);
}

void ControlView::endEdit(MControl&, int, const std::string&, bool) const {}

QWidget* ControlView::createNativeWidget(MControl&, QWidget&, ViewHost&) const {
    return nullptr;
}

void ControlView::syncNativeWidget(MControl&, QWidget&, const State&) const {}

// In the base, any point on an item lies on its row.
ControlView::Part ControlView::partAt(const MControl&, const QRect&, QPoint) const {
    return Part::Row;
}

bool ControlView::canSelect(const MControl&, int) const {
    return true;
}

// The base treats a keyboard selection as a click. Views override this where the arrow keys should
// only move the selection.
void ControlView::keyboardSelect(MControl& control, int index) const {
    select(control, index);
}

}  // namespace DUI
