// The page tabs (MTabCtrl): a column of icon-and-text tabs, hidden tabs
// taking no row; a click or the arrow keys select a tab.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class TabView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    int itemCount(const MControl& control) const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;

protected:
    bool canSelect(const MControl& control, int index) const override;

private:
    // The tab drawn in row `row` (counting shown tabs only) of tabs
    // `height` high, in a control of rectangle `tabs`.
    static QRect rowRect(const QRect& tabs, int row, int height);
    static int tabHeight(const MControl& control);
};

}  // namespace DUI
