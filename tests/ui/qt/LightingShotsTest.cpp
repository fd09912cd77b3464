// Screenshots of the lighting page inside the main window's frame, drawn by
// the Qt backend off-screen with the shipped texts, skin and the lighting
// model's description: every mode of the model, in English and in Chinese.
#include "PageShotFixture.h"

#include "base/FileIo.h"
#include "config/DeviceModelEntry.h"
#include "model/DeviceDescription.h"
#include "model/ModelDescriptionLoader.h"
#include "store/SettingsStore.h"
#include "ui/pages/LightingPage.h"
#include "ui/toolkit/CColorButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace DUI::test {
namespace {

using quorvik::LightingPage;

// Fixture for the lighting page's screenshots. The frame always shows the image of the one model
// whose modes are shot.
class LightingShotsTest : public PageShotFixture {
protected:
    LightingShotsTest() : PageShotFixture("quorvik-lightshots", "lights") {}

    void buildFrame(BuiltDialog& d) {
        drawFrame(d);
        d.CreateControl("MPicture", 31, {686, 135, 1150, 695})->SetImage("device/quorvik_m1.png", 1);
        page.build(d, pageTabs(d, LightingPage::kContainerId, 5));
    }

    LightingPage page{host};
};

TEST_F(LightingShotsTest, EveryModeInEnglishAndChinese) {
    BuiltDialog window;
    window.build = [this](BuiltDialog& d) { buildFrame(d); };
    window.react = [this](BuiltDialog&, const Note& n) { page.onMessage(n.id, n.code, n.param); };
    ASSERT_NE(window.Create(0, "Lighting Shots", 0x96000000, 0, {0, 0, 1300, 788}), 0u);
    host.owner = window.GetSafeHwnd();
    window.ShowWindow(SW_SHOW);
    // The description and layout are set once; each language only reapplies its texts.
    page.onModelDescription(model(1, "quorvik_m1"));
    page.layout(window.GetClientRect(), 1.0f);

    auto* modes = window.GetControlAs<MComboBox>(LightingPage::kModeListId);
    ASSERT_NE(modes, nullptr);
    for (int language : {1033, 2052}) {
        quorvik::setCurrentLanguageId(language);
        const std::string suffix = language == 1033 ? "en" : "zh";
        page.applyLanguage();
        // Each language must list exactly six modes. Any other count stops the test before it
        // takes a partial set of shots.
        ASSERT_EQ(modes->GetItemCount(), 6);
        for (int index = 0; index < modes->GetItemCount(); ++index) {
            ASSERT_TRUE(modes->userChoose(index));
            runFor(60);
            // Each file is named after the chosen item's data, not its list index. The names then
            // follow the mode even if the list order differs.
            const int mode = static_cast<int>(modes->GetCurData());
            SCOPED_TRACE(mode);
            if (mode == 2) {
                // A slot other than the first, given a preset's colour.
                window.GetControlAs<CColorButton>(LightingPage::kFirstSlotId + 3)->userClick();
                window.GetControlAs<CColorButton>(LightingPage::kFirstPresetId + 5)->userClick();
                runFor(60);
            }
            // Every mode gets this extra run of the event loop before its shot, on top of the run
            // after choosing it.
            runFor(100);
            const std::string file = "lighting_mode" + std::to_string(mode) + "_" + suffix + ".png";
            EXPECT_EQ(shoot("Lighting Shots", QString::fromStdString(file)), QSize(1300, 788));
        }
    }
    // The window is destroyed only after both languages have been shot.
    window.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
