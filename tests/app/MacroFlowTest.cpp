// A macro end to end: recorded on the macro page of the opened model from
// keys typed into the program's window, with real delays on the backend's
// virtual clock, then assigned to a button on the button page; the worker
// encodes the stored steps and the simulated mouse holds them in that
// button's slot, followed by the key table that plays them.
#include "WiredMouseFixture.h"

#include "input/RawInput.h"
#include "store/SettingsStore.h"
#include "ui/pages/KeyPage.h"
#include "ui/pages/MacroPage.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MacroList.h"

#include <algorithm>
#include <mutex>

namespace quorvik::test {
namespace {

using namespace mainwnd;
using K = KeyPage;
using M = MacroPage;

constexpr int kKeysTabIndex = 1;
constexpr int kMacrosTabIndex = 3;

class MacroFlowTest : public WiredMouseFixture {
protected:
    void press(const RawInput& raw) {
        backend.injectKey(raw);
        backend.processEvents();
    }
};

TEST_F(MacroFlowTest, RecordedMacroArrivesInTheButtonsSlot) {
    ASSERT_NO_FATAL_FAILURE(startWired());

    // A new macro, recorded with its real delays: Shift down, 120 ms, A down,
    // 80 ms, A up, Shift up at once, 50 ms, stop.
    ASSERT_TRUE(user.choose(*window, kTabs, kMacrosTabIndex));
    ASSERT_TRUE(user.click(*window, M::kAddId));
    ASSERT_TRUE(user.click(*window, M::kRealDelayId));
    ASSERT_TRUE(user.click(*window, M::kRecordId));
    ASSERT_TRUE(window->macroPage().recording());
    press(rawKey(16, 0x2A, false, false));
    backend.advance(120);
    press(rawKey(65, 0x1E, false, false));
    backend.advance(80);
    press(rawKey(65, 0x1E, false, true));
    press(rawKey(16, 0x2A, false, true));
    backend.advance(50);
    ASSERT_TRUE(user.click(*window, M::kRecordId));
    ASSERT_FALSE(window->macroPage().recording());
    const auto& macros = *window->GetControlAs<DUI::MacroList>(M::kMacroListId);
    const int macroId = static_cast<int>(macros.GetItemData(macros.GetCurSel()));
    std::vector<MacroStep> steps;
    SettingsStore::instance().listMacroSteps(macroId, steps);
    std::vector<std::pair<int, int>> kinds;
    for (const MacroStep& step : steps) kinds.emplace_back(step.type, step.value);
    EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{2, 160}, {1, 120}, {2, 65}, {1, 80}, {3, 65}, {3, 160}, {1, 50}}));
    EXPECT_TRUE(waitForWorker());
    EXPECT_TRUE(commands().empty());  // recording sends nothing

    // Assigned to button 2 on the button page.
    ASSERT_TRUE(user.choose(*window, kTabs, kKeysTabIndex));
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 2));
    auto& group = *window->GetControlAs<DUI::MComboBox>(K::kMacroGroupId);
    ASSERT_EQ(group.GetItemCount(), 1);
    EXPECT_EQ(group.GetItemText(0), macros.GetItemText(0));
    ASSERT_TRUE(user.choose(*window, K::kMacroGroupId, 0));
    ASSERT_TRUE(waitForWorker());

    // Each event carries the delay after it; the releases of A and Shift came
    // together, so A's release keeps the smallest delay, 1 ms.
    const std::vector<std::uint8_t> expected = {
        0x20, 120, 0, 0x02,  // left Shift down (modifier bit)
        0x30, 80,  0, 0x04,  // A down (HID usage)
        0xB0, 1,   0, 0x04,  // A up
        0xA0, 50,  0, 0x02,  // left Shift up
    };
    const MouseSettings memory = mouse->settings();
    ASSERT_EQ(memory.macros.count(2), 1u);
    EXPECT_EQ(memory.macros.at(2), expected);
    // The key table plays the macro from button 2's slot.
    EXPECT_EQ(memory.keyTable[6], 0x90);
    const std::vector<int> sent = commands();
    const auto upload = std::find(sent.begin(), sent.end(), 0x08);
    ASSERT_NE(upload, sent.end());
    EXPECT_NE(std::find(upload, sent.end(), 0x09), sent.end());
}

TEST_F(MacroFlowTest, ADeviceChangeStopsTheRecording) {
    ASSERT_NO_FATAL_FAILURE(startWired());
    ASSERT_TRUE(user.choose(*window, kTabs, kMacrosTabIndex));
    ASSERT_TRUE(user.click(*window, M::kAddId));
    ASSERT_TRUE(user.click(*window, M::kRecordId));
    press(rawKey(65, 0x1E, false, false));
    // What the controller calls when the mouse goes away or stops answering.
    window->closeHelperWindows();
    backend.processEvents();
    EXPECT_FALSE(window->macroPage().recording());
    EXPECT_TRUE(window->GetControlAs<DUI::MacroList>(M::kMacroListId)->IsEnabled());
    const auto& macros = *window->GetControlAs<DUI::MacroList>(M::kMacroListId);
    std::vector<MacroStep> steps;
    SettingsStore::instance().listMacroSteps(static_cast<int>(macros.GetItemData(macros.GetCurSel())), steps);
    EXPECT_EQ(steps.size(), 1u);  // what was recorded is kept
    press(rawKey(66, 0x30, false, false));
    steps.clear();
    SettingsStore::instance().listMacroSteps(static_cast<int>(macros.GetItemData(macros.GetCurSel())), steps);
    EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
}  // namespace quorvik::test
