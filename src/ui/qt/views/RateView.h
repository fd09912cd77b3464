// The report rate choice (ReporteCtrl): a row of segments, the chosen one
// filled (in its own colour when it has one); a click chooses a segment.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class RateView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    int itemCount(const MControl& control) const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;

private:
    // Segment `index` of `count` across a control of rectangle `r`.
    static QRect segmentRect(const QRect& r, int index, int count);
};

}  // namespace DUI
