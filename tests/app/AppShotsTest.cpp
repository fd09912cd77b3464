// Screenshots of the main window drawn by the Qt backend off-screen, over the
// simulated mice: the home page with the device list, the no-device page, each
// tab of an opened model, the settings page and the About dialog. Saved under
// build/screenshots/ to be looked at.
#include "WindowShotFixture.h"

#include "app/DeviceMainDlg.h"
#include "app/Simulation.h"
#include "config/ConfigLoader.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "base/FileIo.h"
#include "store/SettingsStore.h"
#include "ui/pages/OptionsPage.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MTabCtrl.h"

#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace DUI::test {
namespace {

using namespace quorvik;
using namespace quorvik::mainwnd;

class AppShotsTest : public WindowShotFixture {
protected:
    // The device list's row of the wired mouse; -1 when it is not listed.
    int wiredRow() {
        const auto rows = window->GetControlAs<CDeviceList>(kDeviceList)->GetRows();
        int wired = -1;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].mode == kModeWired) wired = static_cast<int>(i);
        return wired;
    }
    // Opens the wired mouse's model from the device list.
    void openWired() {
        const int wired = wiredRow();
        ASSERT_GE(wired, 0);
        ASSERT_TRUE(window->GetControlAs<CDeviceList>(kDeviceList)->userOpen(wired));
        ASSERT_TRUE(waitForWorker());
    }

    QSize shootMain(const char* file) {
        runFor(150);
        return shoot(Manager::GetDeviceName(), file);
    }

};

TEST_F(AppShotsTest, HomeTabsSettingsAndAbout) {
    start(simulatedMice());
    ASSERT_TRUE(waitForWorker());
    auto* list = window->GetControlAs<CDeviceList>(kDeviceList);
    ASSERT_EQ(list->GetOnlineDevCount(), 2);
    EXPECT_EQ(shootMain("main_home_devices.png"), QSize(kDesignWidth, kDesignHeight));

    // Open the wired model, then visit every tab.
    const int wired = wiredRow();
    ASSERT_GE(wired, 0);
    ASSERT_TRUE(list->userOpen(wired));
    ASSERT_TRUE(waitForWorker());
    const char* files[] = {"main_tab_home.png", "main_tab_keys.png", "main_tab_performance.png",
                           "main_tab_macros.png", "main_tab_lighting.png", "main_tab_guide.png"};
    auto* tabControl = window->GetControlAs<MTabCtrl>(kTabs);
    for (int index : {1, 2, 3, 5}) {
        ASSERT_TRUE(tabControl->userSelect(index)) << index;
        ASSERT_TRUE(waitForWorker());
        shootMain(files[index]);
    }

    // The wireless model has lighting.
    ASSERT_TRUE(tabControl->userSelect(0));
    int wireless = 1 - wired;
    ASSERT_TRUE(list->userOpen(wireless));
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(tabControl->userSelect(4));
    shootMain(files[4]);

    // The settings page.
    window->OnMessage(kSettingsButton, kNotifyClick, 0);
    shootMain("main_settings.png");

    // The About dialog, shot while it runs.
    QTimer::singleShot(400, [&] {
        shoot("About Window", "main_about.png");
        if (HWND about = MWindow::FindWindow(kWindowClassName, "About Window"))
            MWindow::PostMessage(about, WM_CLOSE, 0, 0);
    });
    window->SendMessage(WM_COMMAND, kAboutCommand, 0);
}

// The settings page opened over the performance tab (it hides the page
// behind it), and the performance page after a switch to Chinese.
TEST_F(AppShotsTest, SettingsOverPerformanceAndChinese) {
    start(simulatedMice());
    ASSERT_TRUE(waitForWorker());
    ASSERT_NO_FATAL_FAILURE(openWired());
    auto* tabControl = window->GetControlAs<MTabCtrl>(kTabs);
    ASSERT_TRUE(tabControl->userSelect(2));
    ASSERT_TRUE(waitForWorker());

    window->OnMessage(kSettingsButton, kNotifyClick, 0);
    ASSERT_FALSE(window->GetControl(kPerformancePage)->IsShown());
    shootMain("main_settings_over_performance.png");
    window->OnMessage(kSettingsReturn, kNotifyClick, 0);
    ASSERT_TRUE(window->GetControl(kPerformancePage)->IsShown());

    const int saved = CurrentLanguageId();
    setCurrentLanguageId(2052);
    window->SendMessage(kReapplyLanguage, 0, 0);
    shootMain("main_tab_performance_zh.png");
    setCurrentLanguageId(saved);
    window->SendMessage(kReapplyLanguage, 0, 0);
}

// The settings page with the wired mouse open, in English and, switched on
// the page's own language list, in Chinese.
TEST_F(AppShotsTest, SettingsPageInEnglishAndChinese) {
    const int saved = CurrentLanguageId();
    setCurrentLanguageId(1033);
    start(simulatedMice());
    ASSERT_TRUE(waitForWorker());
    ASSERT_NO_FATAL_FAILURE(openWired());

    window->OnMessage(kSettingsButton, kNotifyClick, 0);
    shootMain("main_settings_en.png");
    auto* languages = window->GetControlAs<MComboBox>(OptionsPage::kLanguageId);
    ASSERT_NE(languages, nullptr);
    ASSERT_TRUE(languages->userChoose(0));  // 简体中文
    ASSERT_EQ(CurrentLanguageId(), 2052);
    shootMain("main_settings_zh.png");
    setCurrentLanguageId(saved);
}

TEST_F(AppShotsTest, NoDevicePage) {
    start({});
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(window->GetControl(kNoDeviceText)->IsShown());
    EXPECT_EQ(shootMain("main_no_device.png"), QSize(kDesignWidth, kDesignHeight));
}

}  // namespace
}  // namespace DUI::test
