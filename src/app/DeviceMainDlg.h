// The program's main window. It owns the parts and hands each event to the
// one it belongs to: the device controller (worker, task queue, device
// session, discovery), the frame (MainFrame), the tray icon (MainTray), the
// pages with their context, and the transient pop-ups. The controller shows
// what it finds through DeviceView, which the window implements mostly by
// passing it on to the frame and the pages; the late pass over config.xml
// fills it through DeviceConfigSink.
#pragma once

#include "app/DeviceController.h"
#include "app/DeviceView.h"
#include "app/MainFrame.h"
#include "app/MainTray.h"
#include "app/MainWindowIds.h"
#include "app/UpdatePopups.h"
#include "config/DeviceConfigSink.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "ui/toolkit/MDialog.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvik {

class DPIMsgDlg;
class MainPageContext;
class KeyPage;
class LightingPage;
class OptionsPage;
class MacroPage;
class Page;
class PerformancePage;
class SaveWaitDlg;

class DeviceMainDlg : public DUI::MDialog, public DeviceView, public DeviceConfigSink {
public:
    static constexpr std::uint32_t kWindowStyle = 0x96000000u;

    explicit DeviceMainDlg(MainWindowServices services = {});
    ~DeviceMainDlg() override;

    // --- Used by the pages and the handlers ---------------------------------
    // Appends a task code for the worker; never blocks.
    void enqueueTask(int code) { m_controller.enqueueTask(code); }
    // The please-wait notice, when the model's description enables it.
    void showSaveWait();

    // How the window first shows: normally, or hidden in the tray when started
    // hidden. Without a tray to bring it back from it starts minimised instead.
    static int startShowCommand(bool startHidden);

    // --- Ending ---------------------------------------------------------------
    // The orderly exit (tray menu, close with exit mode 0, exit request): the
    // tray icon is removed, the worker stopped, the store closed and every
    // modal run ended, the window's own and those of dialogs still open over
    // it (they end as cancelled). A worker that does not stop in time ends
    // the process at once instead (see MainWindowServices::endProcessNow).
    void exitProgram();
    bool exitRequested() const { return m_exitRequested.load(); }

    // --- State, for the pages and tests -----------------------------------------
    DeviceController& controller() { return m_controller; }
    int selectedDeviceType() const { return m_controller.selectedDeviceType(); }
    int currentPageId() const { return m_frame.currentPageId(); }
    int currentProfile() { return m_controller.session().currentProfile(); }
    void setCurrentProfile(int profile) { m_controller.session().setCurrentProfile(profile); }
    SettingsStore& settingsStore() { return m_controller.store(); }
    PerformancePage& performancePage() { return *m_performance; }
    OptionsPage& optionsPage() { return *m_options; }
    MacroPage& macroPage() { return *m_macros; }
    bool devicePresent() const { return m_controller.devicePresent(); }
    bool deviceConnected() const { return m_controller.deviceConnected(); }
    float layoutScale() const { return m_frame.layoutScale(); }
    DeviceDescription description() const { return m_controller.description(); }
    // The wireless mouse's own firmware version as last read through its
    // receiver ("105"); empty when none was read. Shown by the settings page.
    std::string wirelessFirmware() const { return m_controller.wirelessFirmware(); }
    TaskQueue& taskQueue() { return m_controller.taskQueue(); }
    bool workerRunning() const { return m_controller.workerRunning(); }
    DPIMsgDlg* dpiPopup() { return m_dpiPopup.get(); }
    std::uint64_t idleTurns() const { return m_controller.idleTurns(); }

    // --- MDialog ---------------------------------------------------------------
    DUI::LRESULT OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    int OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    int OnMessage(int id, int code, std::intptr_t param) override;
    int OnNcActivate(bool active) override;
    void OnTimer(std::uintptr_t id) override;
    void DestroyWindow() override;

    // --- DeviceView (mostly the worker thread) ---------------------------------------
    void showStatus(DeviceText text) override;
    void showNoDeviceView() override;
    void showDeviceListView() override;
    void leaveSettingsPage() override;
    void showMouseOnline(int deviceType, int mode, DeviceText status) override;
    void showMouseOffline(int deviceType) override;
    void showDeviceRows(const std::vector<DeviceEntry>& entries) override;
    std::vector<int> deviceRowTypes() override;
    int selectDeviceRow(int deviceType) override;
    void showRowOffline(int deviceType) override;
    void showBattery(int level, int charging) override;
    void showDeviceListBattery(int deviceType, int charging, int level) override;
    void resetBatteryDisplay(int deviceType) override;
    void showDescription(const DeviceDescription& description, const ModelSections& sections) override;
    void fillPages() override;
    void fillLightingPage() override;
    bool loadProfiles() override;
    void writePageDefaults(Defaults which) override;
    void showDeviceIdentity(int sensorId, int reportRateCount) override;
    void dpiStageCountChanged(int count) override;
    void dpiStageChanged(int stage, int dpi) override;
    void closeHelperWindows() override;
    void postStoreUnavailable() override;
    void postMacroCut(int stepsSent, int stepCount) override;
    void postDeviceChange() override;

    // --- UpdateView (worker thread): handed to the update pop-ups ----------------------
    void showCheck(UpdateKind kind, UpdateCheck state, const std::string& serverVersion) override;
    void offerUpdate(UpdateKind kind) override { m_updates.offerUpdate(kind); }
    void downloadProgress(int percent) override { m_updates.downloadProgress(percent); }
    void firmwareProgress(int textId, int percent) override { m_updates.firmwareProgress(textId, percent); }
    void updateEnded(UpdateKind kind, UpdateOutcome outcome) override { m_updates.updateEnded(kind, outcome); }
    bool startInstaller(const std::string& path) override { return m_updates.startInstaller(path); }
    UpdatePopups& updatePopups() { return m_updates; }

    // --- DeviceConfigSink (window thread, inside initialisation) --------------------
    void clearDeviceList() override;
    void addDevice(const std::string& name, int deviceType, const std::string& imagePath) override;
    void clearSupportedDevices() override;
    void registerSupportedDevice(int vid, int pid, const std::string& name, int deviceType, int mode,
                                 const std::string& devId) override;
    void setVersionTitle(const std::string& title) override;
    void registerDeviceNotifications() override;

private:
    // Sets every text of the window and its pages again from the current
    // language: the application font for every text control, then the
    // frame's texts, then each page's own.
    void applyLanguage();
    int onClose();
    // The restore-defaults buttons (the frame's and the options page's two):
    // after a question, the mouse and the current model's profiles go back to
    // their factory state (task 20).
    void restoreFactorySettings();
    int openModel();
    void openLink(const std::string& link, bool skipEmpty);

    // The device side. Made first and stopped first: the worker calls this
    // window through DeviceView until it has stopped.
    DeviceController m_controller;
    MainFrame m_frame{*this};

    // The pages: one context for all (and for the profile management), each
    // page an object of its own, and the list the window loops over.
    std::unique_ptr<MainPageContext> m_pageContext;
    std::unique_ptr<PerformancePage> m_performance;
    std::unique_ptr<KeyPage> m_keys;
    std::unique_ptr<LightingPage> m_lighting;
    std::unique_ptr<MacroPage> m_macros;
    std::unique_ptr<OptionsPage> m_options;
    std::vector<Page*> m_pages;

    std::unique_ptr<DPIMsgDlg> m_dpiPopup;
    std::unique_ptr<SaveWaitDlg> m_saveWait;
    MainTray m_tray;
    UpdatePopups m_updates;

    std::atomic<bool> m_exitRequested{false};
    DUI::HICON m_icon = 0;
};

}  // namespace quorvik
