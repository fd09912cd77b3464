// Base of the lists that show rows of one height and scroll by whole rows
// (text lists, macro steps, mouse buttons): the rows' geometry, used alike by
// drawing, hit-testing and the in-place editor.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class RowListView : public ControlView {
public:
    bool isInteractive() const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int visibleRows(const MControl& control) const override;

protected:
    // `rowHeight`: pixels from one row's top to the next.
    explicit RowListView(int rowHeight) : m_rowHeight(rowHeight) {}

    // Rows that fit into a list of rectangle `list` (at least one).
    int rowsThatFit(const QRect& list) const;
    // Row `index` of a list of rectangle `list` scrolled by `firstRow`;
    // empty when the row is scrolled away.
    QRect rowRect(const QRect& list, int index, int firstRow) const;

private:
    int m_rowHeight = 0;
};

}  // namespace DUI
