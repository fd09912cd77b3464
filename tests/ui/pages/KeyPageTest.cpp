// The button page driven as a user drives it (choose a button, choose a
// function, open an editor, type keys into the capture field, toggle the
// modifiers, type and leave the repeat fields, reset, restore) on a headless
// dialog, checked in the settings store, in the descriptions beside the
// buttons and in the tasks the page queues.
#include "PageTestFixture.h"

#include "base/FileIo.h"
#include "device/DeviceTask.h"
#include "input/KeyCapture.h"
#include "input/KeyDecoder.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "ui/pages/KeyPage.h"
#include "ui/toolkit/MButton2.h"
#include "ui/toolkit/MButton3.h"
#include "ui/toolkit/MComboBox2.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvik {
namespace {

using K = KeyPage;

// Six buttons as a model describes them: key codes 0..5, names by text ids
// 90..95, defaults left click, right click, middle click, back, forward, DPI cycle.
DeviceDescription sixButtons() {
    DeviceDescription d;
    const struct {
        int name, desc, type, value;
    } keys[] = {{90, 106, 1, 1}, {91, 107, 1, 3}, {92, 108, 1, 2}, {94, 110, 1, 6}, {93, 109, 1, 5}, {95, 142, 5, 3}};
    for (int i = 0; i < 6; ++i) {
        KeyBinding key;
        key.key_code = i;
        key.layout_value = i;
        key.layout_desc = std::to_string(keys[i].name);
        key.macro_type = keys[i].type;
        key.macro_value = keys[i].value;
        key.macro_desc = std::to_string(keys[i].desc);
        d.keyDefaults.push_back(key);
        ButtonLayout button;
        button.name = "t" + std::to_string(keys[i].name);
        button.function = "t" + std::to_string(keys[i].desc);
        button.keyValue = i;
        button.direction = i % 2;
        button.callout = {100, 40, 80 + 40 * i};
        d.buttons.push_back(button);
    }
    return d;
}

class KeyPageTest : public test::PageTestFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openStore("keys"));

        dialog.build = [this](DUI::test::TestDialog& d) {
            DUI::MControl* container = d.CreateArea("MTabLayout", K::kContainerId, {200, 80, 1280, 738});
            page.build(d, container);
        };
        dialog.react = [this](DUI::test::TestDialog&, int id, int code, std::intptr_t param) {
            return page.onMessage(id, code, param);
        };
        routeKeysTo(capture);
        ASSERT_NO_FATAL_FAILURE(openDialog());
        page.onModelDescription(sixButtons());
        page.layout({0, 0, 1300, 788}, 1.0f);
        page.fill();
    }

    DUI::MouseKeyCtrl& list() { return control<DUI::MouseKeyCtrl>(K::kButtonListId); }
    std::string description(int keyCode) {
        for (const DUI::MouseKeyCtrl::Item& item : list().GetItems())
            if (item.keyValue == keyCode) return item.desc;
        return "(none)";
    }
    std::vector<KeyBinding> stored(int profile) {
        std::vector<KeyBinding> bindings;
        store().listKeyBindings(profile, bindings);
        return bindings;
    }
    // The stored binding of a button of the current profile; type 0 when none.
    KeyBinding binding(int keyCode) {
        KeyBinding b;
        store().getKeyBinding(host.profile, keyCode, b);
        return b;
    }
    void selectButton(int index) {
        ASSERT_TRUE(user.choose(dialog, K::kButtonListId, index));
        host.tasks.clear();
    }
    void press(const RawInput& raw) {
        backend.injectKey(raw);
        backend.processEvents();
    }

    KeyDecoder decoder;
    KeyCapture capture{&decoder};
    KeyPage page{host, &capture};
};

TEST_F(KeyPageTest, LoadShowsDefaultsThenStoredBindingsAndSelectsTheFirstButton) {
    KeyBinding stored;
    stored.profile = host.profile;
    stored.key_code = 3;
    stored.macro_type = K::kMediaKey;
    stored.macro_value = 6;
    stored.macro_desc = "old text";
    ASSERT_GT(store().storeKeyBinding(stored), 0);
    selectButton(4);
    page.fill();
    EXPECT_EQ(page.selectedKey(), 0);
    EXPECT_EQ(list().GetSelectItem(), 0);
    EXPECT_EQ(control<DUI::MouseCtrl>(K::kMousePictureId).GetSelectItem(), 0);
    EXPECT_EQ(control<DUI::MText>(K::kKeyNameId).GetTitle(), "t90");
    EXPECT_EQ(description(0), "t106");
    EXPECT_EQ(description(5), "t142");
    // A media key is described by its label in the current language, not the stored text.
    EXPECT_EQ(description(3), "t117");
    EXPECT_EQ(control<DUI::MouseCtrl>(K::kMousePictureId).GetItemCount(), 6);
}

TEST_F(KeyPageTest, SelectingInTheListOrOnThePictureMovesTheOther) {
    ASSERT_TRUE(user.choose(dialog, K::kButtonListId, 2));
    EXPECT_EQ(page.selectedKey(), 2);
    EXPECT_EQ(control<DUI::MouseCtrl>(K::kMousePictureId).GetSelectItem(), 2);
    EXPECT_EQ(control<DUI::MText>(K::kKeyNameId).GetTitle(), "t92");
    ASSERT_TRUE(user.choose(dialog, K::kMousePictureId, 4));
    EXPECT_EQ(page.selectedKey(), 4);
    EXPECT_EQ(list().GetSelectItem(), 4);
    EXPECT_EQ(control<DUI::MText>(K::kKeyNameId).GetTitle(), "t93");
    EXPECT_TRUE(host.tasks.empty());
}

TEST_F(KeyPageTest, FirstButtonAsksAndCancelChangesNothing) {
    // The mouse group is chosen for button 0: Cancel keeps everything.
    answerBox(2);
    ASSERT_TRUE(user.choose(dialog, K::kMouseGroupId, 1));
    EXPECT_EQ(boxTexts, (std::vector<std::string>{"t177|t176"}));
    EXPECT_TRUE(stored(host.profile).empty());
    EXPECT_EQ(description(0), "t106");
    EXPECT_TRUE(host.tasks.empty());
    // The group shows the button's function again, not the entry chosen.
    EXPECT_EQ(control<DUI::MComboBox2>(K::kMouseGroupId).GetCurSel(), 0);
    // The editors are guarded the same way.
    answerBox(2);
    ASSERT_TRUE(user.click(dialog, K::kCombinationButtonId));
    EXPECT_FALSE(control<DUI::MControl>(K::kComboEditorId).IsVisible());
    // Confirmed: the first button gets the function.
    answerBox(1);
    ASSERT_TRUE(user.choose(dialog, K::kMouseGroupId, 1));
    EXPECT_EQ(binding(0).macro_value, 3);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
}

TEST_F(KeyPageTest, EachGroupStoresItsTypeValueAndShownText) {
    const struct {
        const char* what;
        int id;     // group, or the disable button
        int index;  // entry chosen; -1 for the button
        int type, value;
        const char* desc;
        const char* shown;  // description beside the button afterwards
    } cases[] = {
        {"third mouse entry is the middle click, value 2", K::kMouseGroupId, 2, 1, 2, "t108", "t108"},
        {"fire button", K::kMouseGroupId, 5, 1, 4, "t180", "t180"},
        {"first media entry is volume up", K::kMediaGroupId, 0, 3, 6, "t117", "t117"},
        {"ninth shortcut is copy", K::kShortcutGroupId, 8, 8, 9, "t31", "t31"},
        {"tenth shortcut is cut", K::kShortcutGroupId, 9, 8, 11, "t36", "t36"},
        {"DPI +", K::kDpiGroupId, 1, 5, 1, "DPI +", "DPI +"},
        {"sniper mode", K::kSpecialGroupId, 1, 6, 2, "t181", "t181"},
        {"disable", K::kDisableButtonId, -1, 9, 1, "t139", "t139"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        selectButton(3);
        if (c.index < 0) ASSERT_TRUE(user.click(dialog, c.id));
        else ASSERT_TRUE(user.choose(dialog, c.id, c.index));
        const KeyBinding b = binding(3);
        EXPECT_EQ(b.macro_type, c.type);
        EXPECT_EQ(b.macro_value, c.value);
        EXPECT_EQ(b.macro_value2, 0);
        EXPECT_EQ(b.macro_desc, c.desc);
        EXPECT_EQ(b.layout_desc, "94");  // carried from the model's button
        EXPECT_EQ(description(3), c.shown);
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
        EXPECT_EQ(host.saveWaits, 1);
        host.saveWaits = 0;
        EXPECT_EQ(stored(host.profile).size(), 1u);
        // Selecting the button again marks what was stored.
        selectButton(0);
        selectButton(3);
        if (c.index >= 0) {
            EXPECT_EQ(control<DUI::MComboBox2>(c.id).GetCheck(), 1);
            EXPECT_EQ(control<DUI::MComboBox2>(c.id).GetCurSel(), c.index);
        } else {
            EXPECT_EQ(control<DUI::MButton2>(K::kDisableButtonId).GetCheck(), 1);
        }
    }
    EXPECT_TRUE(boxTexts.empty());
}

TEST_F(KeyPageTest, StoredTextsStayWhileLabelsFollowTheLanguage) {
    selectButton(1);
    ASSERT_TRUE(user.choose(dialog, K::kDpiGroupId, 1));  // "DPI +"
    selectButton(2);
    ASSERT_TRUE(user.choose(dialog, K::kMouseGroupId, 3));  // t109
    setCurrentLanguageId(2052);
    page.applyLanguage();
    EXPECT_EQ(description(1), "DPI +");
    EXPECT_EQ(description(2), "z109");
    EXPECT_EQ(description(0), "z106");  // a default in the new language
    EXPECT_EQ(list().GetItemKeyName(0), "z90");
    EXPECT_EQ(control<DUI::MComboBox2>(K::kMouseGroupId).GetItemText(0), "z106");
    EXPECT_EQ(control<DUI::MButton2>(K::kDisableButtonId).GetTitle(), "z139");
}

TEST_F(KeyPageTest, CombinationEditorCapturesAKeyAndBuildsTheModifierText) {
    selectButton(2);
    ASSERT_TRUE(user.click(dialog, K::kCombinationButtonId));
    EXPECT_TRUE(control<DUI::MControl>(K::kComboEditorId).IsVisible());
    auto& field = control<DUI::MEdit>(K::kComboFieldId);
    ASSERT_TRUE(user.focus(dialog, K::kComboFieldId));
    EXPECT_TRUE(capture.capturing());
    // Shift alone leaves the field as it is; then A is captured.
    press(rawKey(16, 0x2A, false, false));
    EXPECT_EQ(field.GetEditText(), "");
    press(rawKey(65, 0x1E, false, false));
    press(rawKey(65, 0x1E, false, true));
    press(rawKey(16, 0x2A, false, true));
    EXPECT_EQ(field.GetEditText(), "A");
    ASSERT_TRUE(user.leave(dialog, K::kComboFieldId));
    EXPECT_FALSE(capture.capturing());
    press(rawKey(66, 0x30, false, false));  // no session: not taken
    EXPECT_EQ(field.GetEditText(), "A");

    ASSERT_TRUE(user.click(dialog, K::kShiftToggleId));
    ASSERT_TRUE(user.click(dialog, K::kCtrlToggleId));
    ASSERT_TRUE(user.click(dialog, K::kComboApplyId));
    KeyBinding b = binding(2);
    EXPECT_EQ(b.macro_type, 2);
    EXPECT_EQ(b.macro_value, 4);  // HID usage of A
    EXPECT_EQ(b.macro_value2, 0x03);
    EXPECT_EQ(b.macro_desc, "Shift+ Ctrl + A");
    EXPECT_EQ(description(2), "Shift+ Ctrl + A");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
    // The editor stays open after applying.
    EXPECT_TRUE(control<DUI::MControl>(K::kComboEditorId).IsVisible());
}

TEST_F(KeyPageTest, CombinationEditorEdgeCases) {
    selectButton(4);
    // Nothing captured, nothing checked: nothing stored or queued.
    ASSERT_TRUE(user.click(dialog, K::kCombinationButtonId));
    ASSERT_TRUE(user.click(dialog, K::kComboApplyId));
    EXPECT_TRUE(stored(host.profile).empty());
    EXPECT_TRUE(host.tasks.empty());

    // Ctrl alone captures nothing; Alt and all four toggles give every bit in order.
    ASSERT_TRUE(user.focus(dialog, K::kComboFieldId));
    press(rawKey(17, 0x1D, true, false));
    press(rawKey(17, 0x1D, true, true));
    EXPECT_EQ(control<DUI::MEdit>(K::kComboFieldId).GetEditText(), "");
    EXPECT_EQ(capture.capturedVk(), 0);

    // Only Win checked and no key: value 0, mask 0x08, "Win".
    ASSERT_TRUE(user.click(dialog, K::kWinToggleId));
    ASSERT_TRUE(user.click(dialog, K::kComboApplyId));
    KeyBinding b = binding(4);
    EXPECT_EQ(b.macro_value, 0);
    EXPECT_EQ(b.macro_value2, 0x08);
    EXPECT_EQ(b.macro_desc, "Win");

    // The left Windows key itself is captured like any key.
    press(rawKey(91, 0x5B, true, false));
    EXPECT_EQ(control<DUI::MEdit>(K::kComboFieldId).GetEditText(), "Windows");
    for (int id : {K::kCtrlToggleId, K::kAltToggleId, K::kShiftToggleId}) ASSERT_TRUE(user.click(dialog, id));
    ASSERT_TRUE(user.click(dialog, K::kComboApplyId));
    b = binding(4);
    EXPECT_EQ(b.macro_value, 227);
    EXPECT_EQ(b.macro_value2, 0x0F);
    EXPECT_EQ(b.macro_desc, "Shift+ Ctrl+ Win+ Alt + Windows");

    // Choosing a group closes the editor and unchecks the toggles.
    ASSERT_TRUE(user.choose(dialog, K::kMediaGroupId, 1));
    EXPECT_FALSE(control<DUI::MControl>(K::kComboEditorId).IsVisible());
    EXPECT_EQ(control<DUI::MButton3>(K::kShiftToggleId).GetCheck(), 0);
    EXPECT_FALSE(capture.capturing());
}

TEST_F(KeyPageTest, RepeatEditorClampsOnLeavingAndStoresWhatItShows) {
    selectButton(1);
    ASSERT_TRUE(user.click(dialog, K::kRepeatButtonId));
    auto& shots = control<DUI::MEdit>(K::kShotsFieldId);
    auto& interval = control<DUI::MEdit>(K::kIntervalFieldId);
    EXPECT_TRUE(control<DUI::MControl>(K::kRepeatEditorId).IsVisible());
    EXPECT_EQ(shots.GetEditText(), "1");
    EXPECT_EQ(interval.GetEditText(), "5");
    const struct {
        int id;
        const char* typed;
        const char* shown;
    } typing[] = {{K::kIntervalFieldId, "3", "5"}, {K::kIntervalFieldId, "999", "255"}, {K::kIntervalFieldId, "40", "40"},
                  {K::kShotsFieldId, "300", "255"}, {K::kShotsFieldId, "0", "0"},     {K::kShotsFieldId, "", "0"},
                  {K::kShotsFieldId, "7", "7"}};
    for (const auto& t : typing) {
        SCOPED_TRACE(t.typed);
        ASSERT_TRUE(user.typeAndLeave(dialog, t.id, t.typed));
        EXPECT_EQ(control<DUI::MEdit>(t.id).GetEditText(), t.shown);
    }
    EXPECT_TRUE(host.tasks.empty());
    ASSERT_TRUE(user.click(dialog, K::kRepeatApplyId));
    const KeyBinding b = binding(1);
    EXPECT_EQ(b.macro_type, 7);
    EXPECT_EQ(b.macro_value, 40);
    EXPECT_EQ(b.macro_value2, 7);
    EXPECT_EQ(b.macro_desc, "t182");
    EXPECT_EQ(description(1), "t182");  // the stored text now, the repeat label once loaded
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
    page.fill();
    EXPECT_EQ(description(1), "t161");
    // Closing resets the fields; opening the other editor closes this one.
    selectButton(1);
    ASSERT_TRUE(user.click(dialog, K::kRepeatButtonId));
    ASSERT_TRUE(user.typeAndLeave(dialog, K::kShotsFieldId, "9"));
    ASSERT_TRUE(user.click(dialog, K::kRepeatCloseId));
    EXPECT_FALSE(control<DUI::MControl>(K::kRepeatEditorId).IsVisible());
    EXPECT_EQ(shots.GetEditText(), "1");
    EXPECT_EQ(interval.GetEditText(), "5");
    ASSERT_TRUE(user.click(dialog, K::kRepeatButtonId));
    ASSERT_TRUE(user.click(dialog, K::kCombinationButtonId));
    EXPECT_FALSE(control<DUI::MControl>(K::kRepeatEditorId).IsVisible());
    EXPECT_TRUE(control<DUI::MControl>(K::kComboEditorId).IsVisible());
}

TEST_F(KeyPageTest, ResetAsksThenDeletesAndShowsTheDefault) {
    selectButton(3);
    ASSERT_TRUE(user.choose(dialog, K::kMediaGroupId, 2));
    host.tasks.clear();
    answerBox(2);
    ASSERT_TRUE(user.click(dialog, K::kResetId));
    EXPECT_EQ(binding(3).macro_type, K::kMediaKey);
    EXPECT_TRUE(host.tasks.empty());
    answerBox(1);
    ASSERT_TRUE(user.click(dialog, K::kResetId));
    EXPECT_TRUE(stored(host.profile).empty());
    EXPECT_EQ(description(3), "t110");
    EXPECT_EQ(control<DUI::MComboBox2>(K::kMouseGroupId).GetCheck(), 1);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
    // A button without a binding still sends and shows its default.
    host.tasks.clear();
    answerBox(1);
    ASSERT_TRUE(user.click(dialog, K::kResetId));
    EXPECT_EQ(description(3), "t110");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
    EXPECT_EQ(boxTexts, (std::vector<std::string>{"t171|t170", "t171|t170", "t171|t170"}));
}

TEST_F(KeyPageTest, RestoreAllTouchesOnlyTheCurrentProfile) {
    KeyBinding other;
    other.profile = otherProfile;
    other.key_code = 2;
    other.macro_type = K::kMediaKey;
    other.macro_value = 3;
    ASSERT_GT(store().storeKeyBinding(other), 0);
    for (int button : {1, 4}) {
        selectButton(button);
        ASSERT_TRUE(user.choose(dialog, K::kShortcutGroupId, 0));
    }
    host.tasks.clear();
    answerBox(2);
    ASSERT_TRUE(user.click(dialog, K::kRestoreAllId));
    EXPECT_EQ(stored(host.profile).size(), 2u);
    EXPECT_TRUE(host.tasks.empty());
    answerBox(1);
    ASSERT_TRUE(user.click(dialog, K::kRestoreAllId));
    EXPECT_TRUE(stored(host.profile).empty());
    EXPECT_EQ(stored(otherProfile).size(), 1u);
    EXPECT_EQ(page.selectedKey(), 0);
    EXPECT_EQ(list().GetSelectItem(), 0);
    EXPECT_EQ(control<DUI::MText>(K::kKeyNameId).GetTitle(), "t90");
    EXPECT_EQ(description(1), "t107");
    EXPECT_EQ(description(4), "t109");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
}

TEST_F(KeyPageTest, MacroBindingSetsThePendingKeyBeforeSending) {
    const int macro = store().addMacro("Custom 1 Copy");
    ASSERT_GT(macro, 0);
    page.fill();  // the macro group follows the macro list
    ASSERT_EQ(control<DUI::MComboBox2>(K::kMacroGroupId).GetItemCount(), 1);
    selectButton(5);
    ASSERT_TRUE(user.choose(dialog, K::kMacroGroupId, 0));
    EXPECT_EQ(host.pendingMacroKey, 5);
    EXPECT_EQ(host.tasksBeforePending, 0u);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendKeys});
    const KeyBinding b = binding(5);
    EXPECT_EQ(b.macro_type, 4);
    EXPECT_EQ(b.macro_value, macro);
    // Loading describes it by the macro's shown name: the generated prefix and
    // ending in the current language's words.
    page.fill();
    EXPECT_EQ(description(5), "t351 1  t31");
    // A deleted macro leaves the text stored with the binding: the group's
    // entry as it was shown when the macro was chosen.
    ASSERT_TRUE(store().deleteMacro(macro));
    EXPECT_EQ(b.macro_desc, "t351 1  t31");
    EXPECT_EQ(page.describeBinding(b), "t351 1  t31");
}

TEST_F(KeyPageTest, BindingsFromFilesAreShownAsStored) {
    const struct {
        const char* what;
        int type, value, value2;
        const char* desc;
        const char* shown;
    } cases[] = {
        {"mouse value 9 (not offered)", 1, 9, 0, "x", "t114"},
        {"special value 4 (not offered)", 6, 4, 0, "x", "t153"},
        {"combination keeps its text", 2, 4, 1, "Ctrl + A", "Ctrl + A"},
        {"DPI keeps its text", 5, 2, 0, "DPI -", "DPI -"},
        {"unknown type keeps its text", 12, 1, 0, "mystery", "mystery"},
        {"mouse value without a label", 1, 77, 0, "stored", "stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyBinding b;
        b.profile = host.profile;
        b.key_code = 3;
        b.macro_type = c.type;
        b.macro_value = c.value;
        b.macro_value2 = c.value2;
        b.macro_desc = c.desc;
        ASSERT_GT(store().storeKeyBinding(b), 0);
        page.fill();
        EXPECT_EQ(description(3), c.shown);
    }
    // Type 1 value 9 is not an entry of the mouse group: nothing is selected there.
    KeyBinding b;
    b.profile = host.profile;
    b.key_code = 3;
    b.macro_type = 1;
    b.macro_value = 9;
    ASSERT_GT(store().storeKeyBinding(b), 0);
    selectButton(3);
    EXPECT_EQ(control<DUI::MComboBox2>(K::kMouseGroupId).GetCurSel(), -1);
}

}  // namespace
}  // namespace quorvik
