// The colour field (MPalette): hue across, saturation down, a marker on the
// chosen colour. Pressing or dragging picks the colour under the pointer,
// letting go (or Enter) confirms it.
#pragma once

#include "ui/qt/views/ControlView.h"

#include <cstdint>

namespace DUI {

class PaletteView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    void press(MControl& control, QPoint point, Hit hit, ViewHost& host) const override;
    void drag(MControl& control, QPoint point) const override;
    void release(MControl& control, QPoint point, bool inside) const override;
    void activate(MControl& control, ViewHost& host) const override;

private:
    // The colour (COLORREF) under `point`, clamped into the field.
    static std::uint32_t colorAt(const MControl& control, QPoint point);
};

}  // namespace DUI
