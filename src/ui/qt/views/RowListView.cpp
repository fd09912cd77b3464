// Geometry of the row lists (see RowListView.h): a 4-pixel inset, rows
// `rowHeight` apart with a 2-pixel gap.
#include "ui/qt/views/RowListView.h"

#include "ui/qt/Painting.h"
#include "ui/toolkit/MControl.h"

#include <algorithm>

namespace DUI {

bool RowListView::isInteractive() const {
    return true;
}

QRect RowListView::itemRect(const MControl& control, int index, int firstRow) const {
    return rowRect(painting::toQ(control.GetRect()), index, firstRow);
}

int RowListView::visibleRows(const MControl& control) const {
    return rowsThatFit(painting::toQ(control.GetRect()));
}

int RowListView::rowsThatFit(const QRect& list) const {
    return std::max(1, (list.height() - 8) / m_rowHeight);
}

QRect RowListView::rowRect(const QRect& list, int index, int firstRow) const {
    if (index < 0 || index < firstRow || index >= firstRow + rowsThatFit(list)) return {};
    return QRect(list.left() + 4, list.top() + 4 + (index - firstRow) * m_rowHeight, list.width() - 8,
                 m_rowHeight - 2);
}

}  // namespace DUI
