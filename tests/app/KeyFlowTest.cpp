// The button page end to end: the user assigns functions on the page of the
// opened model, the worker builds the key table from the store and the
// simulated mouse holds it; a profile switch sends that profile's table.
#include "WiredMouseFixture.h"

#include "input/RawInput.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/KeyPage.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace quorvik::test {
namespace {

using namespace mainwnd;
using K = KeyPage;


using Table = std::array<std::uint8_t, 27>;  // what the key-table command carries: buttons 0..8

// The table of a mouse nobody assigned anything: buttons 0..5 as built in.
Table defaultTable() {
    return {0x10, 0x01, 0x00, 0x10, 0x02, 0x00, 0x10, 0x04, 0x00, 0x10, 0x08, 0x00,
            0x10, 0x10, 0x00, 0x40, 0x01, 0x00, 0,    0,    0,    0,    0,    0, 0, 0, 0};
}

class KeyFlowTest : public WiredMouseFixture {
protected:
    Table heldTable() {
        const MouseSettings memory = mouse->settings();
        Table table{};
        std::copy(memory.keyTable.begin(), memory.keyTable.begin() + 27, table.begin());
        return table;
    }
    void press(const RawInput& raw) {
        backend.injectKey(raw);
        backend.processEvents();
    }

};

TEST_F(KeyFlowTest, CombinationMacroAndDisabledReachTheMouse) {
    startWired();
    EXPECT_EQ(heldTable(), defaultTable());
    SettingsStore& store = SettingsStore::instance();
    const int macro = store.addMacro("Burst");
    ASSERT_GT(macro, 0);
    window->fillPages();  // the page's macro group follows the macro list
    backend.processEvents();

    // Button 1: Ctrl + A through the combination editor, typed on the keyboard.
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 1));
    ASSERT_TRUE(user.click(*window, K::kCombinationButtonId));
    ASSERT_TRUE(user.focus(*window, K::kComboFieldId));
    press(rawKey(65, 0x1E, false, false));
    press(rawKey(65, 0x1E, false, true));
    ASSERT_TRUE(user.leave(*window, K::kComboFieldId));
    ASSERT_TRUE(user.click(*window, K::kCtrlToggleId));
    ASSERT_TRUE(user.click(*window, K::kComboApplyId));
    // Button 2: the macro. Button 3: disabled.
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 2));
    ASSERT_TRUE(user.choose(*window, K::kMacroGroupId, 0));
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 3));
    ASSERT_TRUE(user.click(*window, K::kDisableButtonId));
    ASSERT_TRUE(waitForWorker());

    // The model lists its buttons by key code 0..5: entry k sits at byte 3k.
    Table expected = defaultTable();
    const std::uint8_t combination[] = {0x70, 0x01, 0x04};   // Ctrl + A
    const std::uint8_t macroEntry[] = {0x90, 0x02 | 0x20, 0x01};  // played once
    const std::uint8_t disabled[] = {0x60, 0x00, 0x00};
    std::copy(std::begin(combination), std::end(combination), expected.begin() + 3);
    std::copy(std::begin(macroEntry), std::end(macroEntry), expected.begin() + 6);
    std::copy(std::begin(disabled), std::end(disabled), expected.begin() + 9);
    EXPECT_EQ(heldTable(), expected);
    // The macro went up before the table that plays it.
    const std::vector<int> sent = commands();
    const auto upload = std::find(sent.begin(), sent.end(), 0x08);
    ASSERT_NE(upload, sent.end());
    EXPECT_NE(std::find(upload, sent.end(), 0x09), sent.end());
}

TEST_F(KeyFlowTest, AssignedMacroArrivesInItsSlotAndALongOneArrivesCutWithOneNotice) {
    startWired();
    SettingsStore& store = SettingsStore::instance();
    // As recording with real delays leaves it: press A, 120 ms, release A, a
    // trailing 35 ms; press and release share nothing but the key.
    const int typed = store.addMacro("Typed");
    ASSERT_GT(typed, 0);
    store.insertMacroSteps({{0, typed, 2, 0, 65, 5001, "\xE2\x86\x93  A"},
                            {0, typed, 1, 1, 120, 5002, "120 ms"},
                            {0, typed, 3, 2, 65, 5003, "\xE2\x86\x91  A"},
                            {0, typed, 1, 3, 35, 5004, "35 ms"}});
    // 120 clicks of the left button, each followed by 10 ms: 240 steps, more
    // than the 101 events an upload carries.
    const int clicks = store.addMacro("Clicks");
    ASSERT_GT(clicks, 0);
    std::vector<MacroStep> steps;
    for (int i = 0; i < 120; ++i) {
        steps.push_back({0, clicks, i % 2 == 0 ? 4 : 5, 2 * i, 1, 100 + i, ""});
        steps.push_back({0, clicks, 1, 2 * i + 1, 10, 0, "10 ms"});
    }
    store.insertMacroSteps(steps);
    window->fillPages();
    backend.processEvents();

    std::vector<std::string> notices;
    answerNoticeOk(notices);

    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 2));
    ASSERT_TRUE(user.choose(*window, K::kMacroGroupId, 0));
    ASSERT_TRUE(waitForWorker());
    const std::vector<std::uint8_t> typedEvents = {0x30, 120, 0, 0x04, 0xB0, 35, 0, 0x04};
    EXPECT_EQ(mouse->settings().macros.at(2), typedEvents);
    EXPECT_TRUE(notices.empty());

    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 3));
    ASSERT_TRUE(user.choose(*window, K::kMacroGroupId, 1));
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(waitFor([&] { return !notices.empty(); }, 3000));
    const std::vector<std::uint8_t> held = mouse->settings().macros.at(3);
    ASSERT_EQ(held.size(), 101u * 4);
    for (std::size_t i = 0; i < 101; ++i) {
        SCOPED_TRACE(i);
        const std::uint8_t expected[] = {static_cast<std::uint8_t>(i % 2 == 0 ? 0x10 : 0x90), 10, 0, 0x01};
        EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), held.begin() + 4 * i));
    }
    EXPECT_EQ(notices, std::vector<std::string>{
                           "This macro is longer than the mouse can hold: only its first 202 of 240 steps reach the mouse."});

    // Once: the next key table (another button changed) says nothing again.
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 1));
    ASSERT_TRUE(user.click(*window, K::kDisableButtonId));
    ASSERT_TRUE(waitForWorker());
    backend.processEvents();
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(KeyFlowTest, SwitchingProfileSendsThatProfilesTable) {
    startWired();
    SettingsStore& store = SettingsStore::instance();
    KeyBinding media;
    media.profile = 3;
    media.key_code = 4;
    media.macro_type = K::kMediaKey;
    media.macro_value = 2;  // play/pause
    ASSERT_GT(store.storeKeyBinding(media), 0);
    // Profile 1 has its own binding, which must not follow.
    ASSERT_TRUE(user.choose(*window, K::kButtonListId, 1));
    ASSERT_TRUE(user.click(*window, K::kDisableButtonId));
    ASSERT_TRUE(waitForWorker());

    backend.answerModal("ProfileDlg", [&](DUI::MWindow& popup) {
        user.choose(dynamic_cast<DUI::MDialog&>(popup), 31, 2);
    });
    ASSERT_TRUE(user.click(*window, kProfileButton));
    backend.processEvents();
    ASSERT_TRUE(waitForWorker());
    ASSERT_EQ(window->currentProfile(), 3);
    Table expected = defaultTable();
    expected[12] = 0x80;
    expected[13] = 0xCD;
    expected[14] = 0x00;
    EXPECT_EQ(heldTable(), expected);
    // The page shows profile 3's bindings.
    auto* keys = window->GetControlAs<DUI::MouseKeyCtrl>(K::kButtonListId);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetSelectItem(), 0);
}

}  // namespace
}  // namespace quorvik::test
