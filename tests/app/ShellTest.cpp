// The main window as a user meets it around the pages: ending the program
// with a dialog open or a mouse that never answers, the language switch
// reaching every control, the version label, the settings page over a tab,
// the lighting reset's reports, and which thread touches the store and the
// HID devices when models are switched and devices arrive.
#include "MainWindowFixture.h"

#include "config/AppFolders.h"
#include "device/DeviceTask.h"
#include "protocol/CommandPacket.h"
#include "sim/SimFault.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/PerformancePage.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MComboBox.h"

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace quorvik::test {
namespace {

using namespace mainwnd;

constexpr int kModelM1 = 1;  // through its receiver, with lighting
constexpr int kModelM2 = 2;  // wired

class ShellTest : public MainWindowFixture {};

// --- Ending ------------------------------------------------------------------------------

TEST_F(ShellTest, ExitRequestWhileAMessageBoxIsOpenEndsTheBoxAndTheWindowsRun) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    recordCommands(0);

    // The restore-defaults question is open when the exit request arrives
    // (as the single-instance socket's "exit" line delivers it). Nothing
    // answers the box; only the exit may end it.
    backend.setModalWaitTimeout(std::chrono::milliseconds(20000));
    backend.answerModal("MessageBox", [this](DUI::MWindow&) {
        window->PostMessage(kExitRequest, 0, kExitRequestParam);
    });
    DUI::Dispatcher::Post(window->GetSafeHwnd(), [this] { user.click(*window, kRestoreDefaults); });

    const auto started = std::chrono::steady_clock::now();
    window->ShowModal(DUI::SW_SHOWNORMAL);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the box stayed open";

    EXPECT_TRUE(window->exitRequested());
    EXPECT_FALSE(window->workerRunning());
    const auto log = backend.modalLog();
    ASSERT_GE(log.size(), 2u);
    const auto box = std::find_if(log.begin(), log.end(), [](const auto& r) { return r.title == "MessageBox"; });
    ASSERT_NE(box, log.end());
    EXPECT_TRUE(box->answered);
    EXPECT_EQ(box->result, DUI::IDCANCEL);  // ended as cancelled: no factory reset
    EXPECT_TRUE(commands().empty());
}

// A write to a mouse that never answers outlasts the worker's stop wait: the
// routine still runs on the window when the exit goes on, so the process
// must end there and then, with status 0, before anything is destroyed.
// Without that, AddressSanitizer sees the routine use the freed window.
TEST_F(ShellTest, ExitWhileTheWorkerWritesToAMouseThatNeverAnswersEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<VirtualMouseConfig> mice = simulatedMice();
            mice.erase(mice.begin());  // the wired mouse alone
            start(mice);
            if (!waitForDiscovery() || !list().userOpen(rowOf(kModelM2)) || !waitForWorker()) std::_Exit(3);
            std::atomic<bool> writing{false};
            sim->device(0)->setCommandListener([&](std::uint8_t) { writing = true; });
            sim->device(0)->injectFault({.kind = FaultKind::NoReply, .commands = -1});
            window->enqueueTask(kTaskWriteAll);
            if (!waitFor([&] { return writing.load(); })) std::_Exit(4);
            window->exitProgram();
            // Reached only when the exit came back with the routine running.
            window->DestroyWindow();
            window.reset();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            std::_Exit(5);
        },
        testing::ExitedWithCode(0), "");
}

// --- Texts ---------------------------------------------------------------------------------

TEST_F(ShellTest, LanguageSwitchReachesEveryPerformancePageControl) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    ASSERT_TRUE(waitForWorker());
    // A text control whose font was changed is given the application font back.
    auto* applyButton = window->GetControlAs<DUI::MControlFont>(PerformancePage::kApplyId);
    ASSERT_NE(applyButton, nullptr);
    applyButton->SetFontName("Some Other Font");

    setCurrentLanguageId(2052);
    window->PostMessage(kReapplyLanguage, 0, 0);
    backend.processEvents();

    struct Caption {
        int controlId;
        int textId;
    };
    const Caption captions[] = {
        {PerformancePage::kDpiTitleId, 254},     {PerformancePage::kStageCountLabelId, 255},
        {PerformancePage::kSliderLabelId, 256},  {PerformancePage::kApplyId, 38},
        {PerformancePage::kDpiResetId, 253},     {PerformancePage::kRateTitleId, 257},
        {PerformancePage::kRateResetId, 259},    {PerformancePage::kLiftOffTitleId, 260},
        {PerformancePage::kSensorTitleId, 261},  {PerformancePage::kSensor1Id, 262},
        {PerformancePage::kSensor2Id, 263},      {PerformancePage::kSensor3Id, 264},
        {PerformancePage::kPowerTitleId, 265},   {PerformancePage::kSleepLabelId, 266},
        {PerformancePage::kWakeUpId, 267},       {PerformancePage::kLightOffId, 268},
        {PerformancePage::kResponseLabelId, 269}, {PerformancePage::kResponseUnitId, 187},
    };
    for (const Caption& c : captions) {
        const std::string chinese = LangString("LAN", c.textId);
        ASSERT_FALSE(chinese.empty()) << c.textId;
        EXPECT_EQ(title(c.controlId), chinese) << "control " << c.controlId;
    }
    auto* sleep = window->GetControlAs<DUI::MComboBox>(PerformancePage::kSleepId);
    ASSERT_NE(sleep, nullptr);
    const std::string seconds = LangString("LAN", 538), minutes = LangString("LAN", 537);
    EXPECT_EQ(sleep->GetItemText(0), "10 " + seconds);
    EXPECT_EQ(sleep->GetItemText(2), "1 " + minutes);
    EXPECT_EQ(sleep->GetItemText(7), "30 " + minutes);

    for (DUI::MControl* control : window->GetControls()) {
        if (auto* text = dynamic_cast<DUI::MControlFont*>(control)) {
            EXPECT_EQ(text->GetFontName(), window->GetFontName()) << "control " << control->GetId();
        }
    }

    // And back: the English texts return.
    setCurrentLanguageId(1033);
    window->PostMessage(kReapplyLanguage, 0, 0);
    backend.processEvents();
    EXPECT_EQ(title(PerformancePage::kDpiTitleId), LangString("LAN", 254));
    EXPECT_EQ(sleep->GetItemText(0), "10 " + LangString("LAN", 538));
}

// config.xml read forward only: a software element before the device element
// is not found by the late pass, so no version is known and none is shown.
TEST_F(ShellTest, VersionLabelStaysEmptyWhenSoftwareComesBeforeTheDevices) {
    const std::string data = std::string(QUORVIK_SOURCE_DIR) + "/data";
    const std::string folder = m_root + "/program/";
    ASSERT_TRUE(createFolderPath(folder));
    for (const char* sub : {"language", "device", "skins"})
        ASSERT_EQ(::symlink((data + "/" + sub).c_str(), (folder + sub).c_str()), 0) << sub;
    std::ifstream in(data + "/config.xml", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string config = buffer.str();
    const std::size_t device = config.find("<device");
    const std::size_t software = config.find("<software");
    const std::size_t softwareEnd = config.find("</software>");
    ASSERT_TRUE(device != std::string::npos && software != std::string::npos && softwareEnd != std::string::npos);
    ASSERT_LT(device, software);
    const std::string softwareBlock = config.substr(software, softwareEnd + 11 - software);
    config.erase(software, softwareBlock.size());
    config.insert(device, softwareBlock + "\r\n");
    {
        std::ofstream out(folder + "config.xml", std::ios::binary);
        out << config;
    }
    setProgramFolderOverride(folder);

    start();
    ASSERT_TRUE(waitForDiscovery());  // the devices are still read
    EXPECT_EQ(title(kVersionLabel), "");
    window->PostMessage(kReapplyLanguage, 0, 0);
    backend.processEvents();
    EXPECT_EQ(title(kVersionLabel), "");
}

TEST_F(ShellTest, VersionLabelFollowsTheLanguage) {
    start();
    const std::string english = title(kVersionLabel);
    EXPECT_EQ(english, LangString("LAN", 17) + ": v" + appConfig().softwareVersion);
    setCurrentLanguageId(2052);
    window->PostMessage(kReapplyLanguage, 0, 0);
    backend.processEvents();
    EXPECT_EQ(title(kVersionLabel), LangString("LAN", 17) + ": v" + appConfig().softwareVersion);
    EXPECT_NE(title(kVersionLabel), english);
}

// --- The settings page ------------------------------------------------------------------------

TEST_F(ShellTest, SettingsPageHidesTheTabPageBehindItAndReturnsToIt) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(user.choose(*window, kTabs, 2));
    ASSERT_TRUE(shown(kPerformancePage));

    ASSERT_TRUE(user.click(*window, kSettingsButton));
    EXPECT_TRUE(shown(kSettingsPage));
    EXPECT_TRUE(shown(kSettingsReturn));
    for (int page : {kHomePage, kKeyPage, kPerformancePage, kMacroPage, kLightingPage, kGuidePage})
        EXPECT_FALSE(shown(page)) << page;

    ASSERT_TRUE(user.click(*window, kSettingsReturn));
    EXPECT_FALSE(shown(kSettingsPage));
    EXPECT_TRUE(shown(kPerformancePage));
    EXPECT_EQ(window->currentPageId(), kTabPerformance);

    // From the home page too: the device list does not stay over it.
    ASSERT_TRUE(user.choose(*window, kTabs, 0));
    ASSERT_TRUE(shown(kHomePage));
    ASSERT_TRUE(user.click(*window, kSettingsButton));
    EXPECT_FALSE(shown(kHomePage));
    ASSERT_TRUE(user.click(*window, kSettingsReturn));
    EXPECT_TRUE(shown(kHomePage));
}

// --- Device work -------------------------------------------------------------------------------

TEST_F(ShellTest, LightingResetReadsTheLightingBackOnce) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    recordCommands(0);
    window->enqueueTask(kTaskResetLighting);
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(commands(), (std::vector<int>{static_cast<int>(Command::LightingReset),
                                            static_cast<int>(Command::ReadLighting)}));
}

// While the worker writes one model's settings, the user opens the other
// model: the database is switched by the worker after the write, never on
// the window thread in the middle of it.
TEST_F(ShellTest, OpeningAnotherModelWhileTheWorkerWritesSwitchesTheDatabaseAfterTheWrite) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    SettingsStore& store = SettingsStore::instance();
    const std::string firstFile = store.databasePath();
    ASSERT_NE(firstFile.find("_data1.db"), std::string::npos);

    // Every command of the first mouse takes a while to answer.
    std::atomic<bool> writing{false};
    sim->device(0)->injectFault({.kind = FaultKind::DelayedReply, .commands = -1, .delayMs = 40});
    recordCommands(0);
    sim->device(0)->setCommandListener([&](std::uint8_t command) {
        writing = true;
        std::lock_guard lock(m_commandsMutex);
        m_commands.push_back(command);
    });
    window->enqueueTask(kTaskWriteAll);
    ASSERT_TRUE(waitFor([&] { return writing.load(); }));

    ASSERT_TRUE(user.choose(*window, kTabs, 0));  // back to the device list
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    EXPECT_EQ(store.databasePath(), firstFile) << "switched under the worker's write";
    EXPECT_EQ(window->selectedDeviceType(), kModelM2);

    ASSERT_TRUE(waitForWorker(15000));
    EXPECT_NE(store.databasePath(), firstFile);
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(window->performancePage().sensorId(), 53);
    // The whole write reached the first mouse: it ended with the power options.
    const std::vector<int> sent = commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), static_cast<int>(Command::PowerOptions));
}

// Another program holds the model's settings file when the user opens the
// model: the user is told, once.
TEST_F(ShellTest, ModelWhoseSettingsFileIsHeldElsewhereIsReportedOnce) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    SettingsStore& store = SettingsStore::instance();
    const std::string firstFile = store.databasePath();
    ASSERT_TRUE(user.choose(*window, kTabs, 0));
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    ASSERT_TRUE(waitForWorker());
    ASSERT_NE(store.databasePath(), firstFile);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(firstFile.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::vector<std::string> notices;
    answerNoticeOk(notices);
    ASSERT_TRUE(user.choose(*window, kTabs, 0));
    ASSERT_TRUE(list().userOpen(rowOf(kModelM1)));
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(waitFor([&] { return !notices.empty(); }, 3000));
    EXPECT_EQ(notices, std::vector<std::string>{LangString("LAN", kStoreUnavailableText)});
    EXPECT_FALSE(store.isOpen());

    // Released, then opened again: the store works and no second notice comes.
    ASSERT_EQ(sqlite3_exec(other, "END", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    window->enqueueTask(kTaskReloadPages);
    ASSERT_TRUE(user.choose(*window, kTabs, 0));
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    ASSERT_TRUE(waitForWorker());
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(notices.size(), 1u);
}

// Every call into the HID backend (enumeration, opening, the check of an
// arriving collection) is made by one thread, the worker's.
TEST_F(ShellTest, HidCallsOfDiscoveryAndArrivalsComeFromTheWorkerAlone) {
    start();
    ASSERT_TRUE(waitForDiscovery());
    sim->forgetCallerThreads();

    // The wired mouse leaves and comes back: its arrival is checked.
    sim->device(1)->unplug();
    ASSERT_TRUE(waitFor([&] { return list().GetRows()[static_cast<std::size_t>(rowOf(kModelM2))].state == 0; }));
    ASSERT_TRUE(waitForWorker());
    sim->device(1)->plug();
    ASSERT_TRUE(waitFor([&] { return list().GetRows()[static_cast<std::size_t>(rowOf(kModelM2))].state != 0; }));
    ASSERT_TRUE(waitForWorker());
    ASSERT_TRUE(list().userOpen(rowOf(kModelM2)));
    ASSERT_TRUE(waitForWorker());

    const std::set<std::thread::id> threads = sim->callerThreads();
    ASSERT_FALSE(threads.empty());
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "the window thread called the HID backend";
}

}  // namespace
}  // namespace quorvik::test
