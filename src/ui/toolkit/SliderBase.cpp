// Slider position state (see SliderBase.h).
#include "ui/toolkit/SliderBase.h"

#include "ui/toolkit/Messages.h"

#include <algorithm>

namespace DUI {

void SliderBase::SetRange(int min, int max) {
    // A reversed range collapses to one value: SetRange(10, 5) gives 10..10 and moves the position
    // to 10.
    if (max < min) max = min;
    {
        std::lock_guard lock(m_mutex);
        m_min = min;
        m_max = max;
        m_position = std::clamp(m_position, min, max);
    }
    // A redraw is asked for even when neither the range nor the position changed.
    requestRedraw();
}

int SliderBase::GetRangeMin() const {
    std::lock_guard lock(m_mutex);
    return m_min;
}

int SliderBase::GetRangeMax() const {
    std::lock_guard lock(m_mutex);
    return m_max;
}

void SliderBase::SetProgress(int position) {
    {
        std::lock_guard lock(m_mutex);
        // Clamped without notifying the dialog; an unchanged position returns without a redraw.
        position = std::clamp(position, m_min, m_max);
        if (m_position == position) return;
        m_position = position;
    }
    requestRedraw();
}

int SliderBase::GetProgress() const {
    std::lock_guard lock(m_mutex);
    return m_position;
}

bool SliderBase::userDrag(int position) {
    if (!usable()) return false;
    {
        std::lock_guard lock(m_mutex);
        position = std::clamp(position, m_min, m_max);
        // Returns true without a redraw or notification when the clamped position is unchanged,
        // for example dragging past the end again.
        if (m_position == position) return true;
        m_position = position;
    }
    requestRedraw();
    notify(kNotifySliderMoving, position);
    return true;
}

bool SliderBase::userRelease() {
    if (!usable()) return false;
    // The click carries the current position, even when no drag moved it.
    notify(kNotifyClick, GetProgress());
    return true;
}

bool SliderBase::userSlideTo(int position) {
    // The release runs only when the drag was accepted, so an unusable slider sends neither
    // notification.
    return userDrag(position) && userRelease();
}

}  // namespace DUI
