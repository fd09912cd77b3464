// Screenshots of the button page inside the main window's frame, drawn by the
// Qt backend off-screen with the shipped texts, skin and model descriptions:
// each model's page, and each editor open, in English and in Chinese.
#include "PageShotFixture.h"

#include "base/FileIo.h"
#include "config/DeviceModelEntry.h"
#include "model/DeviceDescription.h"
#include "model/ModelDescriptionLoader.h"
#include "store/SettingsStore.h"
#include "ui/pages/KeyPage.h"
#include "ui/toolkit/MButton3.h"
#include "ui/toolkit/MouseKeyCtrl.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace DUI::test {
namespace {

using quorvik::KeyPage;

// Fixture for the key page's screenshots. It holds the page under test and builds the frame the
// page is drawn in.
class KeyShotsTest : public PageShotFixture {
protected:
    KeyShotsTest() : PageShotFixture("quorvik-keyshots", "keys") {}

    // The frame is drawn first, then picture 31 is added, and the page is built last into its
    // tabs. The test finds picture 31 by that id later to swap in each model's image, so the two
    // ids must match.
    void buildFrame(BuiltDialog& d) {
        drawFrame(d);
        d.CreateControl("MPicture", 31, {686, 135, 1150, 695});
        page.build(d, pageTabs(d, KeyPage::kContainerId, 2));
    }

    // The page takes the base fixture's host, which the base class constructs before this member.
    KeyPage page{host};
};

TEST_F(KeyShotsTest, EachModelAndEachEditorInEnglishAndChinese) {
    // A few bindings so the descriptions show more than the defaults.
    quorvik::KeyBinding combination;
    combination.profile = host.profile;
    combination.key_code = 3;
    combination.macro_type = KeyPage::kKeyCombination;
    combination.macro_value = 4;
    combination.macro_value2 = 3;
    combination.macro_desc = "Shift+ Ctrl + A";
    ASSERT_GT(store().storeKeyBinding(combination), 0);
    // The copy keeps the profile and description of the combination binding. Only the key, the
    // type and both values are changed for the media binding.
    quorvik::KeyBinding media = combination;
    media.key_code = 4;
    media.macro_type = KeyPage::kMediaKey;
    media.macro_value = 2;
    media.macro_value2 = 0;
    ASSERT_GT(store().storeKeyBinding(media), 0);

    BuiltDialog window;
    // Control notes go straight to the page, so the userClick and userSelect calls below reach its
    // handlers.
    window.build = [this](BuiltDialog& d) { buildFrame(d); };
    window.react = [this](BuiltDialog&, const Note& n) { page.onMessage(n.id, n.code, n.param); };
    // A zero handle means Create failed. The 1300 by 788 client area is the size every shot below
    // is expected to have.
    ASSERT_NE(window.Create(0, "Key Shots", 0x96000000, 0, {0, 0, 1300, 788}), 0u);
    // The owner can only be set once Create has produced a handle.
    host.owner = window.GetSafeHwnd();
    window.ShowWindow(SW_SHOW);

    const struct {
        int type;
        const char* stem;
    } models[] = {{1, "quorvik_m1"}, {2, "quorvik_m2"}};
    for (int language : {1033, 2052}) {
        quorvik::setCurrentLanguageId(language);
        const std::string suffix = language == 1033 ? "en" : "zh";
        for (const auto& m : models) {
            SCOPED_TRACE(m.stem);
            // For each model, the image, description, layout, texts and bindings are all renewed
            // before the event loop runs and the shot is taken.
            window.GetControlAs<MPicture>(31)->SetImage(std::string("device/") + m.stem + ".png", 1);
            page.onModelDescription(model(m.type, m.stem));
            page.layout(window.GetClientRect(), 1.0f);
            page.applyLanguage();
            page.fill();
            runFor(150);
            const std::string base = std::string("keys_") + m.stem + "_" + suffix;
            EXPECT_EQ(shoot("Key Shots", QString::fromStdString(base + ".png")), QSize(1300, 788));
        }
        // The editors, over the last model: the second button chosen first.
        auto* list = window.GetControlAs<MouseKeyCtrl>(KeyPage::kButtonListId);
        // Index 1 selects the second button in the list; selectedKey confirms that the page saw
        // the selection.
        list->userSelect(1);
        runFor(50);
        ASSERT_EQ(page.selectedKey(), 1);
        ASSERT_TRUE(window.GetControlAs<MButton>(KeyPage::kCombinationButtonId)->userClick());
        runFor(50);
        ASSERT_TRUE(window.GetControlAs<MControl>(KeyPage::kComboEditorId)->IsVisible());
        // The field gets A and both toggles are clicked, so the open combination editor shows
        // Shift, Ctrl and A.
        window.GetControlAs<MEdit>(KeyPage::kComboFieldId)->SetEditText("A");
        window.GetControlAs<MButton3>(KeyPage::kShiftToggleId)->userClick();
        window.GetControlAs<MButton3>(KeyPage::kCtrlToggleId)->userClick();
        runFor(150);
        EXPECT_EQ(shoot("Key Shots", QString::fromStdString("keys_combination_" + suffix + ".png")), QSize(1300, 788));
        ASSERT_TRUE(window.GetControlAs<MButton>(KeyPage::kRepeatButtonId)->userClick());
        runFor(150);
        ASSERT_TRUE(window.GetControlAs<MControl>(KeyPage::kRepeatEditorId)->IsVisible());
        EXPECT_EQ(shoot("Key Shots", QString::fromStdString("keys_repeat_" + suffix + ".png")), QSize(1300, 788));
        // The repeat editor is closed so that the next language starts on the plain page.
        window.GetControlAs<MButton>(KeyPage::kRepeatCloseId)->userClick();
        runFor(50);
    }
    // None of the steps above may leave a task queued on the host.
    EXPECT_TRUE(host.tasks.empty());
    window.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
