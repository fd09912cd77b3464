// The main window's frame: the controls around the pages (title strip, window
// buttons, version label, battery, status text, profile and restore buttons),
// the tabs with their page containers, the home page with the device list, the
// guide page and the settings page's container. It builds and places them,
// sets their texts in the current language, switches tabs and the settings
// page, and shows the views the device situation asks for. It keeps no device
// state: the window tells it what to show. Its setters are safe from the
// worker thread (the controls' own setters are).
#pragma once

#include "device/DeviceEntry.h"
#include "device/DeviceEvents.h"
#include "app/MainWindowIds.h"
#include "app/ModelControls.h"
#include "ui/toolkit/Geometry.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace DUI {
class CDeviceList;
class MControl;
class MDialog;
class MTabCtrl;
}  // namespace DUI

namespace quorvik {

class Page;

class MainFrame {
public:
    // The frame's controls are `dialog`'s; it must outlive the frame.
    explicit MainFrame(DUI::MDialog& dialog) : m_dialog(dialog) {}

    // --- Building, layout, language (UI thread) ----------------------------------------
    // Creates the frame's controls and, inside its page containers, every page.
    void build(const std::vector<Page*>& pages);
    bool built() const { return m_built; }
    // Places the frame's controls for `client`; the layout scale becomes its
    // height over the design height.
    void layout(const DUI::Rect& client);
    float layoutScale() const { return m_layoutScale.load(); }
    // The frame's own texts again in the current language; the status text
    // shows `status`. The profile button keeps the stored profile name.
    void applyLanguage(DeviceText status);
    // The version label, which shows only when config.xml names the version.
    void setVersionTitle(const std::string& title);

    // --- Tabs and the settings page (UI thread) ----------------------------------------
    // The tab item id of the page shown (kTabHome, ...). Any thread.
    int currentPageId() const { return m_currentPageId.load(); }
    // A tab was chosen (the tab control's notification); always 1.
    int onTabSwitch(int index);
    void showSettingsPage();
    void returnFromSettingsPage();
    // The settings page, when it shows, gives way to the page of the selected tab.
    void leaveSettingsPage();
    // The maximise button shows restore while the window is maximised.
    void updateMaximizeButton();

    // --- The device situation ------------------------------------------------------------
    void showStatus(DeviceText text);
    // The no-device view; it names the missing permission when the last
    // look for devices met a mouse this user may not open.
    void showNoDeviceView(bool accessRefused);
    void showNoDeviceView();
    void showDeviceListView();
    // The tabs and the frame of the model shown, on its key tab.
    void showModelFrame();
    void showMouseOnline(int deviceType, int mode, DeviceText status);
    void showMouseOffline(int deviceType);

    // --- The device list and the battery ---------------------------------------------------
    DUI::CDeviceList* deviceList() const;
    void showDeviceRows(const std::vector<DeviceEntry>& entries);
    std::vector<int> deviceRowTypes() const;
    int selectDeviceRow(int deviceType);
    void showRowOffline(int deviceType);
    void showBattery(int level, int charging);
    void showDeviceListBattery(int deviceType, int charging, int level);
    void resetBatteryDisplay(int deviceType);

    // --- For the model's description and the profile management ------------------------------
    // The frame's controls that show a model's description; `relayout` runs
    // the window's layout again.
    ModelControls modelControls(std::function<void()> relayout) const;
    // The profile button's title (any thread) and its rectangle on screen.
    void setProfileButtonTitle(const std::string& title);
    DUI::Rect profileButtonScreenRect() const;

private:
    void buildHomePage(DUI::MControl* container);
    void buildGuidePage(DUI::MControl* container);
    void showHomeWithoutModel();
    // Shows the page of the tab that is selected (the settings page hides it).
    void showSelectedTabPage();
    void showControl(int id, bool visible);
    void setText(int id, const std::string& text);
    DUI::MTabCtrl* tabs() const;

    DUI::MDialog& m_dialog;
    bool m_built = false;
    // config.xml named the software version (the late pass set the label).
    bool m_versionShown = false;
    std::atomic<int> m_currentPageId{1};
    // What the no-device view says (set from the worker, re-texted on the UI thread).
    std::atomic<int> m_noDeviceTextId{mainwnd::kNoMouseText};
    std::atomic<float> m_layoutScale{1.0f};
};

}  // namespace quorvik
