// What the main window's frame shows once built (see MainFrame.h): the tabs
// and the settings page, the views of the device situation, the device list,
// the battery and the profile button. Safe from the worker thread, except
// where MainFrame.h says UI thread.
#include "app/MainFrame.h"

#include "app/MainWindowIds.h"
#include "config/LanguageTexts.h"
#include "protocol/FirmwareVersion.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/MControlFont.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"

namespace quorvik {

using namespace mainwnd;

namespace {

// Same lookup in the LAN section of the language table as the frame's build code uses.
std::string lan(int id) { return LangString("LAN", id); }

}  // namespace

// A missing control is ignored, so the views can run before build or without that control.
void MainFrame::showControl(int id, bool visible) {
    if (DUI::MControl* c = m_dialog.GetControl(id)) c->SetVisible(visible);
}

// Only controls that are MControlFont take a title; other controls and missing ids are passed
// over.
void MainFrame::setText(int id, const std::string& text) {
    if (auto* c = dynamic_cast<DUI::MControlFont*>(m_dialog.GetControl(id))) c->SetTitle(text);
}

DUI::CDeviceList* MainFrame::deviceList() const { return m_dialog.GetControlAs<DUI::CDeviceList>(kDeviceList); }

DUI::MTabCtrl* MainFrame::tabs() const { return m_dialog.GetControlAs<DUI::MTabCtrl>(kTabs); }

ModelControls MainFrame::modelControls(std::function<void()> relayout) const {
    ModelControls controls;
    controls.modelPicture = m_dialog.GetControlAs<DUI::MPicture>(kModelPicture);
    controls.tabs = tabs();
    // The rectangle is read through this frame each time it is asked for, so the frame must
    // outlive the returned controls.
    controls.clientRect = [this] { return m_dialog.GetClientRect(); };
    controls.relayoutPages = std::move(relayout);
    // The performance page's relayout is the same function as the pages' relayout, so both run the
    // window's whole layout.
    controls.relayoutPerformancePage = controls.relayoutPages;
    return controls;
}

void MainFrame::setProfileButtonTitle(const std::string& title) { setText(kProfileButton, title); }

// With no button, the empty rectangle is still converted to screen coordinates.
DUI::Rect MainFrame::profileButtonScreenRect() const {
    DUI::Rect rect;
    if (DUI::MControl* button = m_dialog.GetControl(kProfileButton)) rect = button->GetRect();
    m_dialog.ClientToScreen(rect);
    return rect;
}

void MainFrame::setVersionTitle(const std::string& title) {
    // Marks the label as shown, so applyLanguage rebuilds its text on a language change.
    m_versionShown = true;
    setText(kVersionLabel, title);
}

void MainFrame::updateMaximizeButton() {
    if (DUI::MControl* maximize = m_dialog.GetControl(kMaximizeButton))
        maximize->SetImage(m_dialog.IsZoomed() ? "sysbtn_restore.png" : "sysbtn_maximize.png");
}

// --- Tabs and the settings page -----------------------------------------------------------------

void MainFrame::showSettingsPage() {
    // Hides the model's frame and the settings and maximise buttons while the page shows.
    // returnFromSettingsPage and leaveSettingsPage show these buttons again.
    for (int id : {kTabStrip, kTabs, kModelPicture, kBattery, kSettingsButton, kMaximizeButton})
        showControl(id, false);
    // The tab's page would otherwise stay drawn over the settings page.
    if (DUI::MTabCtrl* tabControl = tabs())
        for (const DUI::MTabCtrl::Item& item : tabControl->GetItems())
            if (item.page != nullptr) item.page->SetVisible(false);
    showControl(kSettingsPage, true);
}

void MainFrame::showSelectedTabPage() {
    // Reselects the current index. The settings page never changes the selection, so this brings
    // back the same tab's page that showSettingsPage hid directly.
    if (DUI::MTabCtrl* tabControl = tabs()) tabControl->SetCurSel(tabControl->GetCurSel());
}

void MainFrame::returnFromSettingsPage() {
    showControl(kSettingsPage, false);
    showSelectedTabPage();
    for (int id : {kCloseButton, kMinimizeButton, kSettingsButton, kMaximizeButton}) showControl(id, true);
    // The model's frame comes back when a model's page was showing.
    if (m_currentPageId.load() != kTabHome)
        for (int id : {kTabStrip, kTabs, kModelPicture, kBattery}) showControl(id, true);
}

// Leaves the settings page first when it shows, then sets the frame for the new tab.
// m_currentPageId still holds the old tab until the store at the end, which the home check below
// relies on.
int MainFrame::onTabSwitch(int index) {
    if (DUI::MControl* settings = m_dialog.GetControl(kSettingsPage); settings != nullptr && settings->IsVisible()) {
        settings->SetVisible(false);
        for (int id : {kCloseButton, kMinimizeButton, kSettingsButton, kMaximizeButton}) showControl(id, true);
        showSelectedTabPage();
    }
    DUI::MTabCtrl* tabControl = tabs();
    // With no tab control, 0 becomes the current page id.
    const int newId = tabControl != nullptr ? tabControl->GetItemID(index) : 0;
    // Coming from home, the model picture and battery come back, as when going from home to the
    // key tab. A switch to home then hides them again along with the rest of the model's frame.
    if (m_currentPageId.load() == kTabHome) showControl(kModelPicture, true);
    showControl(kBattery, true);
    if (newId == kTabHome) {
        for (int id : {kModelPicture, kTabStrip, kTabs, kDeviceStatus, kProfileButton, kRestoreDefaults, kBattery})
            showControl(id, false);
    }
    m_currentPageId.store(newId);
    return 1;
}

// --- The device situation and the device list ---------------------------------------

void MainFrame::showStatus(DeviceText text) { setText(kDeviceStatus, lan(static_cast<int>(text))); }

// Does nothing when the settings page is hidden, so callers need not check first. Of the controls
// showSettingsPage hid, it shows only the settings and maximise buttons again.
void MainFrame::leaveSettingsPage() {
    DUI::MControl* settings = m_dialog.GetControl(kSettingsPage);
    if (settings == nullptr || !settings->IsVisible()) return;
    settings->SetVisible(false);
    showControl(kSettingsButton, true);
    showControl(kMaximizeButton, true);
    showSelectedTabPage();
}

// Selects tab 0, the home entry, and records kTabHome directly while hiding the model's tab strip,
// tabs and picture.
void MainFrame::showHomeWithoutModel() {
    if (DUI::MTabCtrl* tabControl = tabs()) tabControl->SetCurSel(0);
    m_currentPageId.store(kTabHome);
    for (int id : {kTabStrip, kTabs, kModelPicture}) showControl(id, false);
    showControl(kHomePage, true);
}

void MainFrame::showNoDeviceView(bool accessRefused) {
    // The choice is stored, so later calls of the no-argument overload, and applyLanguage's
    // re-texting, keep the same text.
    m_noDeviceTextId.store(accessRefused ? kAccessRefusedText : kNoMouseText);
    showNoDeviceView();
}

void MainFrame::showNoDeviceView() {
    showHomeWithoutModel();
    setText(kNoDeviceText, lan(m_noDeviceTextId.load()));
    for (int id : {kProfileButton, kRestoreDefaults, kBattery}) showControl(id, false);
    // The status text stays, saying the mouse is not connected.
    showControl(kDeviceStatus, true);
    showControl(kNoDevicePicture, true);
    showControl(kNoDeviceText, true);
    showControl(kDeviceList, false);
    showControl(kListPrevious, false);
    showControl(kListNext, false);
}

// Unlike the no-device view, this view also hides the status text, along with the profile and
// restore buttons and the no-device pair.
void MainFrame::showDeviceListView() {
    showHomeWithoutModel();
    for (int id : {kDeviceStatus, kProfileButton, kRestoreDefaults, kNoDevicePicture, kNoDeviceText})
        showControl(id, false);
    showControl(kDeviceList, true);
    showControl(kListPrevious, true);
    showControl(kListNext, true);
}

// Selects the key tab by its index and records that item's id as the current page, then shows the
// model's picture, status and buttons.
void MainFrame::showModelFrame() {
    showControl(kTabStrip, true);
    showControl(kTabs, true);
    if (DUI::MTabCtrl* tabControl = tabs()) {
        tabControl->SetCurSel(kKeyTabIndex);
        m_currentPageId.store(tabControl->GetItemID(kKeyTabIndex));
    }
    for (int id : {kModelPicture, kDeviceStatus, kProfileButton, kRestoreDefaults}) showControl(id, true);
}

void MainFrame::showMouseOnline(int deviceType, int mode, DeviceText status) {
    showStatus(status);
    // State 1 marks the row online in `mode`.
    if (DUI::CDeviceList* list = deviceList()) list->SetDeviceState(deviceType, mode, 1);
    for (int id : {kNoDevicePicture, kNoDeviceText}) showControl(id, false);
    for (int id : {kDeviceList, kListPrevious, kListNext}) showControl(id, true);
    showModelFrame();
}

void MainFrame::showMouseOffline(int deviceType) {
    showStatus(DeviceText::NotConnected);
    showHomeWithoutModel();
    for (int id : {kProfileButton, kRestoreDefaults, kBattery}) showControl(id, false);
    DUI::CDeviceList* list = deviceList();
    // The row goes offline in receiver mode before the online count is read, so the leaving mouse
    // no longer counts. For example, with two rows online and one leaving, the count is 1 and the
    // list stays.
    if (list != nullptr) list->SetDeviceState(deviceType, kModeReceiver, 0);
    if (list != nullptr && list->GetOnlineDevCount() > 0) {
        for (int id : {kDeviceList, kListPrevious, kListNext}) showControl(id, true);
        for (int id : {kNoDevicePicture, kNoDeviceText}) showControl(id, false);
    } else {
        showNoDeviceView();
    }
}

void MainFrame::showDeviceRows(const std::vector<DeviceEntry>& entries) {
    DUI::CDeviceList* list = deviceList();
    if (list == nullptr) return;
    // Every row goes offline first, so a model missing from `entries` shows offline afterwards.
    // Entries with a device type below 1 name no model and are skipped.
    list->SetAllDeviceState(0);
    for (const DeviceEntry& entry : entries) {
        if (entry.deviceType < 1) continue;
        list->SetDeviceState(entry.deviceType, entry.mode, entry.state);
        // "V1.05" for 0x0105; the list has its own caption before it.
        list->SetDeviceVersion(entry.deviceType, versionNumberText(releaseVersionText(entry.release), VersionPrefix::V));
    }
}

std::vector<int> MainFrame::deviceRowTypes() const {
    std::vector<int> types;
    // The result is empty when there is no device list.
    if (DUI::CDeviceList* list = deviceList())
        for (const DUI::CDeviceList::Row& row : list->GetRows()) types.push_back(row.deviceType);
    return types;
}

int MainFrame::selectDeviceRow(int deviceType) {
    DUI::CDeviceList* list = deviceList();
    if (list == nullptr) return 0;
    // The selection is read back rather than assumed, because the list may have no row of that
    // type.
    list->SetSelectDevice(deviceType);
    return list->GetSelectDevice();
}

void MainFrame::showRowOffline(int deviceType) {
    if (DUI::CDeviceList* list = deviceList()) list->SetDeviceState(deviceType, kModeReceiver, 0);
}

void MainFrame::showBattery(int level, int charging) {
    if (auto* battery = m_dialog.GetControlAs<DUI::BatteryCtrl>(kBattery)) battery->SetBatteryInfo(level, charging);
}

// The arguments arrive as charging, then level; the list takes them as level, then charging.
void MainFrame::showDeviceListBattery(int deviceType, int charging, int level) {
    if (DUI::CDeviceList* list = deviceList()) list->SetDeviceBattery(deviceType, level, charging);
}

void MainFrame::resetBatteryDisplay(int deviceType) {
    // The control keeps its current level and gets 100 as its second value.
    if (auto* battery = m_dialog.GetControlAs<DUI::BatteryCtrl>(kBattery)) battery->SetBatteryInfo(battery->GetLevel(), 100);
    if (DUI::CDeviceList* list = deviceList()) {
        // Only the first row of the model is reset: its level becomes 100 and its charging state
        // stays as it was.
        for (const DUI::CDeviceList::Row& row : list->GetRows())
            if (row.deviceType == deviceType) {
                list->SetDeviceBattery(deviceType, 100, row.charging);
                break;
            }
    }
}

}  // namespace quorvik
