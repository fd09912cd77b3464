// The context the main window gives every page and the profile management:
// the store, the current profile of the device session, the worker's queue
// and the connection, all from the device controller, and a few narrow hooks
// for what only the window holds (the please-wait notice, the owner window of
// dialogs, the DPI pop-up, the profile button, the performance page's factory
// values). One object shared by all pages; it is also the ProfileHost and the
// options page's OptionsHost, so neither needs a forwarding class of its own.
#pragma once

#include "app/DeviceController.h"
#include "ui/pages/OptionsHost.h"
#include "ui/pages/PageContext.h"
#include "ui/pages/Profiles.h"

#include <functional>
#include <string>

namespace quorvik {

class MainPageContext final : public PageContext, public ProfileHost, public OptionsHost {
public:
    struct Hooks {
        std::function<void()> showSaveWait;
        std::function<DUI::HWND()> ownerWindow;
        std::function<DPIMsgDlg*()> dpiPopup;
        std::function<void(const std::string&)> setProfileButtonTitle;
        std::function<DUI::Rect()> profileButtonScreenRect;
        std::function<int(bool)> resetPerformanceDefaults;
        std::function<void()> reapplyLanguage;
        std::function<void()> restoreFactorySettings;
    };

    MainPageContext(DeviceController& controller, Hooks hooks)
        : m_controller(controller), m_hooks(std::move(hooks)) {}

    // --- Both ---------------------------------------------------------------------------
    SettingsStore& store() override { return m_controller.store(); }
    int currentProfile() override { return m_controller.session().currentProfile(); }
    void enqueueTask(int code) override { m_controller.enqueueTask(code); }

    // --- PageContext --------------------------------------------------------------------
    void showSaveWait() override {
        if (m_hooks.showSaveWait) m_hooks.showSaveWait();
    }
    DUI::HWND ownerWindow() override { return m_hooks.ownerWindow ? m_hooks.ownerWindow() : 0; }
    ModelSources modelSources() override;
    int selectedDeviceType() override { return m_controller.selectedDeviceType(); }
    DPIMsgDlg* dpiPopup() override { return m_hooks.dpiPopup ? m_hooks.dpiPopup() : nullptr; }
    void setPendingMacroKey(int keyCode) override { m_controller.session().setPendingMacroKey(keyCode); }
    void setCurrentLightMode(int mode) override { m_controller.session().setLightMode(mode); }

    // --- ProfileHost --------------------------------------------------------------------
    void setCurrentProfile(int profile) override { m_controller.session().setCurrentProfile(profile); }
    bool deviceConnected() override { return m_controller.deviceConnected(); }
    DUI::HWND mainWindow() override { return ownerWindow(); }
    void setProfileButtonTitle(const std::string& title) override {
        if (m_hooks.setProfileButtonTitle) m_hooks.setProfileButtonTitle(title);
    }
    DUI::Rect profileButtonScreenRect() override {
        return m_hooks.profileButtonScreenRect ? m_hooks.profileButtonScreenRect() : DUI::Rect{};
    }
    int resetPerformanceDefaults(bool newProfile) override {
        return m_hooks.resetPerformanceDefaults ? m_hooks.resetPerformanceDefaults(newProfile) : 0;
    }
    bool modelHasLighting() override { return m_controller.description().lightingTabVisible; }

    // --- OptionsHost --------------------------------------------------------------------
    void reapplyLanguage() override {
        if (m_hooks.reapplyLanguage) m_hooks.reapplyLanguage();
    }
    void restoreFactorySettings() override {
        if (m_hooks.restoreFactorySettings) m_hooks.restoreFactorySettings();
    }
    std::string firmwareVersionText() override { return m_controller.firmwareVersionText(); }
    void checkForUpdate(UpdateKind kind) override;
    bool modelHasFirmwareLink() override { return !m_controller.description().firmwareLink.empty(); }
    void showNotice(int captionId, int textId) override;

private:
    DeviceController& m_controller;
    Hooks m_hooks;
};

}  // namespace quorvik
