// The macro page driven as a user drives it, beside the button page on one
// headless dialog: the macro list (names, add, delete, rename), the play and
// delay settings, the step editor with its key field, the moves, the step,
// insert and macro-list menus, and recording with the backend's virtual
// clock; checked in the store, in the page's lists and in the button page's
// macro group and descriptions.
#include "PageTestFixture.h"

#include "base/FileIo.h"
#include "input/KeyCapture.h"
#include "input/KeyDecoder.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "ui/pages/KeyPage.h"
#include "ui/pages/MacroPage.h"
#include "ui/toolkit/CIconButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/CRecordList.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MacroList.h"
#include "ui/toolkit/MenuWnd.h"
#include "ui/toolkit/MouseKeyCtrl.h"
#include "ui/toolkit/detail/WindowRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using M = MacroPage;

// Prefix of a press step's text, with two spaces before the key or button name; kUp below is the
// release prefix. Step texts are compared against these exact bytes, so a change in the page's
// prefixes shows up as a text mismatch.
const std::string kDown = "\xE2\x86\x93  ";
const std::string kUp = "\xE2\x86\x91  ";

// A step as the list and the store both hold it.
struct Step {
    // The text the step list shows, such as kDown + "A" or "10 ms".
    std::string text;
    // In these tests, 1 is a delay, 2 and 3 are a key press and release, and 4 and 5 are a mouse
    // button press and release.
    int type = 0;
    // The key code for key steps, the milliseconds for delays, and the button value for mouse
    // steps (1, 2 and 4 for the left, right and middle buttons below).
    int value = 0;
    // Read back from the store's delay_time column (see storedSteps). A press and its release
    // share one value, while the delays around them take the next ticks.
    int timestamp = 0;
    // The defaulted equality compares all four fields, so one EXPECT_EQ on step vectors checks
    // text, type, value and timestamp together.
    bool operator==(const Step&) const = default;
};
// Lets gtest print mismatching steps as readable tuples in failure messages.
std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << "{" << s.text << ", " << s.type << ", " << s.value << ", " << s.timestamp << "}";
}

// Three buttons with the button page's usual defaults.
DeviceDescription threeButtons() {
    // Built fresh on each call. onModelDescription receives it once in SetUp.
    DeviceDescription d;
    // Three keys with codes 0 to 2, each paired with a button of the same keyValue. The rename
    // test relies on this when it looks up the button whose keyValue is 1.
    for (int i = 0; i < 3; ++i) {
        KeyBinding key;
        key.key_code = i;
        key.layout_desc = std::to_string(90 + i);
        key.macro_type = 1;
        // Gives each default binding a different macro value, 1 to 3.
        key.macro_value = i + 1;
        key.macro_desc = std::to_string(106 + i);
        d.keyDefaults.push_back(key);
        ButtonLayout button;
        button.name = "b" + std::to_string(i);
        // Matches key_code, which ties each button to its default binding.
        button.keyValue = i;
        d.buttons.push_back(button);
    }
    return d;
}

// Hosts KeyPage and MacroPage on one headless dialog so that macro edits can be checked on the
// button page's macro group and descriptions as well as in the store.
class MacroPageTest : public test::PageTestFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        // The store must be open before the dialog is built, because both pages read it when
        // filled. ASSERT_NO_FATAL_FAILURE stops SetUp if opening fails.
        ASSERT_NO_FATAL_FAILURE(openStore("macros"));

        dialog.build = [this](DUI::test::TestDialog& d) {
            // Both pages get the same rectangle, as tabs of one layout. Each page creates its
            // controls inside its own container.
            keys.build(d, d.CreateArea("MTabLayout", KeyPage::kContainerId, {200, 80, 1280, 738}));
            page.build(d, d.CreateArea("MTabLayout", M::kContainerId, {200, 80, 1280, 738}));
            d.CreateControl("CIconButton", 45, {20, 700, 180, 730});  // the window's profile button
        };
        dialog.react = [this](DUI::test::TestDialog&, int id, int code, std::intptr_t param) {
            // Control notifications go to MacroPage when it owns the id. Everything else goes to
            // KeyPage, including the profile button 45.
            if (page.ownsControl(id)) return page.onMessage(id, code, param);
            return keys.onMessage(id, code, param);
        };
        // Keys injected into the backend reach this KeyCapture, which press() depends on.
        routeKeysTo(capture);
        // Window messages posted to the dialog go to the macro page alone.
        dialog.userMessage = [this](DUI::test::TestDialog&, DUI::UINT message, DUI::WPARAM wParam,
                                    DUI::LPARAM lParam) { page.onWindowMessage(message, wParam, lParam); };
        ASSERT_NO_FATAL_FAILURE(openDialog());
        // The key page has its three buttons before any test calls load(), so its button list and
        // descriptions can be filled.
        keys.onModelDescription(threeButtons());
        // Lays the page out at the window's full client size with a scale of 1.0.
        page.layout({0, 0, 1300, 788}, 1.0f);
    }

    // A macro in the store with its steps; its id.
    int storeMacro(const std::string& name, const std::vector<Step>& steps = {}, int delayType = 1,
                   int delayTime = 0, int playType = 0, int playTimes = 1) {
        // Passing id 0 lets the store assign the id, which must be positive.
        const int id = store().insertMacro(MacroRecord{0, name, playType, playTimes, delayType, delayTime});
        EXPECT_GT(id, 0);
        // Each step's position becomes its order column, and its timestamp goes into the
        // delay-time column that storedSteps reads back.
        for (std::size_t i = 0; i < steps.size(); ++i)
            store().insertMacroStep(MacroStep{0, id, steps[i].type, static_cast<int>(i), steps[i].value,
                                              steps[i].timestamp, steps[i].text});
        return id;
    }
    // Fills both pages from the store. Tests call it again after storing more macros, so the lists
    // pick up the new rows.
    void load() {
        keys.fill();
        page.fill();
    }
    // The names as the macro list shows them, after generated words are put into the current
    // language.
    std::vector<std::string> macroTexts() {
        std::vector<std::string> texts;
        auto& list = control<DUI::MacroList>(M::kMacroListId);
        for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i));
        return texts;
    }
    // The button page's macro group. The tests expect it to mirror the macro list after each add,
    // delete, rename and import.
    std::vector<std::string> groupTexts() {
        std::vector<std::string> texts;
        auto& group = control<DUI::MComboBox>(KeyPage::kMacroGroupId);
        for (int i = 0; i < group.GetItemCount(); ++i) texts.push_back(group.GetItemText(i));
        return texts;
    }
    // Each record item of the step list turned into a Step, in list order.
    std::vector<Step> shownSteps() {
        std::vector<Step> steps;
        for (const DUI::RecordItem& item : control<DUI::CRecordList>(M::kStepListId).GetRecordItems())
            steps.push_back({item.text, item.type, item.value, item.timestamp});
        return steps;
    }
    // Rows come back in the store's order, and delay_time maps back to timestamp, so the result
    // can be compared with shownSteps().
    std::vector<Step> storedSteps(int macroId) {
        std::vector<MacroStep> rows;
        store().listMacroSteps(macroId, rows);
        std::vector<Step> steps;
        for (const MacroStep& row : rows) steps.push_back({row.desc, row.type, row.value, row.delay_time});
        return steps;
    }
    // The result of getMacro is not checked here. The deletion test calls getMacro directly to
    // check that a macro is gone.
    MacroRecord macro(int id) {
        MacroRecord m;
        store().getMacro(id, m);
        return m;
    }
    // Processing right after injecting makes the decoder and capture handle the key before the
    // next check runs.
    void press(const RawInput& raw) {
        backend.injectKey(raw);
        backend.processEvents();
    }
    // The menu shown now: its commands with their texts; empty when none.
    std::vector<std::string> shownMenu() {
        // Walks every registered window and keeps only visible MenuWnds. Each row is "command
        // text", so a closed or refused menu gives an empty vector.
        std::vector<std::string> rows;
        for (DUI::HWND hwnd : DUI::detail::WindowRegistry::instance().handles()) {
            auto* menu = dynamic_cast<DUI::MenuWnd*>(DUI::MWindow::FromHandle(hwnd));
            if (menu == nullptr || !menu->IsWindowVisible()) continue;
            for (const DUI::MenuWnd::Item& item : menu->GetItems())
                rows.push_back(std::to_string(item.command) + " " + item.text);
        }
        return rows;
    }

    // Declared before capture, which keeps its address. The pages are declared after both, so the
    // pointers they take refer to built members.
    KeyDecoder decoder;
    KeyCapture capture{&decoder};
    // One entry per call of the page's file-command callback, recording the command, the macro id
    // and the name it passed.
    struct FileCall {
        int command, macroId;
        std::string name;
    };
    std::vector<FileCall> fileCalls;
    // What the file callback returns. Tests fill it so that an import command yields these macros.
    std::vector<ImportedMacro> imported;
    // Unset, the key prompt returns false as if cancelled. When set, the prompt hands back this
    // virtual key and key name.
    std::optional<std::pair<int, std::string>> promptAnswer;
    KeyPage keys{host, &capture};
    // The page's two callbacks record file commands and answer the key prompt from the fields
    // above.
    MacroPage page{host, &capture,
                   [this](PageContext&, int command, int macroId, const std::string& name) {
                       fileCalls.push_back({command, macroId, name});
                       return imported;
                   },
                   [this](DUI::HWND, int& vk, std::string& name) {
                       if (!promptAnswer) return false;
                       vk = promptAnswer->first;
                       name = promptAnswer->second;
                       return true;
                   }};
};

// --- The macro list ------------------------------------------------------------------------

TEST_F(MacroPageTest, LoadListsShownNamesAndShowsTheFirstMacro) {
    // Press and release share timestamp 7, and the delay between them takes 8.
    const std::vector<Step> steps = {
        {kDown + "A", 2, 65, 7}, {"100 ms", 1, 100, 8}, {kUp + "A", 3, 65, 7}};
    // Delay type 2 with 50 ms selects the fixed-delay radio, and play type 0 with 7 times selects
    // the times radio.
    storeMacro("Custom 1", steps, 2, 50, 0, 7);
    storeMacro("Fire Copy");
    storeMacro("\xE8\x87\xAA\xE5\xAE\x9A\xE4\xB9\x89 2\xE5\xA4\x8D\xE5\x88\xB6");  // "自定义 2复制"
    // Shows as " t31": nothing is left before the final "Copy", and only the leading space
    // remains.
    storeMacro("Copy of Copy");
    // The prefix is replaced even inside a longer word, which gives "t351er".
    storeMacro("Customer");
    load();
    // The text before "Copy" keeps its space, and the word follows after another.
    const std::vector<std::string> shown = {"t351 1", "Fire  t31", "t351 2 t31", " t31", "t351er"};
    EXPECT_EQ(macroTexts(), shown);
    EXPECT_EQ(groupTexts(), shown);
    // After loading, the first macro is selected and its steps and settings are shown.
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetCurSel(), 0);
    EXPECT_EQ(shownSteps(), steps);
    EXPECT_EQ(control<DUI::CRadioButton>(M::kFixedDelayId).GetCheck(), 1);
    EXPECT_EQ(control<DUI::MEdit>(M::kFixedDelayFieldId).GetEditText(), "50");
    EXPECT_TRUE(control<DUI::MEdit>(M::kFixedDelayFieldId).IsEnabled());
    EXPECT_EQ(control<DUI::CRadioButton>(M::kTimesId).GetCheck(), 1);
    EXPECT_EQ(control<DUI::MEdit>(M::kTimesFieldId).GetEditText(), "7");
    // The step kind list stays hidden until a step is chosen.
    EXPECT_FALSE(control<DUI::MComboBox>(M::kKindListId).IsVisible());

    // Another macro: its settings; the fields of unchecked radios are disabled.
    ASSERT_TRUE(user.choose(dialog, M::kMacroListId, 1));
    EXPECT_TRUE(shownSteps().empty());
    EXPECT_EQ(control<DUI::CRadioButton>(M::kRealDelayId).GetCheck(), 1);
    EXPECT_FALSE(control<DUI::MEdit>(M::kFixedDelayFieldId).IsEnabled());

    // Generated names follow the language; stored names stay.
    setCurrentLanguageId(2052);
    // The list is shown again in the new language only after applyLanguage is called.
    page.applyLanguage();
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"z351 1", "Fire  z31", "z351 2 z31", " z31", "z351er"}));
    // Id 1 is the first macro inserted into this test's store. Its stored name keeps the original
    // words.
    EXPECT_EQ(macro(1).name, "Custom 1");
}

TEST_F(MacroPageTest, NewMacrosAreNamedByCountAndDeletingShowsTheNextSelection) {
    const std::vector<Step> first = {{"5 ms", 1, 5, 1}, {"6 ms", 1, 6, 2}};
    const int a = storeMacro("A", first);
    storeMacro("B");
    storeMacro("C");
    load();

    // With three macros listed, the new one is named with the count plus one: "t351 4".
    ASSERT_TRUE(user.click(dialog, M::kAddId));
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"A", "B", "C", "t351 4"}));
    EXPECT_EQ(groupTexts(), macroTexts());
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetCurSel(), 3);
    // Each list item's data holds its macro id in the store.
    const int added = static_cast<int>(control<DUI::MacroList>(M::kMacroListId).GetItemData(3));
    const MacroRecord made = macro(added);
    EXPECT_EQ(made.name, "t351 4");
    EXPECT_EQ(made.play_type, 0);
    EXPECT_EQ(made.play_times, 1);
    // New macros start with real delays, played once.
    EXPECT_EQ(made.delay_type, 1);
    EXPECT_EQ(control<DUI::CRadioButton>(M::kRealDelayId).GetCheck(), 1);

    // Deleting entry 1 selects entry 0, which shows its own steps; editing
    // them keeps them (an empty list would have been written over them).
    ASSERT_TRUE(user.choose(dialog, M::kMacroListId, 1));
    // Deletes "B", the selected entry.
    ASSERT_TRUE(user.click(dialog, M::kDeleteId));
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"A", "C", "t351 4"}));
    EXPECT_EQ(groupTexts(), macroTexts());
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetCurSel(), 0);
    EXPECT_EQ(shownSteps(), first);
    // Delete-all clears the steps of "A", which shows the shown steps belong to the macro now
    // selected.
    ASSERT_TRUE(user.click(dialog, M::kDeleteAllId));
    EXPECT_TRUE(storedSteps(a).empty());
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    ASSERT_TRUE(user.chooseMenu(M::kInsertDelay));
    EXPECT_EQ(storedSteps(a).size(), 1u);

    // Names may repeat: three entries give "4" again, and after one more delete "3".
    ASSERT_TRUE(user.click(dialog, M::kAddId));
    EXPECT_EQ(macroTexts().back(), "t351 4");
    ASSERT_TRUE(user.click(dialog, M::kDeleteId));
    ASSERT_TRUE(user.click(dialog, M::kDeleteId));
    // After two deletes, two entries remain, so the added macro is "t351 3".
    ASSERT_TRUE(user.click(dialog, M::kAddId));
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"A", "C", "t351 3"}));

    // Deleting the first entry leaves nothing selected and nothing shown.
    ASSERT_TRUE(user.choose(dialog, M::kMacroListId, 0));
    ASSERT_TRUE(user.click(dialog, M::kDeleteId));
    // Deleting entry 0 leaves no selection (-1) instead of moving to the next entry.
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetCurSel(), -1);
    EXPECT_TRUE(shownSteps().empty());
    MacroRecord gone;
    EXPECT_FALSE(store().getMacro(a, gone));
}

TEST_F(MacroPageTest, RenameRewritesTheShownProfilesMacroBindings) {
    const int fire = storeMacro("Custom 1");
    const int other = storeMacro("Other");
    // Each binding starts with the description "old", so only the ones the rename touches change.
    const auto bind = [](int profile, int key, int type, int value) {
        KeyBinding b;
        b.profile = profile;
        b.key_code = key;
        b.macro_type = type;
        b.macro_value = value;
        b.macro_desc = "old";
        ASSERT_GT(store().storeKeyBinding(b), 0);
    };
    // Only this binding matches all of: the shown profile, the macro-play type and the renamed
    // macro's id.
    bind(host.profile, 1, KeyPage::kMacroPlay, fire);
    bind(host.profile, 2, KeyPage::kMacroPlay, other);
    bind(host.profile, 0, KeyPage::kMediaKey, fire);  // same value, another type
    bind(otherProfile, 1, KeyPage::kMacroPlay, fire);
    load();

    // The rename goes to the store, the group and the matching binding's description.
    ASSERT_TRUE(user.editItem(dialog, M::kMacroListId, 0, "Fire"));
    EXPECT_EQ(macro(fire).name, "Fire");
    EXPECT_EQ(groupTexts(), (std::vector<std::string>{"Fire", "Other"}));
    const auto desc = [](int profile, int key) {
        KeyBinding b;
        store().getKeyBinding(profile, key, b);
        return b.macro_desc;
    };
    EXPECT_EQ(desc(host.profile, 1), "Fire");
    EXPECT_EQ(desc(host.profile, 2), "old");
    EXPECT_EQ(desc(host.profile, 0), "old");
    EXPECT_EQ(desc(otherProfile, 1), "old");
    std::string shown;
    // The key page's button list shows the new description for key 1 without a reload.
    for (const auto& item : control<DUI::MouseKeyCtrl>(KeyPage::kButtonListId).GetItems())
        if (item.keyValue == 1) shown = item.desc;
    EXPECT_EQ(shown, "Fire");

    // An empty name puts the stored one back and changes nothing.
    ASSERT_TRUE(user.editItem(dialog, M::kMacroListId, 0, ""));
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"Fire", "Other"}));
    EXPECT_EQ(macro(fire).name, "Fire");
    EXPECT_EQ(desc(host.profile, 1), "Fire");
}

// --- Play and delay settings -----------------------------------------------------------------

TEST_F(MacroPageTest, SettingsAreStoredAndFieldsClamped) {
    const int id = storeMacro("M");
    load();
    struct Case {
        const char* what;
        int deviceType;
        int control;               // clicked radio, or field typed into and left
        const char* typed;         // nullptr for a click
        const char* fieldAfter;    // the field's text afterwards
        int delayType, delayTime, playType, playTimes;
    };
    // The cases run in order on one macro, and each builds on the last. For example, the typed
    // fixed delays count on the fixed radio clicked just before, and "1000" keeps its first three
    // digits, so it shows "100".
    const Case cases[] = {
        {"no delays", 0, M::kNoDelayId, nullptr, nullptr, 0, 0, 0, 1},
        {"fixed delay starts at 10", 0, M::kFixedDelayId, nullptr, "10", 2, 10, 0, 1},
        {"fixed delay typed", 0, M::kFixedDelayFieldId, "250", "250", 2, 250, 0, 1},
        {"fixed delay 0 shows 1", 0, M::kFixedDelayFieldId, "0", "1", 2, 1, 0, 1},
        {"fixed delay 20000 shows 10000", 0, M::kFixedDelayFieldId, "20000", "10000", 2, 10000, 0, 1},
        {"fixed delay emptied shows 1", 0, M::kFixedDelayFieldId, "", "1", 2, 1, 0, 1},
        {"real delays", 0, M::kRealDelayId, nullptr, nullptr, 1, 0, 0, 1},
        {"times typed", 0, M::kTimesFieldId, "12", "12", 1, 0, 0, 12},
        {"times takes three digits", 0, M::kTimesFieldId, "1000", "100", 1, 0, 0, 100},
        {"times 999", 0, M::kTimesFieldId, "999", "999", 1, 0, 0, 999},
        {"times 0 shows 1", 0, M::kTimesFieldId, "0", "1", 1, 0, 0, 1},
        {"times above 255 on a model above 200", 201, M::kTimesFieldId, "300", "255", 1, 0, 0, 255},
        {"times up to 999 on model 200", 200, M::kTimesFieldId, "300", "300", 1, 0, 0, 300},
        {"while held", 0, M::kWhileHeldId, nullptr, nullptr, 1, 0, 1, 1},
        {"until pressed again", 0, M::kUntilPressedId, nullptr, nullptr, 1, 0, 2, 1},
        {"a set number of times starts at 1", 0, M::kTimesId, nullptr, "1", 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before acting, because the times limit depends on the device type: 255 above model
        // 200, otherwise up to 999.
        host.deviceType = c.deviceType;
        if (c.typed == nullptr) {
            ASSERT_TRUE(user.click(dialog, c.control));
        } else {
            ASSERT_TRUE(user.typeAndLeave(dialog, c.control, c.typed));
        }
        if (c.fieldAfter != nullptr) {
            // Clicking the fixed radio or typing into its field checks the fixed-delay field.
            // Every other case checks the times field.
            const int field = c.control == M::kFixedDelayId || c.control == M::kFixedDelayFieldId ? M::kFixedDelayFieldId
                                                                                                : M::kTimesFieldId;
            EXPECT_EQ(control<DUI::MEdit>(field).GetEditText(), c.fieldAfter);
            EXPECT_TRUE(control<DUI::MEdit>(field).IsEnabled());
        }
        const MacroRecord m = macro(id);
        EXPECT_EQ(m.name, "M");
        EXPECT_EQ(m.delay_type, c.delayType);
        EXPECT_EQ(m.delay_time, c.delayTime);
        EXPECT_EQ(m.play_type, c.playType);
        EXPECT_EQ(m.play_times, c.playTimes);
        // Each field is on only while its own radio is checked.
        EXPECT_EQ(control<DUI::MEdit>(M::kFixedDelayFieldId).IsEnabled(), c.delayType == 2);
        EXPECT_EQ(control<DUI::MEdit>(M::kTimesFieldId).IsEnabled(), c.playType == 0);
    }
    EXPECT_TRUE(host.tasks.empty());  // nothing goes to the mouse from here
}

// --- Steps: inserting and editing ---------------------------------------------------------------

TEST_F(MacroPageTest, InsertedClickSharesATimestampAndFollowsTheMouseButtonChoice) {
    const int id = storeMacro("M");
    load();
    // Moves the virtual clock on, so the timestamps in the inserted steps are visible in the
    // comparisons.
    backend.advance(5000);
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    // The insert menu lists commands 105 to 107, then 101 and 103.
    EXPECT_EQ(shownMenu(), (std::vector<std::string>{"105 t415", "106 t416", "107 t417", "101 t397", "103 t398"}));
    // The inserted press and release take the current tick t, and the two 10 ms delays take t + 1
    // and t + 2.
    const int t = static_cast<int>(backend.now());
    ASSERT_TRUE(user.chooseMenu(M::kInsertLeftClick));
    std::vector<Step> expected = {
        {kDown + "LB", 4, 1, t}, {"10 ms", 1, 10, t + 1}, {kUp + "LB", 5, 1, t}, {"10 ms", 1, 10, t + 2}};
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_EQ(storedSteps(id), expected);

    // The press chosen, the editor shows the mouse kind and its button.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 0));
    auto& kind = control<DUI::MComboBox>(M::kKindListId);
    EXPECT_TRUE(kind.IsVisible());
    // For a mouse press the kind list holds one entry, the button list shows instead of the text
    // field, and it is set to the left button (data 1).
    EXPECT_EQ(kind.GetItemCount(), 1);
    EXPECT_EQ(kind.GetItemText(0), "t393");
    EXPECT_TRUE(control<DUI::MComboBox>(M::kMouseButtonListId).IsVisible());
    EXPECT_FALSE(control<DUI::MEdit>(M::kStepFieldId).IsVisible());
    EXPECT_EQ(control<DUI::MComboBox>(M::kMouseButtonListId).GetCurData(), 1);
    // The right button for the press changes its release too.
    ASSERT_TRUE(user.chooseData(dialog, M::kMouseButtonListId, 3));
    expected[0] = {kDown + "RB", 4, 2, t};
    expected[2] = {kUp + "RB", 5, 2, t};
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_EQ(storedSteps(id), expected);

    // With a step selected a click goes after it, a delay before it.
    backend.advance(100);
    // With the delay at index 1 selected, the click steps go in at index 2, and their timestamps
    // start at the new tick u.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 1));
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    ASSERT_TRUE(user.chooseMenu(M::kInsertMiddleClick));
    const int u = t + 100;
    expected.insert(expected.begin() + 2, {{kDown + "MB", 4, 4, u}, {"10 ms", 1, 10, u + 1}, {kUp + "MB", 5, 4, u},
                                           {"10 ms", 1, 10, u + 2}});
    EXPECT_EQ(shownSteps(), expected);
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 0));
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    ASSERT_TRUE(user.chooseMenu(M::kInsertDelay));
    // A delay goes in before the selected step at index 0, stamped with the current tick.
    expected.insert(expected.begin(), {"10 ms", 1, 10, u});
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_EQ(storedSteps(id), expected);
}

TEST_F(MacroPageTest, KeyStepsTakeTheKeyTypedIntoTheStepField) {
    const int id = storeMacro("M");
    load();
    // Cancelled: nothing inserted.
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    // promptAnswer is unset, so the prompt reports a cancel and no steps are added.
    ASSERT_TRUE(user.chooseMenu(M::kInsertKey));
    EXPECT_TRUE(shownSteps().empty());
    promptAnswer = std::make_pair(65, std::string("A"));
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    ASSERT_TRUE(user.chooseMenu(M::kInsertKey));
    const int t = static_cast<int>(backend.now());
    std::vector<Step> expected = {
        {kDown + "A", 2, 65, t}, {"10 ms", 1, 10, t + 1}, {kUp + "A", 3, 65, t}, {"10 ms", 1, 10, t + 2}};
    EXPECT_EQ(storedSteps(id), expected);

    // Choosing the release step shows the key "A" in the field, with tip text t385, and hides the
    // mouse-button list.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 2));
    auto& field = control<DUI::MEdit>(M::kStepFieldId);
    EXPECT_EQ(control<DUI::MComboBox>(M::kKindListId).GetItemText(0), "t394");
    EXPECT_EQ(field.GetEditText(), "A");
    EXPECT_EQ(field.GetTipInfo(), "t385");
    EXPECT_FALSE(control<DUI::MComboBox>(M::kMouseButtonListId).IsVisible());

    // The field's focus captures in the step-key mode; leaving it rewrites both steps.
    ASSERT_TRUE(user.focus(dialog, M::kStepFieldId));
    EXPECT_TRUE(capture.capturing());
    EXPECT_EQ(capture.mode(), kCaptureStepKey);
    EXPECT_EQ(field.GetEditText(), "");
    press(rawKey(16, 0x36, false, false));  // right Shift: the field takes modifiers
    EXPECT_EQ(field.GetEditText(), "RShift");
    // A later key replaces the earlier one. Only the last key shown is written when the field is
    // left.
    press(rawKey(66, 0x30, false, false));
    EXPECT_EQ(field.GetEditText(), "B");
    // Leaving ends the capture and writes the key to both the press at index 0 and the release at
    // index 2, even though the release was the step chosen.
    ASSERT_TRUE(user.leave(dialog, M::kStepFieldId));
    EXPECT_FALSE(capture.capturing());
    expected[0] = {kDown + "B", 2, 66, t};
    expected[2] = {kUp + "B", 3, 66, t};
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_EQ(storedSteps(id), expected);
    press(rawKey(67, 0x2E, false, false));  // no session: nothing
    EXPECT_EQ(storedSteps(id), expected);

    // Focus and leave without a key: nothing changes, the field shows the key again.
    ASSERT_TRUE(user.focus(dialog, M::kStepFieldId));
    ASSERT_TRUE(user.leave(dialog, M::kStepFieldId));
    EXPECT_EQ(storedSteps(id), expected);
    EXPECT_EQ(field.GetEditText(), "B");

    // A delay step: digits, clamped on leaving.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 1));
    EXPECT_EQ(control<DUI::MComboBox>(M::kKindListId).GetItemText(0), "t395");
    EXPECT_EQ(field.GetEditText(), "10");
    const struct {
        const char* typed;
        const char* shown;
        int value;
    } delays[] = {{"250", "250", 250}, {"0", "1", 1}, {"99999", "10000", 10000}, {"x7", "7", 7}};
    for (const auto& d : delays) {
        SCOPED_TRACE(d.typed);
        ASSERT_TRUE(user.typeAndLeave(dialog, M::kStepFieldId, d.typed));
        EXPECT_EQ(field.GetEditText(), d.shown);
        expected[1] = {std::to_string(d.value) + " ms", 1, d.value, t + 1};
        EXPECT_EQ(storedSteps(id), expected);
    }
}

TEST_F(MacroPageTest, AKeyTakenForOneStepNeverLandsOnAnother) {
    // A full A press-delay-release, then a lone C press at index 3, stored in two macros.
    const std::vector<Step> keysAndDelay = {
        {kDown + "A", 2, 65, 5}, {"10 ms", 1, 10, 6}, {kUp + "A", 3, 65, 5}, {kDown + "C", 2, 67, 8}};
    const int a = storeMacro("A", keysAndDelay);
    const int b = storeMacro("B", keysAndDelay);
    load();
    // The key field of step 0 takes B, then the user picks another step: the
    // key goes to step 0 and its release, the step picked stays as it was.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 0));
    ASSERT_TRUE(user.focus(dialog, M::kStepFieldId));
    press(rawKey(66, 0x30, false, false));
    // Choosing another step first writes the pending B to step 0 and its release at 2. Then the
    // field shows the new step's key, C.
    ASSERT_TRUE(user.choose(dialog, M::kStepListId, 3));
    std::vector<Step> expected = keysAndDelay;
    expected[0] = {kDown + "B", 2, 66, 5};
    expected[2] = {kUp + "B", 3, 66, 5};
    EXPECT_EQ(storedSteps(a), expected);
    EXPECT_EQ(control<DUI::MEdit>(M::kStepFieldId).GetEditText(), "C");

    // A key taken, then another macro chosen: neither macro changes.
    ASSERT_TRUE(user.focus(dialog, M::kStepFieldId));
    // D is taken for step 3, but choosing another macro drops it: both macros keep their steps,
    // and the capture ends.
    press(rawKey(68, 0x20, false, false));
    ASSERT_TRUE(user.choose(dialog, M::kMacroListId, 1));
    EXPECT_EQ(storedSteps(a), expected);
    EXPECT_EQ(storedSteps(b), keysAndDelay);
    EXPECT_FALSE(capture.capturing());
}

TEST_F(MacroPageTest, MovesAndDeletesKeepTheStoreInStep) {
    const std::vector<Step> four = {{"1 ms", 1, 1, 1}, {"2 ms", 1, 2, 2}, {"3 ms", 1, 3, 3}, {"4 ms", 1, 4, 4}};
    const int id = storeMacro("M", four);
    load();
    struct Case {
        const char* what;
        int selected;
        int button;       // a control clicked, or 0
        int menuCommand;  // a step-menu command, or 0
        std::vector<int> order;
        int selectedAfter;
    };
    // Selection after a move follows the moved step. Moves past either end leave the order as it
    // is. For the deletes, -1 means the selection is not checked.
    const Case cases[] = {
        {"up", 2, M::kUpId, 0, {1, 3, 2, 4}, 1},
        {"up from the top", 0, M::kUpId, 0, {1, 2, 3, 4}, 0},
        {"down", 1, M::kDownId, 0, {1, 3, 2, 4}, 2},
        {"down from the bottom", 3, M::kDownId, 0, {1, 2, 3, 4}, 3},
        {"menu: to the top", 2, 0, M::kMoveTop, {3, 1, 2, 4}, 0},
        {"menu: to the bottom", 1, 0, M::kMoveBottom, {1, 3, 4, 2}, 3},
        {"menu: up", 3, 0, M::kMoveUp, {1, 2, 4, 3}, 2},
        {"menu: down", 0, 0, M::kMoveDown, {2, 1, 3, 4}, 1},
        {"delete", 1, M::kDeleteStepId, 0, {1, 3, 4}, -1},
        {"delete all", 1, M::kDeleteAllId, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the stored steps and shows the macro again, so the cases do not depend
        // on each other.
        store().deleteMacroSteps(id);
        for (std::size_t i = 0; i < four.size(); ++i)
            store().insertMacroStep(MacroStep{0, id, 1, static_cast<int>(i), four[i].value, four[i].timestamp,
                                              four[i].text});
        page.showMacro(id);
        ASSERT_TRUE(user.choose(dialog, M::kStepListId, c.selected));
        if (c.button != 0) {
            ASSERT_TRUE(user.click(dialog, c.button));
        } else {
            // The step list's context menu offers commands 100 to 103 for the row under the
            // pointer.
            ASSERT_TRUE(user.contextMenu(dialog, M::kStepListId, c.selected));
            EXPECT_EQ(shownMenu(), (std::vector<std::string>{"100 t400", "101 t401", "102 t402", "103 t403"}));
            ASSERT_TRUE(user.chooseMenu(c.menuCommand));
        }
        std::vector<int> shown, stored;
        for (const Step& s : shownSteps()) shown.push_back(s.value);
        for (const Step& s : storedSteps(id)) stored.push_back(s.value);
        EXPECT_EQ(shown, c.order);
        EXPECT_EQ(stored, c.order);
        if (c.selectedAfter >= 0) {
            EXPECT_EQ(control<DUI::CRecordList>(M::kStepListId).GetCurSel(), c.selectedAfter);
        }
    }
}

TEST_F(MacroPageTest, InsertMenuRefusesAFullMacro) {
    std::vector<Step> many;
    // 200 steps fill "Full". "Nearly" gets the first 199.
    for (int i = 0; i < 200; ++i) many.push_back({"1 ms", 1, 1, i});
    const int full = storeMacro("Full", many);
    many.pop_back();
    storeMacro("Nearly", many);
    load();
    // Answers the next message box with 1 ahead of time. boxTexts collects each box's texts,
    // joined by "|".
    answerBox(1);
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    EXPECT_EQ(boxTexts, std::vector<std::string>{"t368|t386"});
    // At 200 steps a box appears and no insert menu opens.
    EXPECT_TRUE(shownMenu().empty());
    EXPECT_EQ(storedSteps(full).size(), 200u);
    // 199 steps still take an insert.
    ASSERT_TRUE(user.choose(dialog, M::kMacroListId, 1));
    ASSERT_TRUE(user.click(dialog, M::kInsertId));
    EXPECT_FALSE(shownMenu().empty());
    // One step fewer opens the menu with no second box.
    EXPECT_EQ(boxTexts.size(), 1u);
}

TEST_F(MacroPageTest, MacroListMenuRunsTheFileCommandsAndListsImports) {
    // Nothing selected (no macros): only the import of one macro is offered.
    load();
    // Row -1 stands for a click with no entry under it, while the list is empty.
    ASSERT_TRUE(user.contextMenu(dialog, M::kMacroListId, -1));
    EXPECT_EQ(shownMenu(), std::vector<std::string>{"101 t26"});
    ASSERT_TRUE(user.chooseMenu(M::kImportOne));
    ASSERT_EQ(fileCalls.size(), 1u);
    // Importing one macro passes macro id 0 and an empty name to the file callback.
    EXPECT_EQ(fileCalls[0].command, 101);
    EXPECT_EQ(fileCalls[0].macroId, 0);
    EXPECT_EQ(fileCalls[0].name, "");

    const int id = storeMacro("Custom 1");
    load();
    ASSERT_TRUE(user.contextMenu(dialog, M::kMacroListId, 0));
    // With a macro under the pointer, export and the two 105 and 106 commands are offered as well.
    EXPECT_EQ(shownMenu(), (std::vector<std::string>{"101 t26", "102 t27", "105 t410", "106 t411"}));
    ASSERT_TRUE(user.chooseMenu(M::kExportOne));
    ASSERT_EQ(fileCalls.size(), 2u);
    EXPECT_EQ(fileCalls[1].command, 102);
    EXPECT_EQ(fileCalls[1].macroId, id);
    EXPECT_EQ(fileCalls[1].name, "t351 1");  // as the list shows it

    // Imported macros join both lists under their stored names, unselected.
    imported = {{41, "Custom 9"}, {42, "x"}};
    ASSERT_TRUE(user.contextMenu(dialog, M::kMacroListId, 0));
    ASSERT_TRUE(user.chooseMenu(M::kImportAll));
    // Imported macros are appended with their names exactly as returned, so "Custom 9" is not put
    // into the current language here.
    EXPECT_EQ(macroTexts(), (std::vector<std::string>{"t351 1", "Custom 9", "x"}));
    EXPECT_EQ(groupTexts(), macroTexts());
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetItemData(2), 42);
    // The selection stays on the entry chosen before the import.
    EXPECT_EQ(control<DUI::MacroList>(M::kMacroListId).GetCurSel(), 0);
}

// --- Recording ----------------------------------------------------------------------------------

TEST_F(MacroPageTest, RecordingInEachDelayMode) {
    // The same key, 65, as a press and then as a release, which the last argument marks.
    const RawInput downA = rawKey(65, 0x1E, false, false);
    const RawInput upA = rawKey(65, 0x1E, false, true);
    struct Case {
        const char* what;
        int radio;
        const char* fixedDelay;  // typed into the field, or nullptr
        int gapMs;               // between press and release
        int tailMs;              // between release and stop
        std::vector<std::pair<int, int>> steps;  // type, value
    };
    // With real delays, gaps are measured and capped at 31000 ms, and a tail of 0 adds no trailing
    // delay. A fixed delay puts 50 ms wherever a gap was. With no delays, only the key steps are
    // kept.
    const Case cases[] = {
        {"real delays", M::kRealDelayId, nullptr, 200, 300, {{2, 65}, {1, 200}, {3, 65}, {1, 300}}},
        {"real delays capped at 31 s", M::kRealDelayId, nullptr, 40000, 0, {{2, 65}, {1, 31000}, {3, 65}}},
        {"fixed delay 50", M::kFixedDelayId, "50", 200, 300, {{2, 65}, {1, 50}, {3, 65}, {1, 50}}},
        {"no delays", M::kNoDelayId, nullptr, 200, 300, {{2, 65}, {3, 65}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds its own macro, named after the case, and records into it.
        const int id = storeMacro(c.what);
        load();
        // The new macro is the last list entry.
        ASSERT_TRUE(user.choose(dialog, M::kMacroListId, control<DUI::MacroList>(M::kMacroListId).GetItemCount() - 1));
        ASSERT_TRUE(user.click(dialog, c.radio));
        if (c.fixedDelay != nullptr) {
            ASSERT_TRUE(user.typeAndLeave(dialog, M::kFixedDelayFieldId, c.fixedDelay));
        }
        backend.advance(1000);
        // The tick when recording starts. The recorded steps' timestamps count on from it.
        const int start = static_cast<int>(backend.now());
        ASSERT_TRUE(user.click(dialog, M::kRecordId));
        EXPECT_TRUE(page.recording());
        EXPECT_EQ(capture.mode(), kCaptureRecording);
        backend.advance(700);  // the time before the first key is not recorded
        press(downA);
        backend.advance(c.gapMs);
        press(upA);
        backend.advance(c.tailMs);
        // A second click on the record button stops the recording and stores what was taken.
        ASSERT_TRUE(user.click(dialog, M::kRecordId));
        EXPECT_FALSE(page.recording());
        EXPECT_FALSE(capture.capturing());
        const std::vector<Step> stored = storedSteps(id);
        EXPECT_EQ(stored, shownSteps());
        ASSERT_EQ(stored.size(), c.steps.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].type, c.steps[i].first) << i;
            EXPECT_EQ(stored[i].value, c.steps[i].second) << i;
            // Each recorded step is numbered on from the tick when recording began.
            EXPECT_EQ(stored[i].timestamp, start + static_cast<int>(i) + 1) << i;
        }
        EXPECT_EQ(stored.front().text, kDown + "A");
        // The release sits at index 2 when a delay separates it from the press, and at index 1
        // otherwise.
        EXPECT_EQ(stored[stored.size() > 2 && c.steps[1].first == 1 ? 2 : 1].text, kUp + "A");
        if (c.steps[1].first == 1) {
            EXPECT_EQ(stored[1].text, std::to_string(c.steps[1].second) + " ms");
        }
    }
}

TEST_F(MacroPageTest, ThirtyEventsStopTheRecordingWithTheMessage) {
    const int id = storeMacro("M");
    load();
    // With no delays, each key gives just a press and a release, so 16 keys produce 32 events.
    ASSERT_TRUE(user.click(dialog, M::kNoDelayId));
    ASSERT_TRUE(user.click(dialog, M::kRecordId));
    answerBox(1);
    for (int i = 0; i < 16; ++i) {  // 32 events
        press(rawKey(65 + i, 0x1E, false, false));
        press(rawKey(65 + i, 0x1E, false, true));
    }
    // One box reports the limit. The events after the thirtieth are not stored.
    EXPECT_EQ(boxTexts, std::vector<std::string>{"t355|t386"});
    EXPECT_FALSE(page.recording());
    const std::vector<Step> stored = storedSteps(id);
    ASSERT_EQ(stored.size(), 30u);
    EXPECT_EQ(stored.back().text, kUp + "O");  // the 15th key's release; the 16th key is not there
    // The button's title and the list come back as they were before recording.
    EXPECT_EQ(control<DUI::CIconButton>(M::kRecordId).GetTitle(), "t358");
    EXPECT_TRUE(control<DUI::MacroList>(M::kMacroListId).IsEnabled());
}

TEST_F(MacroPageTest, ControlsAreDisabledWhileRecordingAndADeviceChangeStopsIt) {
    const int id = storeMacro("M");
    load();
    // The times radio is checked, which keeps the fixed-delay field off once recording ends.
    ASSERT_TRUE(user.click(dialog, M::kTimesId));
    ASSERT_TRUE(user.click(dialog, M::kRecordId));
    auto& record = control<DUI::CIconButton>(M::kRecordId);
    // While recording, the button's title and icon change to the stop form.
    EXPECT_EQ(record.GetTitle(), "t359");
    EXPECT_EQ(record.GetIconImage(), "icon/icon_stop_rec.png");
    // Every list, button, radio and field of the page is locked while recording, and so is the
    // window's profile button 45.
    const int locked[] = {M::kMacroListId, M::kAddId,        M::kDeleteId,  M::kStepListId, M::kInsertId,
                          M::kDeleteStepId, M::kDeleteAllId, M::kNoDelayId, M::kRealDelayId, M::kFixedDelayId,
                          M::kFixedDelayFieldId, M::kWhileHeldId, M::kUntilPressedId, M::kTimesId,
                          M::kTimesFieldId, 45};
    for (int lockedId : locked) EXPECT_FALSE(control<DUI::MControl>(lockedId).IsEnabled()) << lockedId;
    // The record button stays usable so that the recording can be stopped.
    EXPECT_TRUE(record.IsEnabled());

    backend.advance(10);
    press(rawKey(65, 0x1E, false, false));
    // Forty ticks pass after the press. They become the trailing delay when the recording stops.
    backend.advance(40);
    // The mouse goes away: the recording ends as if stopped, with its trailing delay.
    page.stopHelpers();
    EXPECT_FALSE(page.recording());
    const std::vector<Step> stored = storedSteps(id);
    ASSERT_EQ(stored.size(), 2u);
    // The 10 ticks before the first key are not stored. The 40 after it are.
    EXPECT_EQ(stored[1].value, 40);
    EXPECT_EQ(record.GetTitle(), "t358");
    EXPECT_EQ(record.GetIconImage(), "icon/icon_rec.png");
    // After stopping, every locked control is usable again.
    for (int lockedId : locked) {
        // The fixed-delay field stays off: its radio is not the checked one.
        const bool expected = lockedId != M::kFixedDelayFieldId;
        EXPECT_EQ(control<DUI::MControl>(lockedId).IsEnabled(), expected) << lockedId;
    }
    press(rawKey(66, 0x30, false, false));  // no longer recording
    EXPECT_EQ(storedSteps(id).size(), 2u);
}

TEST_F(MacroPageTest, AReloadDuringARecordingKeepsWhatWasRecorded) {
    const int id = storeMacro("M");
    load();
    ASSERT_TRUE(user.click(dialog, M::kNoDelayId));
    ASSERT_TRUE(user.click(dialog, M::kRecordId));
    press(rawKey(65, 0x1E, false, false));
    page.fill();  // the model's values are loaded again
    // Filling the page ends the recording and keeps the single press taken so far.
    EXPECT_FALSE(page.recording());
    const std::vector<Step> stored = storedSteps(id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text, kDown + "A");
    EXPECT_EQ(shownSteps(), stored);
    // The macro list is unlocked again after the reload.
    EXPECT_TRUE(control<DUI::MacroList>(M::kMacroListId).IsEnabled());
}

TEST_F(MacroPageTest, RecordingNeedsASelectedMacro) {
    // No macro exists, so none is selected.
    load();  // no macros
    answerBox(1);
    ASSERT_TRUE(user.click(dialog, M::kRecordId));
    // A box with texts t358 and t387 is shown instead of a recording.
    EXPECT_EQ(boxTexts, std::vector<std::string>{"t358|t387"});
    EXPECT_FALSE(page.recording());
    // No capture starts when recording is refused.
    EXPECT_FALSE(capture.capturing());
}

}  // namespace
}  // namespace quorvik
