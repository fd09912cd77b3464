// The performance page's geometry as a table: where the right column's
// groups start for each window size, scale and pair of option groups, and
// that every place stays inside the page container with the columns apart.
#include "ui/pages/PerformanceLayout.h"
#include "ui/pages/PerformancePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvik {
namespace {

using P = PerformancePage;

struct Case {
    const char* name;
    DUI::Rect client;
    float scale;
    bool liftOff;
    bool sensor;
    int liftOffTop;  // -1: not placed
    int sensorTop;   // -1: not placed
    int powerTop;
};

// Rate panel 80..184; lift-off and sensor panels are 94 high; the gap between
// panels is 14 at scale 1, grows with the scale and is never under 6.
const Case kCases[] = {
    {"design size, every group", {0, 0, 1300, 788}, 1.0f, true, true, 198, 306, 414},
    {"no lift-off: the sensor group moves up", {0, 0, 1300, 788}, 1.0f, false, true, -1, 198, 306},
    {"no sensor options", {0, 0, 1300, 788}, 1.0f, true, false, 198, -1, 306},
    {"neither group", {0, 0, 1300, 788}, 1.0f, false, false, -1, -1, 198},
    {"maximised on 1080 lines: wider gaps", {0, 0, 1920, 1080}, 1080.0f / 788.0f, true, true, 203, 316, 429},
    {"scale 0 counts as 1", {0, 0, 1300, 788}, 0.0f, true, true, 198, 306, 414},
    {"a tiny scale keeps a gap of 6", {0, 0, 1300, 788}, 0.2f, true, true, 190, 290, 390},
};

TEST(PerformanceLayoutTest, GroupsStackInTheRightColumn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const PerformanceLayout layout = performanceLayout(c.client, c.scale, c.liftOff, c.sensor);
        EXPECT_EQ(layout.liftOffShown, c.liftOff);
        EXPECT_EQ(layout.sensorShown, c.sensor);

        const auto top = [&](int id) { return layout.rectOf(id) ? layout.rectOf(id)->top : -1; };
        EXPECT_EQ(top(P::kRatePanelId), 80);
        EXPECT_EQ(top(P::kLiftOffPanelId), c.liftOffTop);
        EXPECT_EQ(top(P::kSensorPanelId), c.sensorTop);
        EXPECT_EQ(top(P::kPowerPanelId), c.powerTop);
        // A hidden group's controls are not placed either.
        EXPECT_EQ(layout.rectOf(P::kLiftOff2Id).has_value(), c.liftOff);
        EXPECT_EQ(layout.rectOf(P::kSensor3Id).has_value(), c.sensor);

        // Everything inside the page container, the DPI column left of the rest.
        const DUI::Rect dpiPanel = *layout.rectOf(P::kDpiPanelId);
        const DUI::Rect ratePanel = *layout.rectOf(P::kRatePanelId);
        EXPECT_LE(dpiPanel.right + 20, ratePanel.left);
        for (const PerformanceLayout::Place& place : layout.places) {
            EXPECT_GE(place.rect.left, 200) << place.id;
            EXPECT_LE(place.rect.right, c.client.right - 20) << place.id;
            EXPECT_LE(place.rect.left, place.rect.right) << place.id;
        }
    }
}

// A context the page never uses here: it is only asked which controls it handles.
class UnusedContext : public PageContext {
public:
    SettingsStore& store() override { std::abort(); }
    int currentProfile() override { return 0; }
    void enqueueTask(int) override {}
    void showSaveWait() override {}
    DUI::HWND ownerWindow() override { return 0; }
    ModelSources modelSources() override { return {}; }
    int selectedDeviceType() override { return 0; }  // no device chosen
    DPIMsgDlg* dpiPopup() override { return nullptr; }
    void setPendingMacroKey(int) override {}  // only the button page sets one
    void setCurrentLightMode(int) override {}  // only the lighting page sets one
};

TEST(PerformanceLayoutTest, EveryHandledControlIsPlaced) {
    const PerformanceLayout layout = performanceLayout({0, 0, 1300, 788}, 1.0f, true, true);
    UnusedContext context;
    PerformancePage page(context);
    for (int id = 100; id < 200; ++id) {
        if (page.ownsControl(id)) {
            EXPECT_TRUE(layout.rectOf(id).has_value()) << id;
        }
    }
}

}  // namespace
}  // namespace quorvik
