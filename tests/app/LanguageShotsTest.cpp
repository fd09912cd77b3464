// Screenshots of the real main window off-screen over the simulated mice in
// each interface language, built in that language from the start: the home
// page, every tab, the settings page, and the main dialogs (message boxes with
// the longest texts, the profile pop-up, the DPI pop-up and the key-capture
// dialog). Saved under build/screenshots/languages/ to be looked at; the
// checks here are that each window opens with its size, shows its texts in the
// language asked for, and shows every text whole.
#include "WindowShotFixture.h"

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
#include "ui/qt/Painting.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace DUI::test {
namespace {

using namespace quorvik;
using namespace quorvik::mainwnd;

class LanguageShotsTest : public WindowShotFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WindowShotFixture::SetUp();
        quorvik::setCurrentLanguageId(GetParam());
        painting::noteTextsThatDidNotFit(true);
    }
    void TearDown() override {
        painting::noteTextsThatDidNotFit(false);
        WindowShotFixture::TearDown();
    }

    // "languages/<name>_<language id>.png"
    QString fileFor(const char* name) const {
        QDir().mkpath(QStringLiteral(QUORVIK_SCREENSHOT_DIR "/languages"));
        return QStringLiteral("languages/%1_%2.png").arg(QLatin1String(name)).arg(GetParam());
    }

    // Saves the window of that title and checks that every text in it shows
    // whole: no painted text cut or overflowing, and no item of a visible
    // drop-down list wider than the list's field.
    QSize shootChecked(const std::string& title, const char* name) {
        painting::takeTextsThatDidNotFit();
        const QSize size = shoot(title, fileFor(name));
        std::vector<QString> cut = painting::takeTextsThatDidNotFit();
        if (QtWindow* widget = backend.widgetFor(MWindow::FindWindow(kWindowClassName, title))) {
            for (QComboBox* box : widget->findChildren<QComboBox*>()) {
                if (!box->isVisible()) continue;
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.rect = box->rect();
                option.frame = true;
                const int room =
                    box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
                for (int i = 0; i < box->count(); ++i)
                    if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > room) cut.push_back(box->itemText(i));
            }
        }
        for (const QString& text : cut) ADD_FAILURE() << name << ": \"" << text.toStdString() << "\" does not fit";
        return size;
    }

    QSize shootMain(const char* name) {
        runFor(150);
        return shootChecked(Manager::GetDeviceName(), name);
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
            shot = shootChecked("MessageBox", name);
            MWindow::PostMessage(MWindow::FindWindow(kWindowClassName, "MessageBox"), WM_CLOSE, 2, 0);
        });
        showMessageBox(caption, text, window->GetSafeHwnd(), style);
        EXPECT_EQ(shot, QSize(430, 230));
    }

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
            shot = shootChecked("ProfileDlg", "profile_popup");
            popup->DoCancel();
        });
        window->OnMessage(kProfileButton, kNotifyClick, 0);
        EXPECT_FALSE(shot.isEmpty());
    }

    // The window's DPI pop-up, as a DPI change on the mouse shows it.
    {
        DPIMsgDlg* popup = window->dpiPopup();
        ASSERT_NE(popup, nullptr);
        popup->showDpi(12800);
        runFor(200);
        EXPECT_TRUE(popup->IsWindowVisible());
        EXPECT_EQ(shootChecked("DPIMsgDlg", "dpi_popup"), QSize(DPIMsgDlg::kWidth, DPIMsgDlg::kHeight));
        popup->ShowWindow(SW_HIDE);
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
        EXPECT_EQ(shootChecked(RecordEditDlg::kTitle, "key_dialog"),
                  QSize(RecordEditDlg::kWidth, RecordEditDlg::kHeight));
        keyDialog.DestroyWindow();
        runFor(50);
    }

    // Message boxes with the longest texts of each kind.
    shootMessage(LangString("LAN", 570), LangString("LAN", 571), CUIMessageBox::kTwoButtons, "message_factory_reset");
    shootMessage(LangString("LAN", 576), fillNumberMarks(LangString("LAN", 621), {64, 180}), CUIMessageBox::kOneButton,
                 "message_macro_cut");
    shootMessage(LangString("LAN", 576), LangString("LAN", 614), CUIMessageBox::kOneButton, "message_access");

    // The wireless model has lighting, and lighting functions in its button lists.
    ASSERT_TRUE(tabs->userSelect(0));
    ASSERT_GE(openModel(kModeReceiver), 0);
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(tabs->userSelect(4));
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(shootMain("tab_lighting"), QSize(kDesignWidth, kDesignHeight));
    ASSERT_TRUE(tabs->userSelect(1));
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(shootMain("tab_buttons_wireless"), QSize(kDesignWidth, kDesignHeight));

    window->OnMessage(kSettingsButton, kNotifyClick, 0);
    EXPECT_EQ(shootMain("settings"), QSize(kDesignWidth, kDesignHeight));
}

// Widest languages first.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageShotsTest, ::testing::Values(1058, 1041, 1042, 1028, 2052, 1033),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace DUI::test
