// Test fixture for the pages on one headless dialog: a page host that records
// what the page asks of the window, every text id in English ("t<id>") and
// Chinese ("z<id>"), a store with two profiles, the dialog at the main
// window's size, and the message boxes the page shows, answered and read.
#pragma once

#include "PagesFixture.h"
#include "../toolkit/TestDialog.h"

#include "base/FileIo.h"
#include "input/KeyCapture.h"
#include "store/SettingsStore.h"
#include "ui/pages/PageContext.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quorvik::test {

class FakePageHost : public PageContext {
public:
    SettingsStore& store() override { return SettingsStore::instance(); }
    int currentProfile() override { return profile; }
    void enqueueTask(int code) override { tasks.push_back(code); }
    void showSaveWait() override { ++saveWaits; }
    DUI::HWND ownerWindow() override { return owner; }
    ModelSources modelSources() override { return sources; }
    int selectedDeviceType() override { return deviceType; }
    DPIMsgDlg* dpiPopup() override { return popup; }
    void setPendingMacroKey(int keyCode) override {
        pendingMacroKey = keyCode;
        tasksBeforePending = tasks.size();
    }
    void setCurrentLightMode(int mode) override { lightMode = mode; }

    int profile = 0;
    int deviceType = 0;  // no device chosen
    DUI::HWND owner = 0;
    ModelSources sources;         // none unless a test sets them
    DPIMsgDlg* popup = nullptr;  // none unless a test sets one
    std::vector<int> tasks;
    int saveWaits = 0;
    int pendingMacroKey = -1;
    std::size_t tasksBeforePending = 0;
    int lightMode = -1;
};

class PageTestFixture : public PagesFixture {
protected:
    void TearDown() override {
        dialog.DestroyWindow();
        store().close();
        PagesFixture::TearDown();
    }

    static SettingsStore& store() { return SettingsStore::instance(); }

    // Writes the texts and opens store `storeName` in the user folder with
    // two profiles, the host on the first, `otherProfile` the second.
    void openStore(const std::string& storeName) {
        const std::string user = m_root + "/user/";
        ASSERT_TRUE(createFolderPath(user + "db"));
        std::string en = "[LAN]\n", zh = "[LAN]\n";
        for (int id = 1; id < 700; ++id) {
            en += std::to_string(id) + "=t" + std::to_string(id) + "\n";
            zh += std::to_string(id) + "=z" + std::to_string(id) + "\n";
        }
        ASSERT_TRUE(writeFileAtomically(m_root + "/program/language/1033.lan", en));
        ASSERT_TRUE(writeFileAtomically(m_root + "/program/language/2052.lan", zh));
        ASSERT_TRUE(store().openForModel(user, storeName));
        host.profile = store().addProfile(ProfileRecord{0, "Profile 1", "", 0, 0});
        otherProfile = store().addProfile(ProfileRecord{0, "Profile 2", "", 0, 0});
        ASSERT_GT(host.profile, 0);
        ASSERT_GT(otherProfile, 0);
    }

    // The window hands its keys to `capture`, as the main window does.
    void routeKeysTo(KeyCapture& capture) {
        dialog.keyInput = [&capture](DUI::test::TestDialog&, DUI::LPARAM handle) {
            DUI::KeyInput key;
            if (DUI::MWindow::GetKeyInput(handle, key)) capture.onRawInput(key);
        };
    }

    // Opens the dialog (built by its `build`) at the main window's size,
    // owned by the host.
    void openDialog() {
        ASSERT_NE(dialog.open("Main", 1300, 788), 0u);
        host.owner = dialog.GetSafeHwnd();
    }

    template <class T>
    T& control(int id) {
        T* c = dialog.GetControlAs<T>(id);
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }

    // The next message box is answered `answer`; its title and text go to
    // `boxTexts` as "title|text".
    void answerBox(int answer) {
        backend.answerModal("MessageBox", [this, answer](DUI::MWindow& w) {
            auto& box = dynamic_cast<DUI::MDialog&>(w);
            boxTexts.push_back(box.GetControlAs<DUI::MText>(31)->GetTitle() + "|" +
                               box.GetControlAs<DUI::MText>(32)->GetTitle());
            box.EndModal(answer);
        });
    }

    FakePageHost host;
    int otherProfile = 0;
    DUI::test::TestDialog dialog;
    std::vector<std::string> boxTexts;
};

}  // namespace quorvik::test
