// What the profile management gets from the main window: the store, the
// profile shown, the queue, the connection, the profile button and the
// performance page's factory values, forwarding to the window.
#pragma once

#include "ui/pages/Profiles.h"

namespace quorvik {

class DeviceMainDlg;

class PageHosts : public ProfileHost {
public:
    explicit PageHosts(DeviceMainDlg& window) : m_window(window) {}

    SettingsStore& store() override;
    int currentProfile() override;
    void enqueueTask(int code) override;
    void setCurrentProfile(int profile) override;
    bool deviceConnected() override;
    DUI::HWND mainWindow() override;
    void setProfileButtonTitle(const std::string& title) override;
    DUI::Rect profileButtonScreenRect() override;
    int resetPerformanceDefaults(bool newProfile) override;

private:
    DeviceMainDlg& m_window;
};

}  // namespace quorvik
