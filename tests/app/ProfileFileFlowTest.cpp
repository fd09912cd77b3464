// A profile file imported end to end: the pop-up's Import button, the open
// dialog, the import into the current profile, and the worker writing all of
// its settings (task 5) to the simulated mouse.
#include "MainWindowFixture.h"

#include "ui/pages/LightingPage.h"
#include "ui/pages/ProfileDlg.h"
#include "ui/toolkit/MComboBox.h"

namespace quorvik::test {
namespace {

using namespace mainwnd;

constexpr int kModelM1 = 1;  // lighting, through its receiver in the simulated set

class ProfileFileFlowTest : public MainWindowFixture {};

TEST_F(ProfileFileFlowTest, ImportingAFileWritesAllItsSettingsToTheMouse) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    const std::string path = m_root + "/Tournament.xml";
    ASSERT_TRUE(writeFileAtomically(path,
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                    "<profile><profileinfo name=\"whatever\">"
                                    "<keyitems><item key_code=\"1\" macro_type=\"3\" macro_value=\"2\" macro_desc=\"Play\"/></keyitems>"
                                    "<Lightitems lightmode=\"3\"><item light_mode=\"3\" brightness=\"1\" speed=\"0\" "
                                    "color_value1=\"65280\"/></Lightitems>"
                                    "<Mouse_DPI dpi_flag=\"0\" dpi_index=\"2\" dpi_count=\"3\">"
                                    "<DPI1 value=\"400\" color=\"255\"/><DPI2 value=\"800\" color=\"65280\"/>"
                                    "<DPI3 value=\"1600\" color=\"16711680\"/></Mouse_DPI>"
                                    "<Mouse><sleep_light value=\"12\"/><move_wakeup value=\"0\"/></Mouse>"
                                    "</profileinfo></profile>\r\n"));

    backend.answerModal("ProfileDlg", [&](DUI::MWindow& popup) {
        user.click(dynamic_cast<DUI::MDialog&>(popup), ProfileDlg::kImportId);
    });
    backend.answerFileDialog(path);
    ASSERT_TRUE(user.click(*window, kProfileButton));
    backend.processEvents();
    ASSERT_TRUE(waitForWorker());

    EXPECT_EQ(title(kProfileButton), "Tournament");
    const MouseSettings held = sim->device(0)->settings();
    // The binding: button 1 plays/pauses.
    EXPECT_EQ(held.keyTable[3], 0x80);
    EXPECT_EQ(held.keyTable[4], 0xCD);
    // The lighting: steady green at brightness 1.
    EXPECT_EQ(held.lighting.mode, 3);
    EXPECT_EQ(held.lighting.brightness, 1);
    EXPECT_EQ(held.lighting.colors[0], 0x00FF00u);
    // The stages, their colours, the current one and the power options.
    EXPECT_EQ(held.stageCount, 3);
    EXPECT_EQ(held.currentStage, 2);
    EXPECT_EQ(held.stageColors[1], 0x00FF00u);
    EXPECT_EQ(held.sleepLight, 12);
    EXPECT_EQ(held.moveWakeup, 0);
    // The lighting page shows the imported mode.
    EXPECT_EQ(window->GetControlAs<DUI::MComboBox>(LightingPage::kModeListId)->GetCurData(), 3);
}

}  // namespace
}  // namespace quorvik::test
