// Screenshots of the lighting page inside the main window's frame, drawn by
// the Qt backend off-screen with the shipped texts, skin and the lighting
// model's description: every mode of the model, in English and in Chinese.
#include "DialogShotFixture.h"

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

class ShotHost : public quorvik::PageContext {
public:
    quorvik::SettingsStore& store() override { return quorvik::SettingsStore::instance(); }
    int currentProfile() override { return profile; }
    void enqueueTask(int code) override { tasks.push_back(code); }
    void showSaveWait() override {}
    HWND ownerWindow() override { return owner; }
    quorvik::ModelSources modelSources() override { return {}; }
    int selectedDeviceType() override { return 0; }  // no device chosen
    quorvik::DPIMsgDlg* dpiPopup() override { return nullptr; }
    void setPendingMacroKey(int) override {}  // only the button page sets one
    void setCurrentLightMode(int mode) override { lightMode = mode; }

    int profile = 0;
    HWND owner = 0;
    int lightMode = -1;
    std::vector<int> tasks;
};

class LightingShotsTest : public DialogShotFixture {
protected:
    void SetUp() override {
        DialogShotFixture::SetUp();
        char pattern[] = "/tmp/quorvik-lightshots-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ASSERT_TRUE(quorvik::createFolderPath(m_root + "/db"));
        ASSERT_TRUE(store().openForModel(m_root + "/", "lights"));
        host.profile = store().addProfile(quorvik::ProfileRecord{0, "Profile 1", "", 0, 0});
        ASSERT_GT(host.profile, 0);
    }
    void TearDown() override {
        store().close();
        std::system(("rm -rf '" + m_root + "'").c_str());
        DialogShotFixture::TearDown();
    }
    static quorvik::SettingsStore& store() { return quorvik::SettingsStore::instance(); }

    quorvik::DeviceDescription model(int type, const char* stem) {
        quorvik::ModelSources sources;
        sources.programFolder = std::string(QUORVIK_SOURCE_DIR) + "/data/";
        sources.userDataFolder = m_root + "/";
        quorvik::DeviceModelEntry entry;
        entry.name = stem;
        entry.device_type = type;
        entry.device_attr = stem;
        sources.models = {entry};
        sources.deviceType = type;
        sources.text = [](int id) { return quorvik::LangString("LAN", id); };
        quorvik::DeviceDescription description;
        EXPECT_TRUE(quorvik::loadModelDescription(description, sources));
        return description;
    }

    void buildFrame(BuiltDialog& d) {
        d.SetFontName("Open Sans Semibold");
        d.CreateControl("MPicture", 30, {0, 0, 1300, 788})->SetImage("main_bkg.png");
        d.CreateControl("MPicture", 31, {686, 135, 1150, 695})->SetImage("device/quorvik_m1.png", 1);
        d.CreateControl("MPicture", 32, {1, 1, 1299, 50})->SetImage("img_area_caption.png");
        d.CreateControl("MPicture", 33, {1, 738, 1299, 787})->SetImage("img_area_caption.png");
        d.CreateControl("MPicture", 47, {1, 50, 201, 738})->SetImage("img_tab_bkg.png");
        d.CreateControl("MPicture", 34, {10, 70, 190, 100})->SetImage("logo.png");
        if (auto* title = dynamic_cast<MText*>(d.CreateControl("MText", 35, {520, 10, 780, 40}, "Quorvik"))) {
            title->SetFont("黑体", 18, true);
            title->SetAlignment(1);
        }
        MControl* container = d.CreateArea("MTabLayout", LightingPage::kContainerId, {200, 80, 1280, 738});
        if (auto* tabs = dynamic_cast<MTabCtrl*>(d.CreateControl("MTabCtrl", 48, {1, 120, 191, 480}))) {
            tabs->SetImage("img_tabitem_bkg.png");
            tabs->SetFontWidth(15);
            for (int id = 1; id <= 5; ++id)
                tabs->AddItem(id, quorvik::LangString("LAN", 70 + id), "", id == 5 ? container : nullptr);
            tabs->SetCurSel(4);
        }
        page.build(d, container);
    }

    ShotHost host;
    LightingPage page{host};
    std::string m_root;
};

TEST_F(LightingShotsTest, EveryModeInEnglishAndChinese) {
    BuiltDialog window;
    window.build = [this](BuiltDialog& d) { buildFrame(d); };
    window.react = [this](BuiltDialog&, const Note& n) { page.onMessage(n.id, n.code, n.param); };
    ASSERT_NE(window.Create(0, "Lighting Shots", 0x96000000, 0, {0, 0, 1300, 788}), 0u);
    host.owner = window.GetSafeHwnd();
    window.ShowWindow(SW_SHOW);
    page.onModelDescription(model(1, "quorvik_m1"));
    page.layout(window.GetClientRect(), 1.0f);

    auto* modes = window.GetControlAs<MComboBox>(LightingPage::kModeListId);
    ASSERT_NE(modes, nullptr);
    for (int language : {1033, 2052}) {
        quorvik::setCurrentLanguageId(language);
        const std::string suffix = language == 1033 ? "en" : "zh";
        page.applyLanguage();
        ASSERT_EQ(modes->GetItemCount(), 6);
        for (int index = 0; index < modes->GetItemCount(); ++index) {
            ASSERT_TRUE(modes->userChoose(index));
            runFor(60);
            const int mode = static_cast<int>(modes->GetCurData());
            SCOPED_TRACE(mode);
            if (mode == 2) {
                // A slot other than the first, given a preset's colour.
                window.GetControlAs<CColorButton>(LightingPage::kFirstSlotId + 3)->userClick();
                window.GetControlAs<CColorButton>(LightingPage::kFirstPresetId + 5)->userClick();
                runFor(60);
            }
            runFor(100);
            const std::string file = "lighting_mode" + std::to_string(mode) + "_" + suffix + ".png";
            EXPECT_EQ(shoot("Lighting Shots", QString::fromStdString(file)), QSize(1300, 788));
        }
    }
    window.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
