// The lighting page driven as a user drives it (choose a mode, drag and let go
// of the sliders, click presets and slots, pick from the palette, type into
// the colour fields, reset) on a headless dialog, checked in the settings
// store, on the page's controls and in the tasks the page queues.
#include "PageTestFixture.h"

#include "base/FileIo.h"
#include "device/DeviceTask.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "ui/pages/LightingPage.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CColorButton.h"
#include "ui/toolkit/LightSlider.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MPalette.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using L = LightingPage;

// A model whose description enables the light_n elements listed (1 .. 6).
DeviceDescription offering(std::initializer_list<int> elements) {
    DeviceDescription d;
    for (int n : elements) d.lightEnabled[static_cast<std::size_t>(n - 1)] = true;
    return d;
}

class LightingPageTest : public test::PageTestFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openStore("lights"));

        dialog.build = [this](DUI::test::TestDialog& d) {
            DUI::MControl* container = d.CreateArea("MTabLayout", L::kContainerId, {200, 80, 1280, 738});
            page.build(d, container);
        };
        dialog.react = [this](DUI::test::TestDialog&, int id, int code, std::intptr_t param) {
            return page.onMessage(id, code, param);
        };
        ASSERT_NO_FATAL_FAILURE(openDialog());
        page.layout({0, 0, 1300, 788}, 1.0f);
    }

    // The page filled for a model offering every mode, with nothing queued yet.
    void fillAllModes() {
        page.onModelDescription(offering({1, 2, 3, 4, 5, 6}));
        page.fill();
        host.tasks.clear();
        host.saveWaits = 0;
    }
    void chooseMode(int mode) {
        ASSERT_TRUE(user.chooseData(dialog, L::kModeListId, mode));
        host.tasks.clear();
        host.saveWaits = 0;
    }

    DUI::MComboBox& modes() { return control<DUI::MComboBox>(L::kModeListId); }
    std::string field(int id) { return control<DUI::MEdit>(id).GetEditText(); }
    std::string title(int id) { return control<DUI::MText>(id).GetTitle(); }
    bool visible(int id) { return control<DUI::MControl>(id).IsVisible(); }
    LightRecord record(int mode, int profile = 0) {
        LightRecord r;
        EXPECT_TRUE(store().getLight(profile != 0 ? profile : host.profile, mode, r)) << mode;
        return r;
    }
    static std::array<int, 7> colors(const LightRecord& r) {
        return {r.color_value1, r.color_value2, r.color_value3, r.color_value4,
                r.color_value5, r.color_value6, r.color_value7};
    }

    LightingPage page{host};
};

TEST_F(LightingPageTest, OfferedModesGetRecordsInOrderWithModeOneActive) {
    // light_1, light_3 and light_6 offer modes 1, 3 and 0.
    page.onModelDescription(offering({6, 3, 1}));
    page.fill();
    std::vector<LightRecord> records;
    ASSERT_EQ(store().listLights(host.profile, records), 3);
    const struct {
        int mode;
        const char* name;
        int configFunc, reserved, status;
    } expected[] = {{1, "流光", 3, 280, 1}, {3, "常亮", 0x11, 282, 0}, {0, "关闭", 0, 285, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LightRecord& r = records[i];
        EXPECT_EQ(r.mode, expected[i].mode);
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.config_func, expected[i].configFunc);
        EXPECT_EQ(r.reserved, expected[i].reserved);
        EXPECT_EQ(r.status, expected[i].status);
        EXPECT_EQ(r.brightness, 4);
        EXPECT_EQ(r.speed, 2);
        EXPECT_EQ(r.direction, 0);
        EXPECT_EQ(r.colorful, 1);
        EXPECT_EQ(r.colorindex, 0);
        EXPECT_EQ(colors(r), (std::array<int, 7>{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF}));
    }
    // The list follows the records, mode 1 selected and shown.
    ASSERT_EQ(modes().GetItemCount(), 3);
    EXPECT_EQ(modes().GetItemText(0), "t280");
    EXPECT_EQ(modes().GetItemText(1), "t282");
    EXPECT_EQ(modes().GetItemText(2), "t285");
    EXPECT_EQ(modes().GetItemData(2), 0);
    EXPECT_EQ(modes().GetCurData(), 1);
    EXPECT_EQ(page.currentMode(), 1);
    EXPECT_EQ(host.lightMode, 1);
    // The other profile gets its own records the first time it is shown; only
    // the profile shown is touched.
    EXPECT_EQ(store().countLights(otherProfile), 0);
    // Filling again adds nothing and keeps the mode the user chose.
    chooseMode(3);
    page.fill();
    EXPECT_EQ(store().countLights(host.profile), 3);
    EXPECT_EQ(modes().GetCurData(), 3);
    EXPECT_EQ(store().getActiveLightMode(host.profile), 3);
}

TEST_F(LightingPageTest, AModelWithoutLightingGetsNoRecordsAndItsHandlersDoNothing) {
    page.onModelDescription(offering({}));
    page.fill();
    EXPECT_EQ(store().countLights(host.profile), 0);
    EXPECT_EQ(modes().GetItemCount(), 0);
    for (int id : {L::kBrightnessGroupId, L::kSpeedGroupId, L::kSlotGroupId, L::kPickerGroupId}) EXPECT_FALSE(visible(id));
    // Without a record for the current mode nothing is stored or queued.
    page.applyLightColor(0x123456);
    EXPECT_EQ(control<DUI::CArea>(L::kPreviewId).GetFillColor(), 0x123456u);
    EXPECT_TRUE(host.tasks.empty());
    // No profile (nothing loaded yet) gets no orphan records either.
    page.onModelDescription(offering({1, 2}));
    host.profile = 0;
    page.fill();
    std::vector<LightRecord> none;
    EXPECT_EQ(store().listLights(0, none), 0);
}

TEST_F(LightingPageTest, EachModeShowsTheGroupsOfItsConfigFunc) {
    fillAllModes();
    const struct {
        int mode;
        bool brightness, speed, slots, picker;
    } cases[] = {
        {1, true, true, false, false}, {2, true, true, true, true},   {3, true, false, false, true},
        {4, true, true, false, false}, {5, true, true, false, false}, {0, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(user.chooseData(dialog, L::kModeListId, c.mode));
        EXPECT_EQ(visible(L::kBrightnessGroupId), c.brightness);
        EXPECT_EQ(visible(L::kSpeedGroupId), c.speed);
        EXPECT_EQ(visible(L::kSlotGroupId), c.slots);
        EXPECT_EQ(visible(L::kPickerGroupId), c.picker);
        // The choice becomes the active mode (the worker sends that one) and is sent.
        EXPECT_EQ(store().getActiveLightMode(host.profile), c.mode);
        EXPECT_EQ(host.lightMode, c.mode);
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});
        EXPECT_EQ(host.saveWaits, 1);
        host.tasks.clear();
        host.saveWaits = 0;
    }
    // Groups below a hidden one move up: in mode 3 the picker takes the speed group's place.
    ASSERT_TRUE(user.chooseData(dialog, L::kModeListId, 2));
    const DUI::Rect speedPlace = control<DUI::MControl>(L::kSpeedGroupId).GetRect();
    ASSERT_TRUE(user.chooseData(dialog, L::kModeListId, 3));
    EXPECT_EQ(control<DUI::MControl>(L::kPickerGroupId).GetRect().top, speedPlace.top);
}

TEST_F(LightingPageTest, ShowingAModeLoadsItsValuesAndTexts) {
    fillAllModes();
    LightRecord breathing = record(2);
    breathing.brightness = 1;
    breathing.speed = 3;
    breathing.color_value5 = 0x102030;
    ASSERT_TRUE(store().updateLight(2, breathing));
    chooseMode(2);
    EXPECT_EQ(control<DUI::LightSlider>(L::kBrightnessSliderId).GetProgress(), 1);
    EXPECT_EQ(title(L::kBrightnessTextId), "t278: 25%");
    EXPECT_EQ(control<DUI::LightSlider>(L::kSpeedSliderId).GetProgress(), 3);
    EXPECT_EQ(title(L::kSpeedTextId), "t279: 3");
    EXPECT_EQ(control<DUI::CColorButton>(L::kFirstSlotId + 4).GetColor(), 0x102030u);
    EXPECT_TRUE(control<DUI::CColorButton>(L::kFirstSlotId).GetCheck());
    // A brightness the slider cannot show (the mouse's own, read back) reads as 100 %.
    breathing.brightness = 10;
    ASSERT_TRUE(store().updateLight(2, breathing));
    page.fill();
    EXPECT_EQ(title(L::kBrightnessTextId), "t278: 100%");
}

TEST_F(LightingPageTest, SlidersStoreAndSendOnlyWhenReleased) {
    fillAllModes();  // mode 1: brightness and speed
    ASSERT_TRUE(user.drag(dialog, L::kBrightnessSliderId, 2));
    ASSERT_TRUE(user.drag(dialog, L::kBrightnessSliderId, 1));
    EXPECT_EQ(title(L::kBrightnessTextId), "t278: 25%");
    EXPECT_EQ(record(1).brightness, 4);
    EXPECT_TRUE(host.tasks.empty());
    ASSERT_TRUE(user.release(dialog, L::kBrightnessSliderId));
    EXPECT_EQ(record(1).brightness, 1);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});

    host.tasks.clear();
    ASSERT_TRUE(user.drag(dialog, L::kSpeedSliderId, 3));
    EXPECT_EQ(title(L::kSpeedTextId), "t279\xEF\xBC\x9A" "3");  // full-width colon while dragging
    EXPECT_EQ(record(1).speed, 2);
    ASSERT_TRUE(user.release(dialog, L::kSpeedSliderId));
    EXPECT_EQ(record(1).speed, 3);
    EXPECT_EQ(title(L::kSpeedTextId), "t279\xEF\xBC\x9A" "3");  // and after it
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});
    // Only the current mode's record changed.
    EXPECT_EQ(record(4).brightness, 4);
    EXPECT_EQ(record(4).speed, 2);
}

TEST_F(LightingPageTest, ColourFieldsClampAndRewriteOnlyWhatReadsOutOfRange) {
    fillAllModes();
    chooseMode(3);
    const struct {
        int id;
        const char* typed;
        const char* shown;
        std::uint32_t color;  // with the other two fields as the earlier rows left them
    } rows[] = {
        {L::kRedId, "300", "255", 0xFFFFFF},
        {L::kGreenId, "0012", "0012", 0xFF0CFF},  // reads as 12: left as typed
        {L::kBlueId, "7", "7", 0x070CFF},
        {L::kRedId, "", "", 0x070C00},            // empty reads as 0
        {L::kRedId, "99999999999", "255", 0x070CFF},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        host.tasks.clear();
        ASSERT_TRUE(user.type(dialog, row.id, row.typed));
        EXPECT_EQ(field(row.id), row.shown);
        EXPECT_EQ(record(3).color_value1, static_cast<int>(row.color));
        EXPECT_EQ(control<DUI::CArea>(L::kPreviewId).GetFillColor(), row.color);
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});
    }
}

TEST_F(LightingPageTest, APresetGoesToTheCheckedSlotOrReplacesOnlyTheFirstColour) {
    fillAllModes();
    chooseMode(2);
    const std::array<int, 7> before = colors(record(2));
    ASSERT_TRUE(user.click(dialog, L::kFirstSlotId + 3));  // slot 4
    EXPECT_TRUE(host.tasks.empty());                      // checking a slot sends nothing
    ASSERT_TRUE(user.click(dialog, L::kFirstPresetId + 2));  // 0xFF0C00
    std::array<int, 7> expected = before;
    expected[3] = 0xFF0C00;
    EXPECT_EQ(colors(record(2)), expected);
    EXPECT_EQ(control<DUI::CColorButton>(L::kFirstSlotId + 3).GetColor(), 0xFF0C00u);
    EXPECT_EQ(field(L::kRedId), "0");
    EXPECT_EQ(field(L::kGreenId), "12");
    EXPECT_EQ(field(L::kBlueId), "255");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});

    // Mode 3 has no slots: only the first colour changes.
    chooseMode(3);
    const std::array<int, 7> steady = colors(record(3));
    ASSERT_TRUE(user.click(dialog, L::kFirstPresetId + 5));  // 0x00DEFF
    std::array<int, 7> changed = steady;
    changed[0] = 0x00DEFF;
    EXPECT_EQ(colors(record(3)), changed);
    EXPECT_EQ(colors(record(2)), expected);
}

TEST_F(LightingPageTest, PaletteFollowsWhileDraggingAndAppliesOnRelease) {
    fillAllModes();
    chooseMode(3);
    ASSERT_TRUE(user.click(dialog, L::kFirstPresetId));
    host.tasks.clear();
    auto& palette = control<DUI::MPalette>(L::kPaletteId);
    ASSERT_TRUE(palette.userDrag(0x336699));
    backend.processEvents();
    EXPECT_FALSE(control<DUI::CColorButton>(L::kFirstPresetId).GetCheck());
    EXPECT_EQ(field(L::kRedId), "153");
    EXPECT_EQ(field(L::kGreenId), "102");
    EXPECT_EQ(field(L::kBlueId), "51");
    EXPECT_EQ(record(3).color_value1, 0x0000FF);  // the preset's, not yet the palette's
    EXPECT_TRUE(host.tasks.empty());
    ASSERT_TRUE(palette.userRelease());
    backend.processEvents();
    EXPECT_EQ(record(3).color_value1, 0x336699);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendLighting});
}

TEST_F(LightingPageTest, ResetAsksFirstAndSendsTheResetOnlyWhenConfirmed) {
    fillAllModes();
    answerBox(DUI::IDCANCEL);
    ASSERT_TRUE(user.click(dialog, L::kResetId));
    EXPECT_TRUE(host.tasks.empty());
    answerBox(DUI::IDOK);
    ASSERT_TRUE(user.click(dialog, L::kResetId));
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskResetLighting});
    EXPECT_EQ(host.saveWaits, 1);
    EXPECT_EQ(boxTexts, (std::vector<std::string>{"t276|t275", "t276|t275"}));
}

}  // namespace
}  // namespace quorvik
