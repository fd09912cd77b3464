// Screenshots of the macro page inside the main window's frame, drawn by the
// Qt backend off-screen with the shipped texts and skin: the page with a
// macro's steps, a recording under way, the step editor for each kind of
// step, the insert menu and the step menu, in English and in Chinese.
#include "PageShotFixture.h"

#include "base/FileIo.h"
#include "input/KeyCapture.h"
#include "input/KeyDecoder.h"
#include "input/RawInput.h"
#include "store/SettingsStore.h"
#include "ui/pages/MacroPage.h"
#include "ui/pages/RecordEditDlg.h"
#include "ui/toolkit/CRecordList.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MenuWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace DUI::test {
namespace {

using quorvik::MacroPage;

// Each test gets the fixture's fresh store folder and profile; the page and its key capture are
// members, so the window's callbacks can reach them for the whole test.
class MacroShotsTest : public PageShotFixture {
protected:
    MacroShotsTest() : PageShotFixture("quorvik-macroshots", "macros") {}

    void buildFrame(BuiltDialog& d) {
        drawFrame(d);
        // Draws the shared frame, then builds the page into the container that pageTabs creates
        // with tab 4 chosen.
        page.build(d, pageTabs(d, MacroPage::kContainerId, 4));
    }

    // Saves the pop-up menu shown now.
    QSize shootMenu(const std::string& file) {
        // Gives the menu time to appear and paint before shoot looks it up by MenuWnd::kTitle.
        runFor(100);
        return shoot(MenuWnd::kTitle, QString::fromStdString(file));
    }

    // Declared before capture and page because members are built in declaration order: capture is
    // handed the address of an already built decoder, and page an already built capture. host
    // belongs to the base class and is built before all three.
    quorvik::KeyDecoder decoder;
    quorvik::KeyCapture capture{&decoder};
    MacroPage page{host, &capture};
};

TEST_F(MacroShotsTest, PageRecordingEditorsAndMenusInEnglishAndChinese) {
    const std::string down = "\xE2\x86\x93  ", up = "\xE2\x86\x91  ";
    // The one macro that gets steps; a positive id is required because every step below is stored
    // under it.
    const int id = store().insertMacro(quorvik::MacroRecord{0, "Custom 1", 0, 3, 2, 25});
    ASSERT_GT(id, 0);
    const struct {
        int type, value, timestamp;
        std::string text;
    } steps[] = {{2, 160, 1, down + "Shift"}, {1, 25, 2, "25 ms"},  {2, 65, 3, down + "A"},  {1, 120, 4, "120 ms"},
                 {3, 65, 3, up + "A"},         {3, 160, 1, up + "Shift"}, {4, 1, 7, down + "LB"}, {1, 10, 8, "10 ms"},
                 {5, 1, 7, up + "LB"}};
    // Each step is stored under id with its array index i. The list rows chosen below count in the
    // same order, so row 2 is the entry (2, 65, 3, down + "A").
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i)
        store().insertMacroStep(quorvik::MacroStep{0, id, steps[i].type, i, steps[i].value, steps[i].timestamp,
                                                   steps[i].text});
    // Two more macros, stored without steps, so the page has more than one macro to list.
    store().insertMacro(quorvik::MacroRecord{0, "Burst Copy", 1, 1, 1, 0});
    store().insertMacro(quorvik::MacroRecord{0, "Reload", 2, 1, 0, 0});

    BuiltDialog window;
    window.build = [this](BuiltDialog& d) { buildFrame(d); };
    // Notifications from the window's controls are forwarded to the page; this is how the
    // simulated clicks below reach it.
    window.react = [this](BuiltDialog&, const Note& n) { page.onMessage(n.id, n.code, n.param); };
    // Raw key input delivered to the window is read into a KeyInput and handed to the capture;
    // when GetKeyInput fails, the key is dropped.
    window.keyInput = [this](LPARAM handle) {
        KeyInput key;
        if (MWindow::GetKeyInput(handle, key)) capture.onRawInput(key);
    };
    ASSERT_NE(window.Create(0, "Macro Shots", 0x96000000, 0, {0, 0, 1300, 788}), 0u);
    // Set only after Create, once the handle exists, so the page's ownerWindow() returns the real
    // window.
    host.owner = window.GetSafeHwnd();
    window.ShowWindow(SW_SHOW);
    page.layout(window.GetClientRect(), 1.0f);
    // Looked up once and reused in both language passes; the assert stops the test if the page did
    // not create the list.
    auto* stepList = window.GetControlAs<CRecordList>(MacroPage::kStepListId);
    ASSERT_NE(stepList, nullptr);

    // 1033 gives the "en" suffix and 2052 gives "zh" for every file name in the pass.
    for (int language : {1033, 2052}) {
        quorvik::setCurrentLanguageId(language);
        const std::string suffix = language == 1033 ? "en" : "zh";
        // The texts are applied again before fill, so the refilled lists use the language just
        // set.
        page.applyLanguage();
        page.fill();
        // Lets the backend paint before the shot; the expected size is the 1300 x 788 given to
        // Create.
        runFor(150);
        EXPECT_EQ(shoot("Macro Shots", QString::fromStdString("macros_page_" + suffix + ".png")), QSize(1300, 788));

        // The step editor for a mouse step, a key step and a delay step.
        const struct {
            // The row indexes the steps array: row 6 is (4, 1, 7, down + "LB"), row 2 is (2, 65,
            // 3, down + "A") and row 3 is (1, 120, 4, "120 ms").
            int row;
            const char* name;
        } kinds[] = {{6, "mouse"}, {2, "key"}, {3, "delay"}};
        for (const auto& k : kinds) {
            // Selecting the row as a user would makes the page show that step's editor, which is
            // shot once it has painted.
            ASSERT_TRUE(stepList->userSelect(k.row));
            runFor(100);
            EXPECT_EQ(shoot("Macro Shots", QString::fromStdString(std::string("macros_editor_") + k.name + "_" + suffix +
                                                                  ".png")),
                      QSize(1300, 788));
        }

        // The step menu over the selected step, then the insert menu.
        ASSERT_TRUE(stepList->userContextMenu(3));
        EXPECT_FALSE(shootMenu("macros_step_menu_" + suffix + ".png").isEmpty());
        // The menu is closed with a posted WM_CLOSE and given 50 ms to go. Otherwise the next
        // search by the same title could find this menu instead of the insert menu.
        if (HWND menu = MWindow::FindWindow(kWindowClassName, MenuWnd::kTitle)) MWindow::PostMessage(menu, WM_CLOSE, 0, 0);
        runFor(50);
        ASSERT_TRUE(window.GetControlAs<MButton>(MacroPage::kInsertId)->userClick());
        EXPECT_FALSE(shootMenu("macros_insert_menu_" + suffix + ".png").isEmpty());
        if (HWND menu = MWindow::FindWindow(kWindowClassName, MenuWnd::kTitle)) MWindow::PostMessage(menu, WM_CLOSE, 0, 0);
        runFor(50);

        // A recording under way: a new macro, keys typed into the window.
        ASSERT_TRUE(window.GetControlAs<MButton>(MacroPage::kAddId)->userClick());
        // A macro is added first and recording is then started; the recording() check stops the
        // test if the click did not start it.
        ASSERT_TRUE(window.GetControlAs<MButton>(MacroPage::kRecordId)->userClick());
        ASSERT_TRUE(page.recording());
        // The same two keys are sent twice, the second time in reverse order with the last rawKey
        // argument set. The 60 ms after each key lets the capture handle it before the next one
        // arrives.
        for (const quorvik::RawInput& key : {quorvik::rawKey(17, 0x1D, false, false), quorvik::rawKey(67, 0x2E, false, false),
                                             quorvik::rawKey(67, 0x2E, false, true), quorvik::rawKey(17, 0x1D, false, true)}) {
            MWindow::DispatchKeyInput(key);
            runFor(60);
        }
        runFor(100);
        EXPECT_EQ(shoot("Macro Shots", QString::fromStdString("macros_recording_" + suffix + ".png")), QSize(1300, 788));
        // A second click on the record button ends the recording, and delete is clicked before the
        // next pass adds a macro again.
        ASSERT_TRUE(window.GetControlAs<MButton>(MacroPage::kRecordId)->userClick());
        EXPECT_FALSE(page.recording());
        ASSERT_TRUE(window.GetControlAs<MButton>(MacroPage::kDeleteId)->userClick());
        runFor(50);

        // The key-capture dialog of the insert menu, over the window, with a key taken.
        quorvik::RecordEditDlg keyDialog(&decoder);
        // The dialog uses the same decoder as the page's capture and is sized kWidth by kHeight,
        // the size its shot is checked against.
        ASSERT_NE(keyDialog.Create(window.GetSafeHwnd(), quorvik::RecordEditDlg::kTitle, 0x96000000, 0,
                                   {0, 0, quorvik::RecordEditDlg::kWidth, quorvik::RecordEditDlg::kHeight}),
                  0u);
        keyDialog.CenterWindow();
        keyDialog.ShowWindow(SW_SHOW);
        runFor(100);
        MWindow::DispatchKeyInput(quorvik::rawKey(112, 0x3B, false, false));
        runFor(100);
        // The shared decoder must name the dispatched key "F1" for the shot to show a key taken.
        EXPECT_EQ(keyDialog.capturedName(), "F1");
        EXPECT_EQ(shoot(quorvik::RecordEditDlg::kTitle, QString::fromStdString("macros_key_dialog_" + suffix + ".png")),
                  QSize(quorvik::RecordEditDlg::kWidth, quorvik::RecordEditDlg::kHeight));
        // A new dialog is built in each pass, so this one is destroyed and given time to go before
        // the loop repeats.
        keyDialog.DestroyWindow();
        runFor(50);
    }
    // None of the actions above may have queued a task through the host.
    EXPECT_TRUE(host.tasks.empty());
    window.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
