// Shared set-up of the page screenshot tests: a page host that records what
// the page asks of the window, a settings store opened in a fresh folder with
// one profile, the main window's frame around a page container, and a model's
// description loaded from the shipped data.
#pragma once

#include "DialogShotFixture.h"

#include "base/FileIo.h"
#include "config/DeviceModelEntry.h"
#include "model/DeviceDescription.h"
#include "model/ModelDescriptionLoader.h"
#include "store/SettingsStore.h"
#include "ui/pages/PageContext.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace DUI::test {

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
    void setPendingMacroKey(int keyCode) override { pending = keyCode; }
    void setCurrentLightMode(int mode) override { lightMode = mode; }

    int profile = 0;
    HWND owner = 0;
    int pending = -1;
    int lightMode = -1;
    std::vector<int> tasks;
};

class PageShotFixture : public DialogShotFixture {
protected:
    // `folderStem` names the temporary folder, `storeName` the store's database.
    PageShotFixture(std::string folderStem, std::string storeName)
        : m_folderStem(std::move(folderStem)), m_storeName(std::move(storeName)) {}

    void SetUp() override {
        DialogShotFixture::SetUp();
        std::string pattern = "/tmp/" + m_folderStem + "-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ASSERT_TRUE(quorvik::createFolderPath(m_root + "/db"));
        ASSERT_TRUE(store().openForModel(m_root + "/", m_storeName));
        host.profile = store().addProfile(quorvik::ProfileRecord{0, "Profile 1", "", 0, 0});
        ASSERT_GT(host.profile, 0);
    }
    void TearDown() override {
        store().close();
        std::system(("rm -rf '" + m_root + "'").c_str());
        DialogShotFixture::TearDown();
    }
    static quorvik::SettingsStore& store() { return quorvik::SettingsStore::instance(); }

    // The description of model `stem` of device type `type` from the shipped data.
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

    // The main window's frame as the window builds it: background, caption
    // bars, the tab column's background, the logo and the title.
    static void drawFrame(BuiltDialog& d) {
        d.SetFontName("Open Sans Semibold");
        d.CreateControl("MPicture", 30, {0, 0, 1300, 788})->SetImage("main_bkg.png");
        d.CreateControl("MPicture", 32, {1, 1, 1299, 50})->SetImage("img_area_caption.png");
        d.CreateControl("MPicture", 33, {1, 738, 1299, 787})->SetImage("img_area_caption.png");
        d.CreateControl("MPicture", 47, {1, 50, 201, 738})->SetImage("img_tab_bkg.png");
        d.CreateControl("MPicture", 34, {10, 70, 190, 100})->SetImage("logo.png");
        if (auto* title = dynamic_cast<MText*>(d.CreateControl("MText", 35, {520, 10, 780, 40}, "Quorvik"))) {
            title->SetFont("黑体", 18, true);
            title->SetAlignment(1);
        }
    }

    // The page container `containerId` and the five page tabs in the current
    // language, tab `chosen` (1 to 5) chosen and showing the container.
    static MControl* pageTabs(BuiltDialog& d, int containerId, int chosen) {
        MControl* container = d.CreateArea("MTabLayout", containerId, {200, 80, 1280, 738});
        if (auto* tabs = dynamic_cast<MTabCtrl*>(d.CreateControl("MTabCtrl", 48, {1, 120, 191, 480}))) {
            tabs->SetImage("img_tabitem_bkg.png");
            tabs->SetFontWidth(15);
            for (int id = 1; id <= 5; ++id)
                tabs->AddItem(id, quorvik::LangString("LAN", 70 + id), "", id == chosen ? container : nullptr);
            tabs->SetCurSel(chosen - 1);
        }
        return container;
    }

    ShotHost host;
    std::string m_root;

private:
    std::string m_folderStem;
    std::string m_storeName;
};

}  // namespace DUI::test
