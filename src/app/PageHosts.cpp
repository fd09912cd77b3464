/*
 * Implements ProfileHost by forwarding each call to the main window it was built with. The store,
 * profile, queue and connection go to the window's accessors, and the main window handle is its
 * HWND. The profile button and the performance defaults are reached through the window's control
 * and its performance page. Only a reference is held, so the window must outlive this object.
 */
#include "app/PageHosts.h"

#include "app/DeviceMainDlg.h"
#include "ui/pages/PerformancePage.h"
#include "ui/toolkit/MControlFont.h"

namespace quorvik {

SettingsStore& PageHosts::store() { return m_window.settingsStore(); }

int PageHosts::currentProfile() { return m_window.currentProfile(); }

void PageHosts::enqueueTask(int code) { m_window.enqueueTask(code); }

void PageHosts::setCurrentProfile(int profile) { m_window.setCurrentProfile(profile); }

bool PageHosts::deviceConnected() { return m_window.deviceConnected(); }

DUI::HWND PageHosts::mainWindow() { return m_window.GetSafeHwnd(); }

void PageHosts::setProfileButtonTitle(const std::string& title) {
    if (auto* button = m_window.GetControlAs<DUI::MControlFont>(mainwnd::kProfileButton)) button->SetTitle(title);
}

DUI::Rect PageHosts::profileButtonScreenRect() {
    DUI::Rect rect;
    // With no profile button the empty rectangle is still converted to screen coordinates and
    // returned.
    if (DUI::MControl* button = m_window.GetControl(mainwnd::kProfileButton)) rect = button->GetRect();
    m_window.ClientToScreen(rect);
    return rect;
}

int PageHosts::resetPerformanceDefaults(bool newProfile) {
    return m_window.performancePage().resetPerformanceDefaults(newProfile);
}

}  // namespace quorvik
