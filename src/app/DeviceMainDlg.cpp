// The main window: initialisation, teardown, the tray icon, window messages and
// the routing of control notifications.
#include "app/DeviceMainDlg.h"

#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "base/Text.h"
#include "base/Trace.h"
#include "device/DeviceChange.h"
#include "device/DeviceTask.h"
#include "device/UdevHotPlugSource.h"
#include "app/MainPageContext.h"
#include "app/MainTray.h"
#include "app/PageHosts.h"
#include "ui/pages/AboutDlg.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/PerformancePage.h"
#include "ui/pages/Profiles.h"
#include "ui/pages/SaveWaitDlg.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/Desktop.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MRender.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/Manager.h"
#include "ui/toolkit/TrayIcon.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace quorvik {

using namespace mainwnd;

namespace {

std::string lan(int id) { return LangString("LAN", id); }

DeviceManager& managerOf(const MainWindowServices& services) {
    return services.manager != nullptr ? *services.manager : DeviceManager::Instance();
}

SettingsStore& storeOf(const MainWindowServices& services) {
    return services.store != nullptr ? *services.store : SettingsStore::instance();
}

bool isLabel(int id) { return (id >= 94 && id <= 97) || (id >= 218 && id <= 224); }

}  // namespace

DeviceMainDlg::DeviceMainDlg(MainWindowServices services)
    : m_services(std::move(services)),
      m_manager(managerOf(m_services)),
      m_store(storeOf(m_services)),
      m_hosts(std::make_unique<PageHosts>(*this)),
      m_session(m_manager, m_store, *this),
      m_pageContext(std::make_unique<MainPageContext>(
          m_store, m_session, m_queue,
          MainPageContext::Hooks{[this] { showSaveWait(); }, [this] { return GetSafeHwnd(); },
                                 [this] { return dpiPopup(); }})),
      m_performance(std::make_unique<PerformancePage>(*m_pageContext)),
      m_pages{m_performance.get()},
      m_settings(m_session),
      m_bindings(m_session),
      m_notifications(m_session, m_settings),
      m_worker(m_queue, buildRoutines()),
      // Made before the worker exists and kept until it has stopped, since
      // the worker hides it when the device situation changes; its window
      // is created on the first request.
      m_saveWait(std::make_unique<SaveWaitDlg>()) {
    // A queued task cuts the worker's idle read short.
    m_manager.setReadInterrupt(m_queue.readInterrupt());
}

DeviceMainDlg::~DeviceMainDlg() {
    stopWorker();
    if (m_hotPlug) m_hotPlug->stop();
}

void DeviceMainDlg::enqueueTask(int code) { m_queue.enqueueTask(code); }

void DeviceMainDlg::showSaveWait() {
    if (!description().showSaveWait) return;
    m_saveWait->request(GetSafeHwnd());
}

DeviceDescription DeviceMainDlg::description() const {
    std::lock_guard lock(m_modelMutex);
    return m_description;
}

// --- Initialisation and teardown ----------------------------------------------------------

int DeviceMainDlg::OnInitDialog() {
    MDialog::OnInitDialog();  // builds the frame (InitUI) and lays it out

    // Step 1, the single-instance marker, is the listening socket the start-up
    // runner opens once this window exists.

    // Tray icon and window icon.
    m_icon = DUI::MRender::LoadIconFromFile(SkinFolder() + "DeviceDriver.ico");
    m_tray.show(*this, m_icon, DUI::Manager::GetDeviceName());
    SetIcon(m_icon);

    // The DPI pop-up, created hidden.
    m_dpiPopup = std::make_unique<DPIMsgDlg>();
    m_dpiPopup->create(GetSafeHwnd());

    writeRegistryInt("DeviceType", kAnyModelType);

    // Sets the version label only when config.xml's software element was found.
    loadDeviceConfig(*this);

    enqueueTask(kTaskDiscoverAndLoad);
    enqueueTask(kTaskSoftwareCheck);

    if (!m_worker.isActive()) {
        const auto period = m_services.workerPeriod.count() > 0 ? m_services.workerPeriod : CThreadBasic::kPeriod;
        m_worker.Start(CThreadBasic::Mode::Periodic, period);
    }

    // The control timer animates the battery while the mouse charges (the
    // only control here that animates): one tick per step of its fill.
    SetMTimer(DUI::BatteryCtrl::kStepMs);
    return 1;
}

int DeviceMainDlg::startShowCommand(bool startHidden) {
    if (!startHidden) return DUI::SW_SHOWNORMAL;
    return DUI::TrayIcon::IsAvailable() ? DUI::SW_HIDE : DUI::SW_SHOWMINIMIZED;
}

void DeviceMainDlg::stopWorker() {
    if (!m_worker.isActive()) return;
    if (m_worker.Stop() != CThreadBasic::StopResult::Abandoned) return;
    // A routine still runs on this window and the objects it holds: nothing
    // may be destroyed under it, so the process ends here.
    trace("worker did not stop in time");
    if (m_services.endProcessNow) {
        m_services.endProcessNow();
        return;
    }
    std::fflush(nullptr);
    std::quick_exit(0);
}

void DeviceMainDlg::DestroyWindow() {
    if (m_hotPlug) m_hotPlug->stop();
    stopWorker();
    m_tray.remove();
    appConfig().modes.clear();
    if (m_dpiPopup) {
        m_dpiPopup->DestroyWindow();
        m_dpiPopup.reset();
    }
    m_saveWait->DestroyWindow();
    MDialog::DestroyWindow();
}

void DeviceMainDlg::exitProgram() {
    if (m_exitRequested.exchange(true)) return;
    m_tray.remove();
    if (m_hotPlug) m_hotPlug->stop();
    stopWorker();
    m_store.close();
    EndModal(0);
    DUI::MWindow::EndAllModal(DUI::IDCANCEL);
}

// --- Window messages ----------------------------------------------------------------------------

DUI::LRESULT DeviceMainDlg::OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) {
    switch (message) {
        case kTrayMessage:
            return m_tray.onMessage(lParam);
        case kExitRequest:
            if (lParam != kExitRequestParam) return 0;
            exitProgram();
            return 0;
        case kDownloadProgress:
            // The update progress dialog arrives with the update flow.
            return 1;
        case kProfileDialogResult:
            // Import and export (1 and 2) come with the profile files.
            if (wParam == kProfileChosen) chooseProfile(*m_hosts, static_cast<int>(lParam));
            return 1;
        case kReapplyLanguage:
            applyLanguage();
            return 0;
        case DUI::WM_COMMAND:
            if (wParam == static_cast<DUI::WPARAM>(kTrayExitCommand)) {
                exitProgram();
                return 0;
            }
            if (wParam == static_cast<DUI::WPARAM>(kAboutCommand)) {
                AboutDlg about([this] {
                    std::uint32_t release = 0;
                    return m_manager.ReleaseOfMode(release, kModeWired) ? static_cast<int>(release) : 0;
                });
                about.run(GetSafeHwnd());
                return 0;
            }
            break;
        case kDeviceChange:
            onDeviceChangeMessage();
            return 0;
        case kStoreUnavailable:
            showMessageBox(lan(576), lan(kStoreUnavailableText), GetSafeHwnd(), CUIMessageBox::kOneButton);
            return 0;
        case DUI::WM_CLOSE:
            // The desktop's own close request behaves like the close button.
            onClose();
            return 0;
        default:
            break;
    }
    return MDialog::OnWindowMessage(message, wParam, lParam);
}

// --- Control notifications --------------------------------------------------------------------

int DeviceMainDlg::OnMessage(int id, int code, std::intptr_t param) {
    if (id == kTabs) return onTabSwitch(static_cast<int>(param));
    if (isLabel(id)) return 1;
    if (id == kSettingsReturn) {
        if (code == DUI::kNotifyClick) returnFromSettingsPage();
        return 0;
    }
    for (Page* page : m_pages)
        if (page->ownsControl(id)) return page->onMessage(id, code, param);
    if (code != DUI::kNotifyClick) return 0;

    switch (id) {
        case kWebsiteLink:
            openLink(appConfig().websiteLink, true);
            return 0;
        case kCloseButton:
            return onClose();
        case kMinimizeButton:
            OnMinimize();
            return 0;
        case kSettingsButton:
            showSettingsPage();
            return 0;
        case kMaximizeButton:
            OnMaximize();
            if (DUI::MControl* button = GetControl(kMaximizeButton))
                button->SetImage(IsZoomed() ? "sysbtn_restore.png" : "sysbtn_maximize.png");
            return 0;
        case kDeviceList:
            return openModel();
        case kProfileButton:
            return openProfilePopup(*m_hosts);
        case kRestoreDefaults:
            restoreFactorySettings();
            return 0;
        case kListPrevious:
        case kListNext:
            if (DUI::CDeviceList* list = deviceList()) list->SetSelectIndex(-1);
            return 0;
        case kPointerSettingsLink:
            DUI::Desktop::OpenMouseSettings();
            return 0;
        case kSettingsWebsiteLink:
            openLink(appConfig().websiteLink, false);
            return 0;
        case kSettingsFeedbackLink:
            openLink(appConfig().feedbackLink, false);
            return 0;
        case kSettingsHelpLink:
            openLink(appConfig().helpLink, false);
            return 0;
        default:
            return 0;
    }
}

int DeviceMainDlg::OnNcActivate(bool) { return 0; }

void DeviceMainDlg::OnTimer(std::uintptr_t) {}

void DeviceMainDlg::openLink(const std::string& link, bool skipEmpty) {
    if (skipEmpty && link.empty()) return;
    DUI::Desktop::OpenUrl(link);
}

int DeviceMainDlg::onClose() {
    if (readRegistryInt("exit_mode") == 1) {
        // Hiding into a tray that is not there would lose the window: minimise then.
        if (m_tray.canHideInto()) ShowWindow(DUI::SW_HIDE);
        else ShowWindow(DUI::SW_MINIMIZE);
        return 1;
    }
    exitProgram();
    return 0;
}

void DeviceMainDlg::showSettingsPage() {
    for (int id : {kTabStrip, kTabs, kModelPicture, kBattery, kSettingsButton, kMaximizeButton})
        showControl(id, false);
    // The tab's page would otherwise stay drawn over the settings page.
    if (DUI::MTabCtrl* tabControl = tabs())
        for (const DUI::MTabCtrl::Item& item : tabControl->GetItems())
            if (item.page != nullptr) item.page->SetVisible(false);
    showControl(kSettingsPage, true);
}

void DeviceMainDlg::showSelectedTabPage() {
    if (DUI::MTabCtrl* tabControl = tabs()) tabControl->SetCurSel(tabControl->GetCurSel());
}

void DeviceMainDlg::restoreFactorySettings() {
    if (!m_deviceConnected.load()) {
        showMessageBox(lan(576), lan(57), GetSafeHwnd(), CUIMessageBox::kOneButton);
        return;
    }
    if (showMessageBox(lan(570), lan(571), GetSafeHwnd(), CUIMessageBox::kTwoButtons) != DUI::IDOK) return;
    // The next configuration read asks the mouse again.
    m_session.forgetReadModels();
    enqueueTask(kTaskFactoryReset);
    showSaveWait();
}

void DeviceMainDlg::returnFromSettingsPage() {
    showControl(kSettingsPage, false);
    showSelectedTabPage();
    for (int id : {kCloseButton, kMinimizeButton, kSettingsButton, kMaximizeButton}) showControl(id, true);
    // The model's frame comes back when a model's page was showing.
    if (m_currentPageId.load() != kTabHome)
        for (int id : {kTabStrip, kTabs, kModelPicture, kBattery}) showControl(id, true);
}

int DeviceMainDlg::onTabSwitch(int index) {
    if (DUI::MControl* settings = GetControl(kSettingsPage); settings != nullptr && settings->IsVisible()) {
        settings->SetVisible(false);
        for (int id : {kCloseButton, kMinimizeButton, kSettingsButton, kMaximizeButton}) showControl(id, true);
        showSelectedTabPage();
    }
    DUI::MTabCtrl* tabControl = tabs();
    const int newId = tabControl != nullptr ? tabControl->GetItemID(index) : 0;
    if (m_currentPageId.load() == kTabHome) showControl(kModelPicture, true);
    showControl(kBattery, true);
    if (newId == kTabHome) {
        for (int id : {kModelPicture, kTabStrip, kTabs, kDeviceStatus, kProfileButton, kRestoreDefaults, kBattery})
            showControl(id, false);
    }
    m_currentPageId.store(newId);
    return 1;
}

int DeviceMainDlg::openModel() {
    DUI::CDeviceList* list = deviceList();
    if (list == nullptr) return 0;
    const int type = list->GetSelectDevice();
    if (!m_manager.IsTypeConnected(type)) {
        showMessageBox(lan(57), lan(56), GetSafeHwnd(), CUIMessageBox::kOneButton);
        return 0;
    }
    const bool otherModel = type != m_selectedType.load();
    if (otherModel) {
        m_selectedType.store(type);
        writeRegistryInt("DeviceType", type);
        // The window shows the model's description at once; the worker makes
        // it the device manager's current model and switches the database
        // (after the task it may be running for the previous model), then
        // reloads the pages with the new model's profiles, values and sensor.
        loadDescription(ModelDatabase::Keep);
        enqueueTask(kTaskOpenModel);
    } else {
        showCurrentBattery();
    }
    if (m_manager.ModeOfType(type) == kModeReceiver) {
        showStatus(DeviceText::ConnectedReceiver);
        if (!otherModel) enqueueTask(kTaskReloadPages);
    } else {
        showStatus(DeviceText::ConnectedWired);
    }
    showControl(kTabStrip, true);
    showControl(kTabs, true);
    if (DUI::MTabCtrl* tabControl = tabs()) {
        tabControl->SetCurSel(kKeyTabIndex);
        m_currentPageId.store(tabControl->GetItemID(kKeyTabIndex));
    }
    for (int id : {kModelPicture, kDeviceStatus, kProfileButton, kRestoreDefaults}) showControl(id, true);
    return 0;
}

void DeviceMainDlg::showCurrentBattery() {
    // From the identity as last read: a wired model is not read again on opening.
    if (DeviceEntry entry; m_manager.CurrentEntry(entry) && entry.info.batteryLevel() != 0)
        showBattery(entry.info.batteryLevel(), entry.info.chargingState());
}

// --- Configuration sink ---------------------------------------------------------------------------

void DeviceMainDlg::clearDeviceList() {
    if (DUI::CDeviceList* list = deviceList()) list->ClearList();
}

void DeviceMainDlg::addDevice(const std::string& name, int deviceType, const std::string& imagePath) {
    if (DUI::CDeviceList* list = deviceList()) list->AddDevice(name, deviceType, imagePath);
}

void DeviceMainDlg::clearSupportedDevices() { m_manager.ClearSupportedDevices(); }

void DeviceMainDlg::registerSupportedDevice(int vid, int pid, const std::string& name, int deviceType, int mode,
                                            const std::string& devId) {
    m_manager.AddSupportedDevice({vid, pid, name, deviceType, mode, devId});
}

void DeviceMainDlg::setVersionTitle(const std::string& title) {
    m_versionShown = true;
    setText(kVersionLabel, title);
}

void DeviceMainDlg::registerDeviceNotifications() {
    if (m_hotPlug) return;
    if (m_services.makeHotPlugSource) m_hotPlug = m_services.makeHotPlugSource();
    else m_hotPlug = std::make_unique<UdevHotPlugSource>();
    if (!m_hotPlug) return;
    const DUI::HWND window = GetSafeHwnd();
    // Events arrive on the source's thread: they wait in the inbox and the
    // window thread handles them in order, as device-change messages.
    m_hotPlug->start([this, window](const HidHotPlugEvent& event) {
        {
            std::lock_guard lock(m_inboxMutex);
            m_deviceChanges.emplace_back(deviceChangeCode(event.kind), event.path);
        }
        DUI::MWindow::PostMessage(window, kDeviceChange, 0, 0);
    });
}

// The change itself is looked at by the worker, which owns every HID call.
void DeviceMainDlg::onDeviceChangeMessage() { enqueueTask(kTaskDeviceChange); }

void DeviceMainDlg::handleDeviceChange() {
    std::pair<std::uint32_t, std::string> change;
    {
        std::lock_guard lock(m_inboxMutex);
        if (m_deviceChanges.empty()) return;
        change = std::move(m_deviceChanges.front());
        m_deviceChanges.pop_front();
    }
    const std::vector<SupportedDevice> modes = supportedModes();
    DeviceChangeContext context;
    context.modes = modes;
    context.devicePresent = m_devicePresent.load();
    context.isVendorCollection = [this](const std::string& path) { return m_manager.IsVendorCollectionPath(path); };
    context.enqueueTask = [this](std::int32_t code) { enqueueTask(code); };
    OnDeviceChange(change.first, &change.second, context);
}

}  // namespace quorvik
