// Check boxes (CCheckButton) and radio buttons (CRadioButton): a box or a
// circle with its mark, the title beside it; they act as buttons.
#pragma once

#include "ui/qt/views/ButtonView.h"

namespace DUI {

class CheckButtonView : public ButtonView {
public:
    enum class Mark { Box, Round };

    explicit CheckButtonView(Mark mark) : m_mark(mark) {}

    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;

private:
    Mark m_mark = Mark::Box;
};

}  // namespace DUI
