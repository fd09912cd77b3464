// The key-capture dialog run modally over a window, as the macro page's
// insert menu runs it: the keys pressed while its key field has the focus and
// its window is active are taken; keys after the field lost the focus, or
// while another window is active, are not; OK and the close button end it.
#include "PagesFixture.h"
#include "../toolkit/TestDialog.h"

#include "base/FileIo.h"
#include "config/LanguageTexts.h"
#include "input/KeyDecoder.h"
#include "input/RawInput.h"
#include "ui/pages/RecordEditDlg.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using R = RecordEditDlg;

class RecordEditDlgTest : public test::PagesFixture {
protected:
    // The appended entry 394 is the caption the key field shows. If the English file cannot be
    // read, it starts from a bare "[LAN]" header. File 1041 is written from scratch with only that
    // entry, so the caption test has a second language to switch to.
    void SetUp() override {
        PagesFixture::SetUp();
        // The key field's caption is the step kinds' "Key" of each language.
        const std::string language = m_root + "/program/language/";
        std::string english = readWholeFile(language + "1033.lan").value_or("[LAN]\n");
        ASSERT_TRUE(writeFileAtomically(language + "1033.lan", english + "394=Key\n"));
        ASSERT_TRUE(writeFileAtomically(language + "1041.lan", "[LAN]\n394=\xE3\x82\xAD\xE3\x83\xBC\n"));
        // Every run below takes the owner's handle, so the owner must be open before any test body
        // starts.
        ASSERT_NE(owner.open("Main", 800, 600), 0u);
    }
    void TearDown() override {
        owner.DestroyWindow();
        PagesFixture::TearDown();
    }

    // The injected key is handled before press returns, so a check right after it sees the
    // dialog's reaction.
    void press(const RawInput& raw) {
        backend.injectKey(raw);
        backend.processEvents();
    }

    DUI::test::TestDialog owner;
    KeyDecoder decoder;
};

// Each case builds a fresh dialog and runs it modally. The answer callback presses the keys and
// reads the field and the caption while the dialog is up, then ends it with OK or close.
TEST_F(RecordEditDlgTest, TakesTheLastKeyWhileItsFieldHasTheFocus) {
    struct Case {
        const char* what;
        std::vector<RawInput> keys;
        int endWith;  // control clicked to end: OK or close
        bool ok;
        int vk;
        std::string name;
    };
    // Only the last key counts: in "the last of two keys", A then B leaves the field at "B" and vk
    // 66. With nothing pressed, OK still returns true with vk 0 and an empty name. Closing returns
    // false, yet the key taken so far, A, stays readable. A third argument of true turns 17 into
    // 163 "RCtrl" and 13 into 108 "Num Enter".
    const Case cases[] = {
        {"a letter, OK", {rawKey(65, 0x1E, false, false), rawKey(65, 0x1E, false, true)}, R::kOkId, true, 65, "A"},
        {"right Ctrl keeps its side", {rawKey(17, 0x1D, true, false)}, R::kOkId, true, 163, "RCtrl"},
        {"keypad Enter", {rawKey(13, 0x1C, true, false)}, R::kOkId, true, 108, "Num Enter"},
        {"the last of two keys", {rawKey(65, 0x1E, false, false), rawKey(66, 0x30, false, false)}, R::kOkId, true,
         66, "B"},
        {"nothing pressed", {}, R::kOkId, true, 0, ""},
        {"closed", {rawKey(65, 0x1E, false, false)}, R::kCloseId, false, 65, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordEditDlg dialog(&decoder);
        std::string shown;
        std::string caption;
        // The callback runs once a window titled kTitle is shown modally, inside run. Run returns
        // only after the callback's click ends the dialog.
        backend.answerModal(R::kTitle, [&](DUI::MWindow& w) {
            auto& d = dynamic_cast<RecordEditDlg&>(w);
            // The key field has the focus from the start and shows nothing yet.
            EXPECT_TRUE(d.capturing());
            EXPECT_EQ(d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText(), "");
            for (const RawInput& key : c.keys) press(key);
            shown = d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText();
            caption = d.GetControlAs<DUI::MText>(R::kKeyCaptionId)->GetTitle();
            EXPECT_TRUE(user.click(d, c.endWith));
        });
        // The result of run is whether the dialog ended through OK.
        EXPECT_EQ(dialog.run(owner.GetSafeHwnd()), c.ok);
        EXPECT_EQ(dialog.capturedVk(), c.vk);
        EXPECT_EQ(dialog.capturedName(), c.name);
        EXPECT_EQ(shown, c.name);
        EXPECT_EQ(caption, "Key");
        // Once run has returned, the dialog is no longer capturing.
        EXPECT_FALSE(dialog.capturing());
    }
}

TEST_F(RecordEditDlgTest, KeyCaptionIsInTheCurrentLanguage) {
    const std::pair<int, std::string> cases[] = {{1033, "Key"}, {1041, "\xE3\x82\xAD\xE3\x83\xBC"}};
    for (const auto& [language, expected] : cases) {
        // The language is set before the dialog is built. The caption is read only while the
        // dialog is shown.
        setCurrentLanguageId(language);
        RecordEditDlg dialog(&decoder);
        std::string caption;
        backend.answerModal(R::kTitle, [&](DUI::MWindow& w) {
            auto& d = dynamic_cast<RecordEditDlg&>(w);
            caption = d.GetControlAs<DUI::MText>(R::kKeyCaptionId)->GetTitle();
            EXPECT_TRUE(user.click(d, R::kCloseId));
        });
        dialog.run(owner.GetSafeHwnd());
        EXPECT_EQ(caption, expected) << language;
    }
    // Restores the default so later tests still expect the "Key" caption.
    setCurrentLanguageId(1033);
}

TEST_F(RecordEditDlgTest, TakesNothingWithoutTheFocus) {
    struct Case {
        const char* what;
        std::function<void(RecordEditDlg&)> before;  // what happens before A is pressed
    };
    // The two ways the dialog loses the keyboard are leaving the field and activating the owner
    // window.
    const Case cases[] = {
        {"the key field lost the focus", [this](RecordEditDlg& d) { EXPECT_TRUE(user.leave(d, R::kKeyFieldId)); }},
        {"another window is active", [this](RecordEditDlg&) { backend.activate(owner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordEditDlg dialog(&decoder);
        backend.answerModal(R::kTitle, [&](DUI::MWindow& w) {
            auto& d = dynamic_cast<RecordEditDlg&>(w);
            c.before(d);
            // A is pressed after the focus is gone, so the field stays empty.
            press(rawKey(65, 0x1E, false, false));
            EXPECT_EQ(d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText(), "");
            // Ending with OK shows that nothing was taken even though the run succeeds.
            d.DoOK();
        });
        EXPECT_TRUE(dialog.run(owner.GetSafeHwnd()));
        EXPECT_EQ(dialog.capturedVk(), 0);
        EXPECT_EQ(dialog.capturedName(), "");
    }
}

TEST_F(RecordEditDlgTest, FocusAgainStartsAFreshCapture) {
    RecordEditDlg dialog(&decoder);
    backend.answerModal(R::kTitle, [&](DUI::MWindow& w) {
        auto& d = dynamic_cast<RecordEditDlg&>(w);
        // A is taken first; leaving the field and focusing it again must throw it away.
        press(rawKey(65, 0x1E, false, false));
        EXPECT_TRUE(user.leave(d, R::kKeyFieldId));
        EXPECT_TRUE(user.focus(d, R::kKeyFieldId));
        // The field empties; typing into it does not change what it shows.
        EXPECT_EQ(d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText(), "");
        // The field is filled only from captured keys, never from typed text.
        EXPECT_TRUE(user.type(d, R::kKeyFieldId, "xyz"));
        EXPECT_EQ(d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText(), "");
        // After refocusing, F1 becomes the capture. The captured vk of 112 shows A did not
        // survive.
        press(rawKey(112, 0x3B, false, false));
        EXPECT_EQ(d.GetControlAs<DUI::MEdit>(R::kKeyFieldId)->GetEditText(), "F1");
        d.DoOK();
    });
    EXPECT_TRUE(dialog.run(owner.GetSafeHwnd()));
    EXPECT_EQ(dialog.capturedVk(), 112);
}

}  // namespace
}  // namespace quorvik
