// The options page end to end in the main window: the language switch
// re-texts every control of every page exactly as a start in that language
// would; the exit mode chosen decides the next close; the restore buttons
// share the window's one reset path with the simulated mouse; the options
// survive a restart, and an autostarted program honours start minimised.
#include "WiredMouseFixture.h"

#include "app/startup/Startup.h"
#include "config/AutostartEntry.h"
#include "config/LanguageChoice.h"
#include "device/DeviceTask.h"
#include "ui/pages/OptionsPage.h"
#include "ui/pages/PerformancePage.h"
#include "ui/toolkit/MButton2.h"
#include "ui/toolkit/MComboBox.h"

#include <mutex>
#include <ostream>

namespace quorvik::test {
namespace {

using namespace mainwnd;
using Options = OptionsPage;


// What one control shows in words. (Fonts differ on purpose: the switch gives
// every text control the application font by name.)
struct ControlText {
    // The id is kept so that a control moved or added between two windows shows up in the
    // index-by-index comparisons, not only a changed text.
    int id = 0;
    std::string className;
    std::string title;
    std::string tooltip;
    std::vector<std::string> items;  // combo box entries, tab captions
    // Equality compares every field, and no font is recorded, so two snapshots differ only in id,
    // class or words.
    bool operator==(const ControlText&) const = default;
};

// Lets a failing EXPECT_EQ print the control as its class, id, quoted title and tooltip, then each
// item in brackets.
std::ostream& operator<<(std::ostream& out, const ControlText& c) {
    out << c.className << " " << c.id << " \"" << c.title << "\" tip \"" << c.tooltip << "\"";
    for (const std::string& item : c.items) out << " [" << item << "]";
    return out;
}

// Snapshots the controls in GetControls() order, and the tests compare snapshots by position, so
// two windows must build their controls in the same order. The title stays empty unless the
// control is an MControlFont. Items stay empty except for combo boxes (their entries) and tab
// controls (their captions).
std::vector<ControlText> controlTexts(DUI::MDialog& window) {
    std::vector<ControlText> texts;
    for (DUI::MControl* control : window.GetControls()) {
        ControlText text;
        text.id = control->GetId();
        text.className = control->GetClassName();
        text.tooltip = control->GetTooltip();
        if (auto* font = dynamic_cast<DUI::MControlFont*>(control)) {
            text.title = font->GetTitle();
        }
        if (auto* combo = dynamic_cast<DUI::MComboBox*>(control))
            for (int i = 0; i < combo->GetItemCount(); ++i) text.items.push_back(combo->GetItemText(i));
        if (auto* tabs = dynamic_cast<DUI::MTabCtrl*>(control))
            for (const auto& item : tabs->GetItems()) text.items.push_back(item.text);
        texts.push_back(std::move(text));
    }
    return texts;
}

// Adds two things to the wired-mouse fixture: a restart that rebuilds the window from what was
// stored, and a copy of the mouse's factory settings for the restore checks to compare against.
class OptionsFlowTest : public WiredMouseFixture {
protected:
    void openSettingsPage() {
        ASSERT_TRUE(user.click(*window, kSettingsButton));
        ASSERT_TRUE(shown(Options::kContainerId));
    }
    bool checked(int id) { return window->GetControlAs<DUI::MButton2>(id)->GetCheck() != 0; }
    // The order matters: the window is destroyed and released, and the store is closed, before
    // start(). The new window then reads its options from the stored settings, not from the
    // objects of the old one. The mice list, empty by default, goes to start() unchanged.
    void restart(const std::vector<VirtualMouseConfig>& mice = {}) {
        window->DestroyWindow();
        window.reset();
        SettingsStore::instance().close();
        start(mice);
        ASSERT_TRUE(waitForWorker());
    }
    // Starts with the wired mouse alone and opens it; its factory state is kept.
    void startWired() {
        // Copied from the first wired mouse's configuration, so later comparisons use its factory
        // state even after the mouse's memory has been changed.
        factory = wiredMice().front().factory;
        WiredMouseFixture::startWired();
    }
    // The mouse's memory moved away from its factory state, through the store.
    void changeTheMouse() {
        const int profile = window->currentProfile();
        // Two keys of the current profile are changed in the store. The full write then pushes
        // them to the mouse, and ASSERT_NE shows that the memory really left its factory state
        // before a restore is tested.
        ASSERT_TRUE(SettingsStore::instance().setConfigValue(profile, "dpi_group0_value", "2500"));
        ASSERT_TRUE(SettingsStore::instance().setConfigValue(profile, "sleep_light", "180"));
        window->enqueueTask(kTaskWriteAll);
        ASSERT_TRUE(waitForWorker());
        ASSERT_NE(mouse->settings(), factory);
        // Drops the write's commands, so the restore checks see only what the restore sends.
        takeCommands();
    }

    MouseSettings factory;
};

TEST_F(OptionsFlowTest, LanguageSwitchReTextsEveryControlAsAStartInThatLanguage) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    // The baseline from the default start: the final count requires more than 60 controls to
    // differ from it.
    const std::vector<ControlText> english = controlTexts(*window);
    openSettingsPage();

    // Picks the combo entry whose data is 2052. The language must change at once, without a
    // restart.
    ASSERT_TRUE(user.chooseData(*window, Options::kLanguageId, 2052));
    EXPECT_EQ(CurrentLanguageId(), 2052);
    const std::vector<ControlText> switched = controlTexts(*window);

    // The next start reads the language back and builds every page in it.
    window->DestroyWindow();
    window.reset();
    SettingsStore::instance().close();
    // Sets the language in memory back to 1033, so chooseStartupLanguage can return 2052 only by
    // reading it from the store.
    setCurrentLanguageId(1033);
    ASSERT_EQ(chooseStartupLanguage(), 2052);
    start();
    ASSERT_TRUE(waitForDiscovery());
    const std::vector<ControlText> fresh = controlTexts(*window);

    // The sizes are asserted first, so the loop below cannot index past the end of either
    // snapshot.
    ASSERT_EQ(switched.size(), fresh.size());
    ASSERT_EQ(english.size(), fresh.size());
    int changed = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(switched[i], fresh[i]) << "control " << i;
        // Each bool adds 0 or 1, which counts the controls whose title, tooltip or items differ
        // from the baseline.
        changed += english[i].title != fresh[i].title || english[i].tooltip != fresh[i].tooltip ||
                   english[i].items != fresh[i].items;
    }
    // Not a comparison of two English windows: the frame, every page and
    // the options page's own captions changed.
    EXPECT_GT(changed, 60);
    // Compares the caption both with the language table's entry and with its literal text, which
    // checks the lookup and the table's content together.
    EXPECT_EQ(title(Options::kAutostartId), LangString("LAN", 604));
    EXPECT_EQ(title(Options::kAutostartId), "开机自动启动");
    EXPECT_EQ(title(kSettingsReturn), "返回");
    EXPECT_EQ(tabs().GetItems()[2].text, LangString("LAN", 73));
}

TEST_F(OptionsFlowTest, ExitModeChosenOnThePageDecidesTheClose) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    openSettingsPage();

    // With exit-to-tray chosen, a close hides the window while the program and its worker keep
    // running.
    ASSERT_TRUE(user.click(*window, Options::kExitToTrayId));
    ASSERT_TRUE(user.click(*window, kCloseButton));
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_FALSE(window->exitRequested());
    EXPECT_TRUE(window->workerRunning());

    window->ShowWindow(DUI::SW_SHOWNORMAL);
    // The quit option is chosen on the window that was shown again, and it changes the result of
    // the same close button.
    ASSERT_TRUE(user.click(*window, Options::kExitQuitId));
    user.click(*window, kCloseButton);
    EXPECT_TRUE(window->exitRequested());
    EXPECT_FALSE(window->workerRunning());
}

TEST_F(OptionsFlowTest, LinksOpenTheAddressesOfTheConfiguration) {
    start({});
    ASSERT_TRUE(waitForWorker());
    openSettingsPage();
    for (int id : {Options::kWebsiteLinkId, Options::kFeedbackLinkId, Options::kHelpLinkId})
        ASSERT_TRUE(user.click(*window, id)) << id;
    // The list must match the order of the clicks, one address per link.
    EXPECT_EQ(backend.openedUrls(), (std::vector<std::string>{appConfig().websiteLink, appConfig().feedbackLink,
                                                              appConfig().helpLink}));
    EXPECT_EQ(appConfig().helpLink, "https://example.com/quorvik/faq");
}

TEST_F(OptionsFlowTest, OptionsSurviveARestart) {
    start({});
    ASSERT_TRUE(waitForWorker());
    openSettingsPage();
    ASSERT_TRUE(user.chooseData(*window, Options::kLanguageId, 2052));
    ASSERT_TRUE(user.click(*window, Options::kExitToTrayId));
    ASSERT_TRUE(user.click(*window, Options::kAutostartId));
    ASSERT_TRUE(user.click(*window, Options::kMinimizedId));

    // Same as in the language test: the in-memory language is reset, so the 2052 can only come
    // from the store.
    setCurrentLanguageId(1033);
    ASSERT_EQ(chooseStartupLanguage(), 2052);
    restart();
    EXPECT_EQ(window->GetControlAs<DUI::MComboBox>(Options::kLanguageId)->GetCurData(), 2052);
    EXPECT_TRUE(checked(Options::kExitToTrayId));
    EXPECT_FALSE(checked(Options::kExitQuitId));
    EXPECT_TRUE(checked(Options::kAutostartId));
    EXPECT_TRUE(checked(Options::kMinimizedId));

    // Autostart off, then the next start shows it off with the box cleared.
    ASSERT_TRUE(user.click(*window, kSettingsButton));
    ASSERT_TRUE(user.click(*window, Options::kAutostartId));
    restart();
    // The minimised box was checked before this restart. With autostart off it must come back both
    // cleared and disabled.
    EXPECT_FALSE(checked(Options::kAutostartId));
    EXPECT_FALSE(checked(Options::kMinimizedId));
    EXPECT_FALSE(window->GetControl(Options::kMinimizedId)->IsEnabled());
}

TEST_F(OptionsFlowTest, RestoreButtonsResetTheMouseAfterTheQuestion) {
    startWired();
    openSettingsPage();
    for (int id : {Options::kRestoreId, Options::kVersionRestoreId}) {
        // Tags every failure with the button's id, because the loop body runs once for each of the
        // two buttons.
        SCOPED_TRACE(id);
        changeTheMouse();
        const MouseSettings changed = mouse->settings();

        // Cancelled: nothing queued, nothing sent.
        backend.answerModal("MessageBox", 2);
        ASSERT_TRUE(user.click(*window, id));
        // Checked right after the click and before the worker is waited on, so a task that the
        // cancel had wrongly queued would still be there.
        EXPECT_TRUE(window->taskQueue().empty());
        ASSERT_TRUE(waitForWorker());
        EXPECT_TRUE(takeCommands().empty());
        EXPECT_EQ(mouse->settings(), changed);

        // Confirmed: the mouse's memory is its factory state again.
        backend.answerModal("MessageBox", 1);
        ASSERT_TRUE(user.click(*window, id));
        ASSERT_TRUE(waitForWorker());
        const std::vector<int> sent = takeCommands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), 0x0F);
        EXPECT_EQ(mouse->settings(), factory);
        // The page is refilled from the reset profile, whose factory description has four stages.
        EXPECT_EQ(window->performancePage().stageCount(), 4);
    }
}

TEST_F(OptionsFlowTest, RestoreWithoutAMouseOnlyShowsTheNotice) {
    start({});
    ASSERT_TRUE(waitForWorker());
    openSettingsPage();
    for (int id : {Options::kRestoreId, Options::kVersionRestoreId}) {
        // A confirming answer is ready, yet with no mouse neither button queues a task. The log
        // below shows one message box for each button.
        backend.answerModal("MessageBox", 1);
        ASSERT_TRUE(user.click(*window, id));
        EXPECT_TRUE(window->taskQueue().empty()) << id;
    }
    const auto log = backend.modalLog();
    ASSERT_EQ(log.size(), 2u);
    for (const auto& box : log) EXPECT_EQ(box.title, "MessageBox");
}

TEST_F(OptionsFlowTest, AutostartedProgramWithStartMinimisedStartsHidden) {
    start({});
    ASSERT_TRUE(waitForWorker());
    openSettingsPage();
    ASSERT_TRUE(user.click(*window, Options::kAutostartId));
    ASSERT_TRUE(user.click(*window, Options::kMinimizedId));
    ASSERT_TRUE(autostartEnabled());
    window->DestroyWindow();
    window.reset();
    SettingsStore::instance().close();

    // The entry's command line, through the whole start-up sequence.
    const std::string lockFolder = m_root + "/run/";
    ASSERT_TRUE(createFolderPath(lockFolder));
    // The command line an autostart launch gives: the program name and -autorun. runStartup is
    // given argc 2 to match.
    const char* argv[] = {"quorvik", "-autorun"};
    struct Case {
        const char* name;
        bool tray;
        bool visible;
        bool minimised;
    };
    // Whether a tray exists decides the outcome: hidden with no icon state when there is a tray,
    // visible but iconic when there is none.
    for (const Case& c : {Case{"with a tray: hidden in it", true, false, false},
                          Case{"without a tray: minimised", false, true, true}}) {
        SCOPED_TRACE(c.name);
        backend.setTrayAvailable(c.tray);
        bool ran = false;
        runStartup(
            2, argv,
            [&](const StartupOptions& options, SingleInstance&) {
                start({});
                // The checks run inside the modal answer, while ShowModal is showing the window.
                // exitProgram then ends the modal loop, so the teardown lines after ShowModal run.
                backend.answerModal(DUI::Manager::GetDeviceName(), [&](DUI::MWindow&) {
                    ran = true;
                    EXPECT_EQ(window->IsWindowVisible(), c.visible);
                    EXPECT_EQ(window->IsIconic(), c.minimised);
                    window->exitProgram();
                });
                // startShowCommand turns the startHidden option parsed from -autorun into the show
                // command that the cases check.
                window->ShowModal(DeviceMainDlg::startShowCommand(options.startHidden));
                window->DestroyWindow();
                window.reset();
                SettingsStore::instance().close();
            },
            lockFolder, [](int&, int&, int&) { return false; });
        // Proves that the modal answer fired, so the visibility checks inside it really ran.
        EXPECT_TRUE(ran);
    }
}

}  // namespace
}  // namespace quorvik::test
