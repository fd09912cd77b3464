// Base of the sliders (DPISlider, LightSlider): a track filled to the
// position and a knob. Pressing or dragging moves the knob to the pointer,
// letting go ends the move; the wheel and the arrow keys step it.
#pragma once

#include "ui/qt/views/ControlView.h"

#include <string>

namespace DUI {

class SliderBase;

class SliderView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    void press(MControl& control, QPoint point, Hit hit, ViewHost& host) const override;
    void drag(MControl& control, QPoint point) const override;
    void release(MControl& control, QPoint point, bool inside) const override;
    void wheel(MControl& control, int steps) const override;
    int step(MControl& control, int delta) const override;

protected:
    // Texts under the two ends of the track; none when both are empty.
    struct EndLabels {
        std::string low;
        std::string high;
    };
    virtual EndLabels endLabels(const MControl& control) const;
    // Whether a dot marks every position under the track.
    virtual bool marksPositions() const;

private:
    bool hasEndLabels(const MControl& control) const;
    // The position under `point` (window client coordinates).
    int positionAt(const SliderBase& slider, QPoint point) const;
    // The track in a slider of rectangle `r`, raised to leave room for the
    // end labels when there are any.
    static QRect track(const QRect& r, bool withLabels);
};

}  // namespace DUI
