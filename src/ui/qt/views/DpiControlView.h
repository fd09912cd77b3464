// The DPI stage list (DPIControl): one row per stage with its number, value
// and colour swatch. A click selects a stage (on the swatch it asks for the
// colour); a double click or Enter edits the value in place.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class DpiControlView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    int itemCount(const MControl& control) const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
    void press(MControl& control, QPoint point, Hit hit, ViewHost& host) const override;
    bool doubleClick(MControl& control, Hit hit, ViewHost& host) const override;
    void activate(MControl& control, ViewHost& host) const override;
    std::optional<QString> beginEdit(MControl& control, int index) const override;
    QRect editorRect(const QRect& item) const override;
    void endEdit(MControl& control, int index, const std::string& text, bool commit) const override;

protected:
    Part partAt(const MControl& control, const QRect& item, QPoint point) const override;
};

}  // namespace DUI
