// Sliders (see SliderView.h).
#include "ui/qt/views/SliderView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/SliderBase.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

bool SliderView::accepts(const MControl& control) const {
    return isA<SliderBase>(control);
}

void SliderView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<SliderBase>(control);
    const bool labels = hasEndLabels(c);
    const QRect bar = track(r, labels);
    const int lo = c.GetRangeMin();
    const int hi = c.GetRangeMax();
    // The position is clamped into the range whichever way round min and max come. f stays 0 for
    // an empty or reversed range, which puts the knob at the left end.
    const int pos = std::clamp(c.GetProgress(), std::min(lo, hi), std::max(lo, hi));
    const double f = hi > lo ? double(pos - lo) / (hi - lo) : 0.0;
    const QColor accent = c.IsEnabled() ? Theme::accent() : Theme::disabledText();
    roundedPanel(p, bar, Theme::sunken(), Theme::border(), 3);
    // The filled part spans fraction f of the track. For example, range 0..10 at position 4 fills
    // 40%.
    roundedPanel(p, QRect(bar.left(), bar.top(), int(bar.width() * f), bar.height()), accent, Qt::transparent,
                 3);
    // Dots appear only when a subclass turns them on and the range is non-empty: one per whole
    // position, hi - lo + 1 in all, 14 pixels below the track's centre. Dots at or below the
    // current position use the text colour.
    if (marksPositions() && hi > lo) {
        for (int i = 0; i <= hi - lo; ++i) {
            const qreal x = bar.left() + bar.width() * double(i) / (hi - lo);
            p.setPen(Qt::NoPen);
            p.setBrush(i <= pos - lo ? Theme::text() : Theme::border());
            p.drawEllipse(QPointF(x, bar.center().y() + 14), 2, 2);
        }
    }
    // The knob is centred on the fill's end, and its radius grows from 8 to 9 while hovered or
    // pressed.
    const QPointF knob(bar.left() + bar.width() * f, bar.center().y() + 0.5);
    p.setPen(QPen(accent, 2));
    p.setBrush(s.pressed ? accent : Theme::text());
    p.drawEllipse(knob, s.hover || s.pressed ? 9 : 8, s.hover || s.pressed ? 9 : 8);
    if (labels) {
        const EndLabels ends = endLabels(c);
        p.setFont(Theme::font({}, 12, false));
        p.setPen(Theme::dimText());
        // Both labels share the 20-pixel strip at the bottom that track() leaves free, low at the
        // left and high at the right.
        const QRect text(r.left() + 4, r.bottom() - 20, r.width() - 8, 20);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, qs(ends.low));
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, qs(ends.high));
    }
}

bool SliderView::isInteractive() const {
    return true;
}

void SliderView::press(MControl& control, QPoint point, Hit, ViewHost&) const {
    auto& slider = as<SliderBase>(control);
    slider.userDrag(positionAt(slider, point));
}

void SliderView::drag(MControl& control, QPoint point) const {
    auto& slider = as<SliderBase>(control);
    const int position = positionAt(slider, point);
    // userDrag is sent only when the position under the pointer differs from the current one.
    if (position != slider.GetProgress()) slider.userDrag(position);
}

void SliderView::release(MControl& control, QPoint, bool) const {
    as<SliderBase>(control).userRelease();
}

void SliderView::wheel(MControl& control, int steps) const {
    auto& slider = as<SliderBase>(control);
    // Wheel steps go to userSlideTo without clamping here, unlike step() below.
    slider.userSlideTo(slider.GetProgress() + steps);
}

int SliderView::step(MControl& control, int delta) const {
    auto& slider = as<SliderBase>(control);
    // The delta is clamped to the range, and nothing is sent when the slider already sits at that
    // end.
    const int position = std::clamp(slider.GetProgress() + delta, slider.GetRangeMin(), slider.GetRangeMax());
    if (position != slider.GetProgress()) slider.userSlideTo(position);
    return -1;
}

// The default has no labels, so the track is centred in the whole rectangle. Subclasses override
// this to add texts.
SliderView::EndLabels SliderView::endLabels(const MControl&) const {
    return {};
}

bool SliderView::marksPositions() const {
    return false;
}

// Labels count as present when either of the two texts is non-empty.
bool SliderView::hasEndLabels(const MControl& control) const {
    const EndLabels ends = endLabels(control);
    return !(ends.low.empty() && ends.high.empty());
}

int SliderView::positionAt(const SliderBase& slider, QPoint point) const {
    // The track is rebuilt from the control's rectangle with the same label check paint uses, so a
    // press lands where the track was drawn.
    const QRect bar = track(toQ(slider.GetRect()), hasEndLabels(slider));
    const int lo = slider.GetRangeMin();
    const int hi = slider.GetRangeMax();
    // An empty or reversed range, or a track with no width, maps every point to the minimum.
    if (hi <= lo || bar.width() <= 0) return lo;
    const double f = std::clamp(double(point.x() - bar.left()) / bar.width(), 0.0, 1.0);
    // Adding 0.5 rounds to the nearest position. For example, range 0..10 on a 200-wide track with
    // the pointer 130 pixels in gives f = 0.65, 6.5 + 0.5, so position 7.
    return lo + static_cast<int>(f * (hi - lo) + 0.5);
}

QRect SliderView::track(const QRect& r, bool withLabels) {
    const int labels = withLabels ? 20 : 0;
    // The track is centred in the area above the labels, 6 pixels tall, and inset 10 pixels at
    // each side so the knob stays within the rectangle at both ends. For example, a 60-pixel-high
    // slider with labels at top 0 gets cy = 20 and the track from y 17 down to 22.
    const int cy = r.top() + (r.height() - labels) / 2;
    return QRect(r.left() + 10, cy - 3, r.width() - 20, 6);
}

}  // namespace DUI
