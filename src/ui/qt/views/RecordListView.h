// The macro step list (CRecordList): numbered rows with the step's kind and
// text; a click selects a step, a right click asks for the context menu.
#pragma once

#include "ui/qt/views/RowListView.h"

namespace DUI {

class RecordListView : public RowListView {
public:
    RecordListView();

    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    int itemCount(const MControl& control) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
    void contextClick(MControl& control, int item) const override;
};

}  // namespace DUI
