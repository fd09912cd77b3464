// The colour field (see PaletteView.h).
#include "ui/qt/views/PaletteView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace DUI {

using namespace painting;

bool PaletteView::accepts(const MControl& control) const {
    return isA<MPalette>(control);
}

void PaletteView::paint(QPainter& p, MControl& control, const QRect& r, const State&) const {
    const auto& c = as<MPalette>(control);
    p.save();
    // The gradients are clipped to a 6-pixel rounded rectangle, the same radius as the disabled
    // overlay. Restoring before the marker lets the marker reach past the field's edge.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(r), 6, 6);
    p.setClipPath(clip);
    QLinearGradient hue(r.topLeft(), r.topRight());
    // There are seven stops at hues 0, 60, …, 360. The modulo turns the last one into 0, so the
    // band ends in the colour it starts with.
    for (int i = 0; i <= 6; ++i) hue.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
    p.fillRect(r, hue);
    // White rises from transparent at the top to opaque at the bottom, so saturation falls going
    // down, matching colorAt's 255 * (1 - y).
    QLinearGradient white(r.topLeft(), r.bottomLeft());
    white.setColorAt(0, QColor(255, 255, 255, 0));
    white.setColorAt(1, QColor(255, 255, 255, 255));
    p.fillRect(r, white);
    p.restore();
    if (!c.IsEnabled()) roundedPanel(p, r, withAlpha(Theme::sunken(), 150), Qt::transparent, 6);
    // Marker where the chosen colour sits (hue across, saturation down).
    const QColor chosen = Theme::fromColorRef(c.GetSelectColor());
    // hsvHue is -1 for achromatic colours such as white and greys, and this clamps them to the
    // left edge.
    const int h = std::max(0, chosen.hsvHue());
    // For example, in a 360-wide field, hue 120 at full saturation lands 120 pixels in, on the top
    // edge.
    const QPointF at(r.left() + r.width() * h / 360.0,
                     r.top() + r.height() * (1.0 - chosen.hsvSaturation() / 255.0));
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(chosen);
    p.drawEllipse(at, 7, 7);
    // A dark ring outside the white one keeps the marker visible on the pale lower part of the
    // field.
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 8.5, 8.5);
}

bool PaletteView::isInteractive() const {
    return true;
}

void PaletteView::press(MControl& control, QPoint point, Hit, ViewHost&) const {
    as<MPalette>(control).userDrag(colorAt(control, point));
}

// userDrag is sent only when the colour under the pointer differs from the selected one.
void PaletteView::drag(MControl& control, QPoint point) const {
    auto& palette = as<MPalette>(control);
    const std::uint32_t color = colorAt(control, point);
    if (color != palette.GetSelectColor()) palette.userDrag(color);
}

void PaletteView::release(MControl& control, QPoint, bool) const {
    as<MPalette>(control).userRelease();
}

// Keyboard activation confirms the colour through the same call as letting go of the mouse.
void PaletteView::activate(MControl& control, ViewHost&) const {
    as<MPalette>(control).userRelease();
}

std::uint32_t PaletteView::colorAt(const MControl& control, QPoint point) {
    const QRect r = toQ(control.GetRect());
    // Dividing by width - 1 maps the last pixel column to exactly 1.0. max(1, …) avoids dividing
    // by zero in a field one pixel wide or empty, and the clamp pins points dragged outside onto
    // the nearest edge.
    const double x = std::clamp(double(point.x() - r.left()) / std::max(1, r.width() - 1), 0.0, 1.0);
    const double y = std::clamp(double(point.y() - r.top()) / std::max(1, r.height() - 1), 0.0, 1.0);
    // x = 1.0 would give hue 360, past Qt's 0–359 range, hence the cap. Brightness is always 255.
    // For example, the middle of a 361-wide field's top row gives x = 180 / 360 = 0.5, hue 180,
    // saturation 255.
    return Theme::toColorRef(QColor::fromHsv(std::min(359, int(x * 360)), int(255 * (1.0 - y)), 255));
}

}  // namespace DUI
