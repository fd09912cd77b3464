// Screenshots of the performance page inside the main window's frame, drawn by
// the Qt backend off-screen with the shipped English texts and skin: a sensor
// with 520 slider positions and one with 160, with the lift-off and sensor
// groups shown and hidden.
#include "PageShotFixture.h"

#include "config/DeviceModelEntry.h"
#include "base/FileIo.h"
#include "store/SettingsStore.h"
#include "ui/pages/PerformancePage.h"
#include "ui/toolkit/DPISlider.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace DUI::test {
namespace {

using quorvik::PerformancePage;

// Fills the fixture's profile settings, then builds the performance page inside a frame of its own
// and shoots it for each sensor case.
class PerformanceShotsTest : public PageShotFixture {
protected:
    PerformanceShotsTest() : PageShotFixture("quorvik-perfshots", "perf") {}

    // Writes each pair into the fixture's profile; a failed write stops the test and names the
    // key.
    void set(const std::map<std::string, std::string>& values) {
        for (const auto& [key, text] : values) ASSERT_TRUE(store().setConfigValue(host.profile, key, text)) << key;
    }

    // The main window's frame around the page container, as the window
    // builds it, with the performance tab chosen.
    void buildFrame(BuiltDialog& d) {
        drawFrame(d);
        // Unlike pageTabs, the tabs here have fixed English titles and icons: six items, with ids
        // 1 to 5 and 7.
        MControl* container = d.CreateArea("MTabLayout", 52, {200, 80, 1280, 738});
        if (auto* tabs = dynamic_cast<MTabCtrl*>(d.CreateControl("MTabCtrl", 48, {1, 120, 191, 480}))) {
            tabs->SetImage("img_tabitem_bkg.png");
            tabs->SetFontWidth(15);
            tabs->AddItem(1, "Home", "icon\\tab_home.png");
            tabs->AddItem(2, "Buttons", "icon\\tab_key.png");
            // Only the Performance item shows the container, and SetCurSel(2) chooses it as the
            // third item, counted from zero.
            tabs->AddItem(3, "Performance", "icon\\tab_dpi.png", container);
            tabs->AddItem(4, "Macros", "icon\\tab_macro.png");
            tabs->AddItem(5, "Lighting", "icon\\tab_light.png");
            tabs->AddItem(7, "Quick guide", "icon\\tab_set.png");
            tabs->SetCurSel(2);
        }
        page.build(d, container);
    }

    PerformancePage page{host};
};

TEST_F(PerformanceShotsTest, PageForTwoSensorsWithGroupsShownAndHidden) {
    set({{"dpi_count", "5"}, {"dpi_index", "2"}, {"dpi_group0_value", "400"}, {"dpi_group1_value", "800"},
         {"dpi_group2_value", "1600"}, {"dpi_group3_value", "3200"}, {"dpi_group4_value", "6400"},
         {"report_rate", "1"}, {"sensor_flag", "4"}, {"liftoff_height", "1"}, {"sleep_light", "60"},
         {"move_wakeup", "1"}, {"move_closelight", "0"}, {"button_respondtime", "8"}});

    BuiltDialog window;
    window.build = [this](BuiltDialog& d) { buildFrame(d); };
    ASSERT_NE(window.Create(0, "Performance Shots", 0x96000000, 0, {0, 0, 1300, 788}), 0u);
    host.owner = window.GetSafeHwnd();
    page.layout(window.GetClientRect(), 1.0f);
    window.ShowWindow(SW_SHOW);

    // sensor and level are passed to setDeviceIdentity; positions is the slider range they must
    // produce.
    struct Shot {
        int sensor;
        int level;
        bool groups;
        int positions;
        const char* file;
    };
    const Shot shots[] = {
        {0, 7, true, 520, "performance_520.png"},
        {53, 4, true, 160, "performance_160.png"},
        {0, 7, false, 520, "performance_520_groups_hidden.png"},
        {53, 4, false, 160, "performance_160_groups_hidden.png"},
    };
    for (const Shot& s : shots) {
        // The last two switches follow groups, which the two groups_hidden shots turn off.
        page.setSwitches(false, false, s.groups, s.groups);
        page.setDeviceIdentity(s.sensor, s.level);
        // The page is filled after the identity is set, so the slider range follows the sensor:
        // sensor 0 at level 7 gives 520 positions, and sensor 53 at level 4 gives 160.
        page.fillPerformancePage();
        EXPECT_EQ(window.GetControlAs<DPISlider>(PerformancePage::kSliderId)->GetRangeMax(), s.positions);
        runFor(150);
        // The file name is added to a failure message to identify which shot broke.
        EXPECT_EQ(shoot("Performance Shots", s.file), QSize(1300, 788)) << s.file;
    }
    // Filling the page must not have queued any task through the host.
    EXPECT_TRUE(host.tasks.empty());
    window.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
