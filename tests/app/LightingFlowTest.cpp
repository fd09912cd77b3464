// The lighting page end to end: the user's choices on the page of the opened
// model reach the simulated mouse's lighting memory through the store and the
// worker, and a reset gives back the mouse's factory lighting, read into the
// store and shown on the page.
#include "MainWindowFixture.h"

#include "ui/pages/LightingPage.h"
#include "ui/toolkit/MComboBox.h"

namespace quorvik::test {
namespace {

using namespace mainwnd;
using L = LightingPage;

constexpr int kModelM1 = 1;  // lighting, through its receiver in the simulated set
constexpr int kModelM2 = 2;  // no lighting, on its cable
constexpr int kLightingTabIndex = 4;

class LightingFlowTest : public MainWindowFixture {
protected:
    void open(int model) {
        start();
        ASSERT_TRUE(waitForDiscovery());
        ASSERT_TRUE(list().userOpen(rowOf(model)));
        ASSERT_TRUE(waitForWorker());
    }
    LightingState held(int device) { return sim->device(static_cast<std::size_t>(device))->settings().lighting; }
    LightRecord record(int mode) {
        LightRecord r;
        EXPECT_TRUE(SettingsStore::instance().getLight(window->currentProfile(), mode, r)) << mode;
        return r;
    }
};

TEST_F(LightingFlowTest, ModeBrightnessAndColoursReachTheMouseAndResetRestoresItsOwn) {
    open(kModelM1);
    const LightingState factory = held(0);
    // The first fill gave the profile its six records; the configuration read
    // then made the mouse's own mode the active one.
    EXPECT_EQ(SettingsStore::instance().countLights(window->currentProfile()), 6);
    EXPECT_EQ(SettingsStore::instance().getActiveLightMode(window->currentProfile()), factory.mode);
    EXPECT_EQ(record(factory.mode).brightness, factory.brightness);
    ASSERT_TRUE(tabs().IsItemVisible(kLightingTabIndex));
    ASSERT_TRUE(user.choose(*window, kTabs, kLightingTabIndex));

    // Steady (mode 3), brightness 2, one colour.
    ASSERT_TRUE(user.chooseData(*window, L::kModeListId, 3));
    ASSERT_TRUE(user.slide(*window, L::kBrightnessSliderId, 2));
    ASSERT_TRUE(user.click(*window, L::kFirstPresetId + 2));  // 0xFF0C00
    ASSERT_TRUE(waitForWorker());
    LightingState steady = held(0);
    EXPECT_EQ(steady.mode, 3);
    EXPECT_EQ(steady.brightness, 2);
    EXPECT_EQ(steady.speed, 2);
    EXPECT_EQ(steady.colorCount, 1);
    EXPECT_EQ(steady.colors[0], 0xFF0C00u);

    // Breathing (mode 2): a colour typed into the fields goes to slot 4, and
    // the mouse gets all seven.
    ASSERT_TRUE(user.chooseData(*window, L::kModeListId, 2));
    ASSERT_TRUE(user.click(*window, L::kFirstSlotId + 3));
    ASSERT_TRUE(user.type(*window, L::kRedId, "16"));
    ASSERT_TRUE(waitForWorker());
    const LightingState breathing = held(0);
    EXPECT_EQ(breathing.mode, 2);
    EXPECT_EQ(breathing.colorCount, 7);
    const LightRecord stored = record(2);
    const std::array<std::uint32_t, 7> expected = {
        static_cast<std::uint32_t>(stored.color_value1), static_cast<std::uint32_t>(stored.color_value2),
        static_cast<std::uint32_t>(stored.color_value3), 0xFF0C10u /* red 16; green 12 and blue 255 left by the preset */,
        static_cast<std::uint32_t>(stored.color_value5), static_cast<std::uint32_t>(stored.color_value6),
        static_cast<std::uint32_t>(stored.color_value7)};
    EXPECT_EQ(static_cast<std::uint32_t>(stored.color_value4), 0xFF0C10u);
    EXPECT_EQ(breathing.colors, expected);

    // Reset, confirmed: the mouse's factory lighting, back in the store and on the page.
    backend.answerModal("MessageBox", DUI::IDOK);
    ASSERT_TRUE(user.click(*window, L::kResetId));
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(held(0), factory);
    EXPECT_EQ(SettingsStore::instance().getActiveLightMode(window->currentProfile()), factory.mode);
    EXPECT_EQ(record(factory.mode).brightness, factory.brightness);
    EXPECT_EQ(record(factory.mode).speed, factory.speed);
    EXPECT_EQ(window->GetControlAs<DUI::MComboBox>(L::kModeListId)->GetCurData(), factory.mode);
}

TEST_F(LightingFlowTest, AModelWithoutLightingHasNoTabAndNoRecords) {
    open(kModelM2);
    EXPECT_FALSE(tabs().IsItemVisible(kLightingTabIndex));
    EXPECT_EQ(SettingsStore::instance().countLights(window->currentProfile()), 0);
}

}  // namespace
}  // namespace quorvik::test
