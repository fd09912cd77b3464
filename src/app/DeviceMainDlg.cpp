// The main window: its parts made and ended, window messages, the routing of
// control notifications, and the DeviceView the controller shows through,
// mostly handed on to the frame and the pages.
#include "app/DeviceMainDlg.h"

#include "app/MainPageContext.h"
#include "app/ModelControls.h"
#include "base/NumberMarks.h"
#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "input/KeyCapture.h"
#include "ui/pages/AboutDlg.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/KeyPage.h"
#include "ui/pages/LightingPage.h"
#include "ui/pages/MacroPage.h"
#include "ui/pages/OptionsPage.h"
#include "ui/pages/PerformancePage.h"
#include "ui/pages/ProfileFiles.h"
#include "ui/pages/Profiles.h"
#include "ui/pages/SaveWaitDlg.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/Desktop.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MControlFont.h"
#include "ui/toolkit/MRender.h"
#include "ui/toolkit/Manager.h"
#include "ui/toolkit/TrayIcon.h"
#include "update/Versions.h"
#include "base/Text.h"


namespace quorvik {

using namespace mainwnd;

namespace {

// Looks up text number id in the "LAN" section of the language texts; every message-box caption
// and body in this window is fetched through it.
std::string lan(int id) { return LangString("LAN", id); }

// Ids 94 to 97 and 218 to 224, both ends included: for example 220 gives true and 98 gives false.
// OnMessage answers 1 for these ids before any page or button sees them.
bool isLabel(int id) { return (id >= 94 && id <= 97) || (id >= 218 && id <= 224); }

// Pop-ups closed (or hidden) whenever the device situation changes under them.
constexpr const char* kClosedByPost[] = {"CloseWindowTipDlg", "CustomKeyDlg", "WaitDlg", "Menu Window",
                                         // A modal colour chooser only ends when it is closed; a
                                         // hidden one would keep its loop running unseen.
                                         "PaletteDlg"};
// Unlike the windows above, these are only hidden by closeHelperWindows, so their windows stay in
// existence.
constexpr const char* kHidden[] = {"KeyboardTip Window", "ComboWnd"};

}  // namespace

// Members are built in their declaration order: the controller first, then the frame, the context,
// the five pages, and only then m_pages. The hooks capture this, so none may run before
// construction ends. The order in m_pages is the order of every loop over the pages: layout,
// language, fill, and which page owns a control id first.
DeviceMainDlg::DeviceMainDlg(MainWindowServices services)
    : m_controller(std::move(services), *this),
      m_pageContext(std::make_unique<MainPageContext>(
          m_controller,
          MainPageContext::Hooks{
              .showSaveWait = [this] { showSaveWait(); },
              .ownerWindow = [this] { return GetSafeHwnd(); },
              .dpiPopup = [this] { return dpiPopup(); },
              .setProfileButtonTitle = [this](const std::string& title) { m_frame.setProfileButtonTitle(title); },
              .profileButtonScreenRect = [this] { return m_frame.profileButtonScreenRect(); },
              .resetPerformanceDefaults =
                  [this](bool newProfile) { return m_performance->resetPerformanceDefaults(newProfile); },
              .reapplyLanguage = [this] { SendMessage(kReapplyLanguage); },
              .restoreFactorySettings = [this] { restoreFactorySettings(); },
          })),
      m_performance(std::make_unique<PerformancePage>(*m_pageContext)),
      m_keys(std::make_unique<KeyPage>(*m_pageContext)),
      m_lighting(std::make_unique<LightingPage>(*m_pageContext)),
      m_macros(std::make_unique<MacroPage>(*m_pageContext)),
      m_options(std::make_unique<OptionsPage>(*m_pageContext)),
      // The macro page after the button page: it fills the button page's
      // macro group with the macros' shown names.
      m_pages{m_performance.get(), m_keys.get(), m_lighting.get(), m_macros.get(), m_options.get()},
      // Kept until the worker has stopped, since the worker hides it when
      // the device situation changes; its window is created on the first
      // request.
      m_saveWait(std::make_unique<SaveWaitDlg>()),
      m_updates(UpdatePopups::Hooks{
          .owner = [this] { return GetSafeHwnd(); },
          .enqueueTask = [this](int task) { m_controller.enqueueTask(task); },
          .serverVersion = [this](UpdateKind kind) { return m_controller.updates().serverVersion(kind); },
          .openWebsite = [this] { openLink(appConfig().websiteLink, true); },
          .requestExit = [this] { exitProgram(); },
      }) {}

// The worker calls this window until it has stopped.
DeviceMainDlg::~DeviceMainDlg() { m_controller.stop(); }

// Reads description() on each call, so the flag follows the model description last loaded. When
// the flag is off, no wait notice appears, even after a factory reset.
void DeviceMainDlg::showSaveWait() {
    if (!description().showSaveWait) return;
    m_saveWait->request(GetSafeHwnd());
}

// --- Initialisation and teardown ----------------------------------------------------------

void DeviceMainDlg::InitUI() { m_frame.build(m_pages); }

// Sizing before the frame is built does nothing. The frame is laid out before the pages, which
// then get the frame's layoutScale as it stands after that layout.
void DeviceMainDlg::UISize(const DUI::Rect& client) {
    if (!m_frame.built()) return;
    m_frame.layout(client);
    for (Page* page : m_pages) page->layout(client, m_frame.layoutScale());
}

// The dynamic_cast skips controls that carry no font. The frame's texts include the controller's
// current connection text.
void DeviceMainDlg::applyLanguage() {
    const std::string fontName = GetFontName();
    for (DUI::MControl* control : GetControls())
        if (auto* text = dynamic_cast<DUI::MControlFont*>(control)) text->SetFontName(fontName);
    m_frame.applyLanguage(m_controller.connectionText());
    for (Page* page : m_pages) page->applyLanguage();
}

// The icon, the tray and the hidden DPI pop-up are made before m_controller.start(). From then on
// the worker calls this window through DeviceView.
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

    // Saves kAnyModelType as the remembered model before the config is read and the worker starts.
    // The first state refresh therefore falls back in chooseModel to the first listed model that
    // has a device found.
    writeRegistryInt("DeviceType", kAnyModelType);

    // Sets the version label only when config.xml's software element was found.
    loadDeviceConfig(*this);

    // Started after loadDeviceConfig, so the supported devices and the hot-plug notifications are
    // already registered through the DeviceConfigSink calls.
    m_controller.start();

    // The control timer animates the battery while the mouse charges (the
    // only control here that animates): one tick per step of its fill.
    SetMTimer(DUI::BatteryCtrl::kStepMs);
    return 1;
}

// Worked cases: startHidden false gives SW_SHOWNORMAL. true with a tray gives SW_HIDE. true
// without a tray gives SW_SHOWMINIMIZED.
int DeviceMainDlg::startShowCommand(bool startHidden) {
    if (!startHidden) return DUI::SW_SHOWNORMAL;
    return DUI::TrayIcon::IsAvailable() ? DUI::SW_HIDE : DUI::SW_SHOWMINIMIZED;
}

// The worker is stopped first because it calls this window until it has stopped.
// appConfig().modes, the list that supportedModes reads, is emptied. The save-wait window is
// destroyed, but its object stays until the destructor.
void DeviceMainDlg::DestroyWindow() {
    m_controller.stop();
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
    // The exchange lets only the first caller through. The tray menu, the close button, WM_CLOSE
    // and kExitRequest all come here, so repeats return at once.
    if (m_exitRequested.exchange(true)) return;
    m_tray.remove();
    m_controller.shutDown();
    // EndModal ends this window's own run. EndAllModal ends every dialog still open over it, as
    // IDCANCEL.
    EndModal(0);
    DUI::MWindow::EndAllModal(DUI::IDCANCEL);
}

// --- Window messages ----------------------------------------------------------------------------

DUI::LRESULT DeviceMainDlg::OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) {
    // Cases that return here skip MDialog::OnWindowMessage. Only the cases that break reach it.
    switch (message) {
        case kTrayMessage:
            return m_tray.onMessage(lParam);
        case kExitRequest:
            // An exit request with any other lParam is ignored.
            if (lParam != kExitRequestParam) return 0;
            exitProgram();
            return 0;
        case kUpdateOffer:
            // The offer is passed on only when lParam is 1 and wParam is 1 or 2, which is cast to
            // UpdateKind. The message returns 1 either way.
            if (lParam == 1 && (wParam == 1 || wParam == 2)) m_updates.onOffer(static_cast<UpdateKind>(wParam));
            return 1;
        case kDownloadProgress:
            m_updates.onDownloadProgress(static_cast<int>(lParam));
            return 1;
        case kProfileDialogResult:
            onProfileDialogMessage(*m_pageContext, wParam, lParam);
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
                // The dialog gets a lambda rather than a value, so it reads the wired release from
                // the controller when it asks.
                AboutDlg about([this] { return m_controller.wiredRelease(); });
                about.run(GetSafeHwnd());
                return 0;
            }
            break;
        case kDeviceChange:
            // Posted by postDeviceChange, so the controller handles the change on this window's
            // thread.
            m_controller.onDeviceChangeMessage();
            return 0;
        case DUI::WM_INPUT:
            // The keys of this program's own windows, for whichever feature captures.
            if (DUI::KeyInput key; DUI::MWindow::GetKeyInput(lParam, key)) KeyCapture::process().onRawInput(key);
            return 0;
        case kStoreUnavailable:
            // Posted by postStoreUnavailable, which the controller calls once for each time the
            // store fails to open.
            showMessageBox(lan(kNoticeCaption), lan(kStoreUnavailableText), GetSafeHwnd(), CUIMessageBox::kOneButton);
            return 0;
        case kMacroCutNotice:
            // wParam and lParam carry the two counts from postMacroCut, in that order. For
            // example, 12 steps sent of 40 fills the text's number marks with {12, 40}.
            showMessageBox(lan(kNoticeCaption),
                           fillNumberMarks(lan(kMacroCutText), {static_cast<long long>(wParam), static_cast<long long>(lParam)}),
                           GetSafeHwnd(), CUIMessageBox::kOneButton);
            return 0;
        case DUI::WM_CLOSE:
            // The desktop's own close request behaves like the close button.
            onClose();
            return 0;
        default:
            // The pages' menus post their commands here.
            if (message >= DUI::WM_USER)
                for (Page* page : m_pages)
                    if (page->onWindowMessage(message, wParam, lParam)) return 0;
            break;
    }
    return MDialog::OnWindowMessage(message, wParam, lParam);
}

// --- Control notifications --------------------------------------------------------------------

int DeviceMainDlg::OnMessage(int id, int code, std::intptr_t param) {
    // The order matters. Tab switches come first, then labels are swallowed, then the settings
    // return button. Next, a page that owns the id gets every notification code, not only clicks.
    // Only clicks on the window's own controls get past this.
    if (id == kTabs) return m_frame.onTabSwitch(static_cast<int>(param));
    if (isLabel(id)) return 1;
    if (id == kSettingsReturn) {
        // Other notification codes from this button return 0 and do nothing.
        if (code == DUI::kNotifyClick) m_frame.returnFromSettingsPage();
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
            m_frame.showSettingsPage();
            return 0;
        case kMaximizeButton:
            OnMaximize();
            // The button's look is updated after the window's state has changed.
            m_frame.updateMaximizeButton();
            return 0;
        case kDeviceList:
            return openModel();
        case kProfileButton:
            return openProfilePopup(*m_pageContext);
        case kRestoreDefaults:
            restoreFactorySettings();
            return 0;
        case kListPrevious:
        case kListNext:
            // -1 clears the list's selection.
            if (DUI::CDeviceList* list = m_frame.deviceList()) list->SetSelectIndex(-1);
            return 0;
        case kPointerSettingsLink:
            DUI::Desktop::OpenMouseSettings();
            return 0;
        case kSettingsWebsiteLink:
            // The settings links pass false, so an empty link still goes to OpenUrl. The frame's
            // website link (true) skips an empty link.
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

// If the registry value exit_mode is 1, the window is hidden or minimised and 1 is returned. Any
// other value, a missing one included, ends the program and returns 0.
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

// With no device connected, only a notice appears. Any answer but IDOK cancels. Otherwise the
// reset is requested from the controller and the wait notice is shown, if the model enables it.
void DeviceMainDlg::restoreFactorySettings() {
    if (!deviceConnected()) {
        showMessageBox(lan(576), lan(57), GetSafeHwnd(), CUIMessageBox::kOneButton);
        return;
    }
    if (showMessageBox(lan(570), lan(571), GetSafeHwnd(), CUIMessageBox::kTwoButtons) != DUI::IDOK) return;
    m_controller.requestFactoryReset();
    showSaveWait();
}

// Returns 0 in every case. When there is no device list or the controller cannot open the selected
// device, the frame is left as it was.
int DeviceMainDlg::openModel() {
    DUI::CDeviceList* list = m_frame.deviceList();
    if (list == nullptr) return 0;
    if (!m_controller.openModel(list->GetSelectDevice())) {
        showMessageBox(lan(57), lan(56), GetSafeHwnd(), CUIMessageBox::kOneButton);
        return 0;
    }
    m_frame.showModelFrame();
    return 0;
}

// --- DeviceView: the device situation and the list, on the frame ----------------------------------

void DeviceMainDlg::showStatus(DeviceText text) { m_frame.showStatus(text); }
// Passes on whether the last refresh found device access refused, which refreshDeviceStates stores
// before it calls here.
void DeviceMainDlg::showNoDeviceView() { m_frame.showNoDeviceView(m_controller.accessRefused()); }
void DeviceMainDlg::showDeviceListView() { m_frame.showDeviceListView(); }
void DeviceMainDlg::leaveSettingsPage() { m_frame.leaveSettingsPage(); }
void DeviceMainDlg::showMouseOnline(int deviceType, int mode, DeviceText status) {
    m_frame.showMouseOnline(deviceType, mode, status);
}
void DeviceMainDlg::showMouseOffline(int deviceType) { m_frame.showMouseOffline(deviceType); }
void DeviceMainDlg::showDeviceRows(const std::vector<DeviceEntry>& entries) { m_frame.showDeviceRows(entries); }
// chooseModel uses these two: it reads the row types, and it checks the type that selectDeviceRow
// returns against the devices found.
std::vector<int> DeviceMainDlg::deviceRowTypes() { return m_frame.deviceRowTypes(); }
int DeviceMainDlg::selectDeviceRow(int deviceType) { return m_frame.selectDeviceRow(deviceType); }
void DeviceMainDlg::showRowOffline(int deviceType) { m_frame.showRowOffline(deviceType); }
void DeviceMainDlg::showBattery(int level, int charging) { m_frame.showBattery(level, charging); }
// The charging state comes before the level here, the reverse of showBattery.
void DeviceMainDlg::showDeviceListBattery(int deviceType, int charging, int level) {
    m_frame.showDeviceListBattery(deviceType, charging, level);
}
void DeviceMainDlg::resetBatteryDisplay(int deviceType) { m_frame.resetBatteryDisplay(deviceType); }

// --- DeviceView: the model, the pages and the pop-ups --------------------------------------------

void DeviceMainDlg::showDescription(const DeviceDescription& description, const ModelSections& sections) {
    // Applying a layout change runs the window's layout again on the UI thread.
    const ModelControls controls = m_frame.modelControls(
        [this] { DUI::Dispatcher::RunOnUiThread(GetSafeHwnd(), [this] { UISize(GetClientRect()); }); });
    // The layout callback may run on the worker, so the new layout is posted to the UI thread. The
    // pages get the new description as a parameter once the frame's controls are set.
    applyModelDescription(description, sections, controls);
    for (Page* page : m_pages) page->onModelDescription(description);
}

// Fills in m_pages order. The macro page fills after the key page, which shows the macros' names.
void DeviceMainDlg::fillPages() {
    for (Page* page : m_pages) page->fill();
}

void DeviceMainDlg::fillLightingPage() { m_lighting->fill(); }

// The qualified name calls the namespace function. An unqualified call would find this member
// again.
bool DeviceMainDlg::loadProfiles() { return quorvik::loadProfiles(*m_pageContext); }

// WholeProfile only resets the performance defaults with true. Any other value resets with false
// and then reloads the DPI stages.
void DeviceMainDlg::writePageDefaults(Defaults which) {
    if (which == Defaults::WholeProfile) {
        m_performance->resetPerformanceDefaults(true);
        return;
    }
    m_performance->resetPerformanceDefaults(false);
    m_performance->reloadDpiStages();
}

void DeviceMainDlg::showDeviceIdentity(int sensorId, int reportRateCount) {
    for (Page* page : m_pages) page->onDeviceIdentity(sensorId, reportRateCount);
}

void DeviceMainDlg::dpiStageCountChanged(int count) {
    for (Page* page : m_pages) page->onDpiStageCountChanged(count);
}

void DeviceMainDlg::dpiStageChanged(int stage, int dpi) {
    for (Page* page : m_pages) page->onDpiStageChanged(stage, dpi);
}

// Called at the end of every state refresh, on the worker. Each window is found by class and title
// and sent a posted message, so nothing waits on those windows.
void DeviceMainDlg::closeHelperWindows() {
    for (const char* title : kClosedByPost)
        if (DUI::HWND w = DUI::MWindow::FindWindow(DUI::kWindowClassName, title))
            DUI::MWindow::PostMessage(w, DUI::WM_CLOSE, 0, 0);
    // A message box closed from here ends as cancelled.
    if (DUI::HWND box = DUI::MWindow::FindWindow(DUI::kWindowClassName, "MessageBox"))
        DUI::MWindow::PostMessage(box, DUI::WM_CLOSE, DUI::IDCANCEL, 0);
    // The windows in kHidden and the save-wait notice are hidden, not closed, so their objects
    // stay usable.
    for (const char* title : kHidden)
        if (DUI::HWND w = DUI::MWindow::FindWindow(DUI::kWindowClassName, title)) DUI::MWindow::ShowWindow(w, DUI::SW_HIDE);
    if (m_saveWait) m_saveWait->ShowWindow(DUI::SW_HIDE);
    // The focused control is told it lost focus, so no edit stays half-entered across the change.
    if (DUI::MControl* focused = GetFocusControl()) focused->OnFocus(false);
    // What a page runs on its own (macro recording) stops with the device change.
    DUI::Dispatcher::RunOnUiThread(GetSafeHwnd(), [this] {
        // Run on the window's thread, since this function is called from the worker.
        for (Page* page : m_pages) page->stopHelpers();
    });
}

// These three post and return at once. The handling happens later, in OnWindowMessage, on the
// window's thread.
void DeviceMainDlg::postStoreUnavailable() { PostMessage(kStoreUnavailable, 0, 0); }

void DeviceMainDlg::postMacroCut(int stepsSent, int stepCount) {
    PostMessage(kMacroCutNotice, static_cast<DUI::WPARAM>(stepsSent), static_cast<DUI::LPARAM>(stepCount));
}

void DeviceMainDlg::postDeviceChange() { PostMessage(kDeviceChange, 0, 0); }

// --- UpdateView ------------------------------------------------------------------------------------

void DeviceMainDlg::showCheck(UpdateKind kind, UpdateCheck state, const std::string& serverVersion) {
    m_options->showUpdateCheck(kind, state, serverVersion);
}

// --- Configuration sink ---------------------------------------------------------------------------

void DeviceMainDlg::clearDeviceList() {
    // Does nothing when the frame has no device list.
    if (DUI::CDeviceList* list = m_frame.deviceList()) list->ClearList();
}

void DeviceMainDlg::addDevice(const std::string& name, int deviceType, const std::string& imagePath) {
    if (DUI::CDeviceList* list = m_frame.deviceList()) list->AddDevice(name, deviceType, imagePath);
}

void DeviceMainDlg::clearSupportedDevices() { m_controller.manager().ClearSupportedDevices(); }

void DeviceMainDlg::registerSupportedDevice(int vid, int pid, const std::string& name, int deviceType, int mode,
                                            const std::string& devId) {
    // discoverDevices later empties this list and fills it again from appConfig().modes, with
    // empty names.
    m_controller.manager().AddSupportedDevice({vid, pid, name, deviceType, mode, devId});
}

void DeviceMainDlg::setVersionTitle(const std::string& title) {
    m_frame.setVersionTitle(title);
    // The options page gets appConfig().softwareVersion, not the title passed in.
    m_options->setSoftwareVersion(appConfig().softwareVersion);
}

// Runs inside loadDeviceConfig, so hot-plug starts before m_controller.start() in OnInitDialog.
void DeviceMainDlg::registerDeviceNotifications() { m_controller.startHotPlug(); }

}  // namespace quorvik
