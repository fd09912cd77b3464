// Screenshots of the real main window off-screen over the simulated mice in
// each interface language, built in that language from the start: the home
// page, every tab, the settings page, and the main dialogs (message boxes with
// the longest texts, the profile pop-up, the DPI pop-up and the key-capture
// dialog). Saved under build/screenshots/languages/ to be looked at; the
// checks here are that each window opens, has its size and shows its texts in
// the language asked for.
#include "NoUpdateServer.h"
#include "../ui/qt/DialogShotFixture.h"

#include "app/DeviceMainDlg.h"
#include "app/Simulation.h"
#include "base/FileIo.h"
#include "base/NumberMarks.h"
#include "config/ConfigLoader.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "input/KeyDecoder.h"
#include "input/RawInput.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/ProfileDlg.h"
#include "ui/pages/RecordEditDlg.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/MTabCtrl.h"

#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace DUI::test {
namespace {

using namespace quorvik;
using namespace quorvik::mainwnd;

class LanguageShotsTest : public DialogShotFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DialogShotFixture::SetUp();
        char pattern[] = "/tmp/quorvik-lang-shots-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        ASSERT_TRUE(loadStartupConfig());
        readRegistryInt("LCID");
        createFolderPath(UserDataFolder() + "db");
        setCurrentLanguageId(GetParam());
    }
    void TearDown() override {
        if (window) window->DestroyWindow();
        window.reset();
        SettingsStore::instance().close();
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + m_root + "'").c_str());
        DialogShotFixture::TearDown();
    }

    void start() {
        sim = std::make_shared<SimulatedHidBackend>(simulatedMice());
        manager = std::make_unique<DeviceManager>(sim);
        MainWindowServices services = simulatedServices(sim, *manager);
        services.store = &SettingsStore::instance();
        services.updates = quorvik::test::noUpdateServer();
        window = std::make_unique<DeviceMainDlg>(services);
        ASSERT_NE(window->Create(0, Manager::GetDeviceName(), DeviceMainDlg::kWindowStyle, 0,
                                 {0, 0, kDesignWidth, kDesignHeight}),
                  0u);
        window->ShowWindow(SW_SHOWNORMAL);
    }

    bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done()) return true;
        }
        return done();
    }

    bool waitForWorker() {
        if (!waitFor([&] { return window->taskQueue().empty(); })) return false;
        const auto turns = window->idleTurns();
        return waitFor([&] { return window->idleTurns() > turns && window->taskQueue().empty(); });
    }

    // "languages/<name>_<language id>.png"
    QString fileFor(const char* name) const {
        QDir().mkpath(QStringLiteral(QUORVIK_SCREENSHOT_DIR "/languages"));
        return QStringLiteral("languages/%1_%2.png").arg(QLatin1String(name)).arg(GetParam());
    }

    QSize shootMain(const char* name) {
        runFor(150);
        return shoot(Manager::GetDeviceName(), fileFor(name));
    }

    int openModel(int mode) {
        auto* list = window->GetControlAs<CDeviceList>(kDeviceList);
        const auto rows = list->GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].mode == mode && list->userOpen(static_cast<int>(i)))
                return static_cast<int>(i);
        return -1;
    }

    // Shows a message box over the window, saves it and closes it.
    void shootMessage(const std::string& caption, const std::string& text, int style, const char* name) {
        SCOPED_TRACE(name);
        QSize shot;
        QTimer::singleShot(150, [&] {
            shot = shoot("MessageBox", fileFor(name));
            MWindow::PostMessage(MWindow::FindWindow(kWindowClassName, "MessageBox"), WM_CLOSE, 2, 0);
        });
        showMessageBox(caption, text, window->GetSafeHwnd(), style);
        EXPECT_EQ(shot, QSize(430, 230));
    }

    std::string m_root;
    std::shared_ptr<SimulatedHidBackend> sim;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<DeviceMainDlg> window;
};

TEST_P(LanguageShotsTest, PagesAndDialogs) {
    ASSERT_EQ(CurrentLanguageId(), GetParam());
    start();
    ASSERT_TRUE(waitForWorker());
    ASSERT_EQ(window->GetControlAs<CDeviceList>(kDeviceList)->GetOnlineDevCount(), 2);
    EXPECT_EQ(shootMain("home"), QSize(kDesignWidth, kDesignHeight));

    ASSERT_GE(openModel(kModeWired), 0);
    ASSERT_TRUE(waitForWorker());
    auto* tabs = window->GetControlAs<MTabCtrl>(kTabs);
    // The tab captions are this language's texts 71 to 76.
    const std::vector<MTabCtrl::Item> items = tabs->GetItems();
    ASSERT_EQ(items.size(), 6u);
    for (std::size_t index = 0; index < items.size(); ++index)
        EXPECT_EQ(items[index].text, LangString("LAN", 71 + static_cast<int>(index))) << index;
    const std::pair<int, const char*> pages[] = {{1, "tab_buttons"}, {2, "tab_performance"}, {3, "tab_macros"},
                                                 {5, "tab_guide"}};
    for (const auto& [index, name] : pages) {
        ASSERT_TRUE(tabs->userSelect(index)) << name;
        ASSERT_TRUE(waitForWorker()) << name;
        EXPECT_EQ(shootMain(name), QSize(kDesignWidth, kDesignHeight)) << name;
    }

    // The profile pop-up, opened by the window's profile button.
    {
        QSize shot;
        QTimer::singleShot(200, [&] {
            auto* popup = dynamic_cast<ProfileDlg*>(MWindow::FromHandle(MWindow::FindWindow(kWindowClassName, "ProfileDlg")));
            if (popup == nullptr) return;
            shot = shoot("ProfileDlg", fileFor("profile_popup"));
            popup->DoCancel();
        });
        window->OnMessage(kProfileButton, kNotifyClick, 0);
        EXPECT_FALSE(shot.isEmpty());
    }

    // The DPI pop-up over the window.
    {
        DPIMsgDlg popup;
        ASSERT_TRUE(popup.create(window->GetSafeHwnd()));
        popup.showDpi(12800);
        runFor(200);
        EXPECT_EQ(shoot("DPIMsgDlg", fileFor("dpi_popup")), QSize(DPIMsgDlg::kWidth, DPIMsgDlg::kHeight));
        popup.DestroyWindow();
    }

    // The key-capture dialog with a key taken.
    {
        KeyDecoder decoder;
        RecordEditDlg keyDialog(&decoder);
        ASSERT_NE(keyDialog.Create(window->GetSafeHwnd(), RecordEditDlg::kTitle, 0x96000000, 0,
                                   {0, 0, RecordEditDlg::kWidth, RecordEditDlg::kHeight}),
                  0u);
        keyDialog.CenterWindow();
        keyDialog.ShowWindow(SW_SHOW);
        runFor(100);
        MWindow::DispatchKeyInput(rawKey(112, 0x3B, false, false));
        runFor(100);
        EXPECT_EQ(keyDialog.capturedName(), "F1");
        EXPECT_EQ(shoot(RecordEditDlg::kTitle, fileFor("key_dialog")),
                  QSize(RecordEditDlg::kWidth, RecordEditDlg::kHeight));
        keyDialog.DestroyWindow();
        runFor(50);
    }

    // Message boxes with the longest texts of each kind.
    shootMessage(LangString("LAN", 570), LangString("LAN", 571), CUIMessageBox::kTwoButtons, "message_factory_reset");
    shootMessage(LangString("LAN", 576), fillNumberMarks(LangString("LAN", 621), {64, 180}), CUIMessageBox::kOneButton,
                 "message_macro_cut");
    shootMessage(LangString("LAN", 576), LangString("LAN", 614), CUIMessageBox::kOneButton, "message_access");

    // The wireless model has lighting.
    ASSERT_TRUE(tabs->userSelect(0));
    ASSERT_GE(openModel(kModeReceiver), 0);
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(tabs->userSelect(4));
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(shootMain("tab_lighting"), QSize(kDesignWidth, kDesignHeight));

    window->OnMessage(kSettingsButton, kNotifyClick, 0);
    EXPECT_EQ(shootMain("settings"), QSize(kDesignWidth, kDesignHeight));
}

// Widest languages first.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageShotsTest, ::testing::Values(1058, 1041, 1042, 1028, 2052, 1033),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace DUI::test
