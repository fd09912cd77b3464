// Battery indicator (see BatteryCtrl.h).
#include "ui/toolkit/BatteryCtrl.h"

#include <algorithm>

namespace DUI {

void BatteryCtrl::SetBatteryInfo(int level, int charging) {
    // The level is clamped before the comparison below. So 120 and 100 count as the same value and
    // cause no redraw.
    level = std::clamp(level, 0, 100);
    {
        std::lock_guard lock(m_mutex);
        // When nothing changed, the call returns early and the running animation keeps its phase.
        if (m_level == level && m_charging == (charging != 0)) return;
        m_level = level;
        m_charging = charging != 0;
        // A real change restarts the fill animation from the level.
        m_phase = 0;
        m_elapsed = 0;
    }
    // The timer demand and redraw are requested after the lock is released. WantsMTimer takes the
    // same non-recursive mutex.
    mTimerDemandChanged();
    requestRedraw();
}

int BatteryCtrl::GetLevel() const {
    std::lock_guard lock(m_mutex);
    return m_level;
}

bool BatteryCtrl::IsCharging() const {
    std::lock_guard lock(m_mutex);
    return m_charging;
}

int BatteryCtrl::GetDisplayLevel() const {
    std::lock_guard lock(m_mutex);
    if (!m_charging) return m_level;
    // The fill grows by quarters of the gap to full. For example, level 60 at phase 2 gives 60 +
    // 40 * 2 / 4 = 80, phase 4 gives 100, and phase 0 gives 60.
    return m_level + (100 - m_level) * m_phase / 4;
}

void BatteryCtrl::SetBatteryImages(const std::string& background, const std::string& level,
                                   const std::string& charging) {
    {
        std::lock_guard lock(m_mutex);
        m_levelImage = level;
        m_chargingImage = charging;
    }
    // The background goes through the base class's SetImage after this control's lock is released.
    SetImage(background);
}

std::string BatteryCtrl::GetLevelImage() const {
    std::lock_guard lock(m_mutex);
    return m_levelImage;
}

std::string BatteryCtrl::GetChargingImage() const {
    std::lock_guard lock(m_mutex);
    return m_chargingImage;
}

bool BatteryCtrl::WantsMTimer() const {
    {
        std::lock_guard lock(m_mutex);
        // A full battery fills from full to full: nothing moves.
        if (!m_charging || m_level >= 100) return false;
    }
    // Visibility is read after the lock is released.
    return IsVisible();
}

void BatteryCtrl::OnMTimer(unsigned elapsedMs) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_charging) return;
        m_elapsed += elapsedMs;
        // No redraw is requested until a whole step has elapsed.
        if (m_elapsed < kStepMs) return;
        // A late tick catches up on several steps at once. For example, 1100 ms elapsed means two
        // steps with 100 ms carried over. The phase cycles 0 to 4.
        while (m_elapsed >= kStepMs) {
            m_elapsed -= kStepMs;
            m_phase = (m_phase + 1) % 5;
        }
    }
    requestRedraw();
}

}  // namespace DUI
