// The start-up sequence with a stand-in main window: what the first start
// prepares, and that a later launch only asks the running copy to show itself.
#include "config/AppFolders.h"
#include "config/LanguageTexts.h"
#include "app/startup/Startup.h"
#include "base/FileIo.h"
#include "ui/toolkit/Manager.h"
#include "ui/toolkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quorvik {
namespace {

// A program folder, config and data homes and a lock folder in a fresh
// temporary folder; the environment and toolkit state are put back after.
class StartupTest : public testing::Test {
protected:
    // The root keeps a trailing slash, since every path below is joined onto it.
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-startup-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = std::string(pattern) + "/";
        // Each variable's value, or nullopt when unset, is kept for TearDown. Config and data
        // homes then point into the root, and LC_ALL and LC_MESSAGES are cleared so that LANG
        // alone decides the language.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "LANG", "LC_ALL", "LC_MESSAGES"})
            m_savedEnv.emplace_back(
                name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
        ::setenv("XDG_CONFIG_HOME", (m_root + "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "data").c_str(), 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "zh_CN.UTF-8", 1);
        // runStartup changes the device name and the current language for the whole process, so
        // both are saved for TearDown.
        m_savedName = DUI::Manager::GetDeviceName();
        m_savedLanguage = CurrentLanguageId();
        ASSERT_TRUE(createFolderPath(m_root + "program"));
        ASSERT_TRUE(createFolderPath(lockFolder()));
        // config.xml is then read from m_root + "program/", where writeConfig puts it.
        setProgramFolderOverride(m_root + "program/");
    }

    // Undoes SetUp: the override, the environment, the device name and language, then the files.
    void TearDown() override {
        setProgramFolderOverride("");
        for (const auto& [name, value] : m_savedEnv)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        DUI::Manager::SetDeviceName(m_savedName);
        setCurrentLanguageId(m_savedLanguage);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    // The caption becomes the device name that names the lock file and the data and config
    // folders. It is pasted into the XML as is, so callers pass plain words. 1033 is the default
    // and 2052 the other listed language.
    void writeConfig(const std::string& caption) {
        ASSERT_TRUE(writeFileAtomically(m_root + "program/config.xml",
                                        "<?xml version=\"1.0\"?><config><language.info default_lan=\"1033\">"
                                        "<lan value=\"1033\"/><lan value=\"2052\"/></language.info>"
                                        "<software caption=\"" +
                                            caption + "\" version=\"1.0\"/></config>"));
    }

    // Passed as the last argument of runStartup, so the claim's files go here.
    std::string lockFolder() const { return m_root + "run/"; }

    // Built for each test before any runStartup, so the DPI decision reads the screen set on it.
    DUI::HeadlessBackend backend;
    std::string m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnv;
    std::string m_savedName;
    int m_savedLanguage = 1033;
};

TEST_F(StartupTest, FirstStartPreparesEverythingBeforeTheMainWindow) {
    writeConfig("StartTest");
    backend.setScreen({0, 0, 1366, 768}, 96);
    const char* argv[] = {"quorvik", "-autorun", "-hide"};
    int runs = 0;
    // The callback runs in place of the main window, with the options runStartup worked out and
    // the instance it has claimed.
    const int result = runStartup(
        3, argv,
        [&](const StartupOptions& options, SingleInstance& instance) {
            ++runs;
            EXPECT_TRUE(options.startHidden);
            // 1366 x 768 at 96 DPI is aware by the table in the DPI rule test.
            EXPECT_TRUE(options.dpiAware);
            EXPECT_EQ(instance.lockPath(), lockFolder() + "StartTest.lock")
                << "named by config.xml's device name";
            // While the callback runs, the start-up still holds the claim, so a fresh instance
            // with the same name and folder sees AnotherRunning.
            EXPECT_EQ(SingleInstance("StartTest", lockFolder()).claim(),
                      SingleInstance::Claim::AnotherRunning);
            // LANG set in SetUp is expected to resolve to 2052, which config.xml lists, over the
            // default 1033.
            EXPECT_EQ(CurrentLanguageId(), 2052) << "the desktop's language, listed in config.xml";
            EXPECT_TRUE(folderExists(m_root + "data/StartTest Files/db"));
            const std::optional<std::string> settings =
                readWholeFile(m_root + "config/StartTest/settings.conf");
            ASSERT_TRUE(settings.has_value());
            // The chosen language is already in settings.conf before the window starts.
            EXPECT_NE(settings->find("LCID=2052"), std::string::npos) << *settings;
        },
        lockFolder());
    // The first start returns 1 here, while a launch that hands over to a running copy returns 0.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(runs, 1);
    // The claim ends with the start-up.
    EXPECT_EQ(SingleInstance("StartTest", lockFolder()).claim(), SingleInstance::Claim::Only);
}

TEST_F(StartupTest, AutostartedProgramStartsHiddenOnlyWhenAskedTo) {
    writeConfig("AutoTest");
    struct Case {
        const char* name;
        const char* settings;  // nullptr: no settings file yet
        std::vector<const char*> argv;
        bool hidden;
    };
    const Case cases[] = {
        {"autostarted, start minimised on", "LCID=1033\nautorun_minimize=1\n", {"quorvik", "-autorun"}, true},
        {"autostarted, start minimised off", "LCID=1033\nautorun_minimize=0\n", {"quorvik", "-autorun"}, false},
        {"autostarted, never set", nullptr, {"quorvik", "-autorun"}, false},
        {"started by hand, option on", "LCID=1033\nautorun_minimize=1\n", {"quorvik"}, false},
    };
    for (const Case& c : cases) {
        // The config folder is cleared every round so one case's settings never carry into the
        // next; the case with no settings file depends on this.
        std::system(("rm -rf '" + m_root + "config'").c_str());
        if (c.settings != nullptr) {
            ASSERT_TRUE(createFolderPath(m_root + "config/AutoTest"));
            ASSERT_TRUE(writeFileAtomically(m_root + "config/AutoTest/settings.conf", c.settings));
        }
        std::optional<bool> hidden;
        // The return value is not checked; only the options the callback receives matter here.
        runStartup(
            static_cast<int>(c.argv.size()), c.argv.data(),
            [&](const StartupOptions& options, SingleInstance&) { hidden = options.startHidden; }, lockFolder());
        // Fails the case if the callback never ran.
        ASSERT_TRUE(hidden.has_value()) << c.name;
        EXPECT_EQ(*hidden, c.hidden) << c.name;
    }
}

TEST_F(StartupTest, LaterLaunchOnlyAsksTheRunningCopyToShowItself) {
    writeConfig("StartTest");
    const char* argv[] = {"quorvik"};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<InstanceRequest> received;
    int laterResult = -1;
    bool laterRanWindow = false;
    const int result = runStartup(
        1, argv,
        [&](const StartupOptions& options, SingleInstance& instance) {
            EXPECT_FALSE(options.startHidden);
            // A fatal assertion here returns from the callback only, so a failed listen ends this
            // window run early.
            ASSERT_TRUE(instance.listen([&](InstanceRequest request) {
                std::lock_guard lock(mutex);
                received.push_back(request);
                changed.notify_all();
            }));
            // A second launch while this one runs, with a language of its own.
            ::setenv("LANG", "ja_JP.UTF-8", 1);
            const char* laterArgv[] = {"quorvik", "-hide"};
            // Nested inside the running callback, so the first start's claim is held and listening
            // when this launch begins.
            laterResult = runStartup(
                2, laterArgv, [&](const StartupOptions&, SingleInstance&) { laterRanWindow = true; },
                lockFolder());
            std::unique_lock lock(mutex);
            // The Show arrives on the listening thread, so the callback waits up to 5 s for it
            // before returning and ending the claim.
            changed.wait_for(lock, std::chrono::seconds(5), [&] { return !received.empty(); });
        },
        lockFolder());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(laterResult, 0);
    EXPECT_FALSE(laterRanWindow);
    // Exactly one Show arrives, even though the later launch had "-hide".
    EXPECT_EQ(received, std::vector<InstanceRequest>{InstanceRequest::Show});
    const std::optional<std::string> settings = readWholeFile(m_root + "config/StartTest/settings.conf");
    ASSERT_TRUE(settings.has_value());
    EXPECT_NE(settings->find("LCID=2052"), std::string::npos) << "the later launch wrote nothing";
}

TEST_F(StartupTest, MissingConfigurationStillStarts) {
    // With no config.xml, the device name already set on the manager names the lock file.
    DUI::Manager::SetDeviceName("Fallback");
    const char* argv[] = {"quorvik"};
    int runs = 0;
    const int result = runStartup(
        1, argv,
        [&](const StartupOptions&, SingleInstance& instance) {
            ++runs;
            EXPECT_EQ(instance.lockPath(), lockFolder() + "Fallback.lock");
            EXPECT_EQ(CurrentLanguageId(), 1033) << "no languages listed: English";
        },
        lockFolder());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(runs, 1);
}

// The lock folder's parents do not exist, yet the window still runs once and the result is 1, as
// in a normal first start.
TEST_F(StartupTest, NoUsableLockFolderRunsAsTheOnlyCopy) {
    writeConfig("StartTest");
    const char* argv[] = {"quorvik"};
    int runs = 0;
    EXPECT_EQ(
        runStartup(
            1, argv, [&](const StartupOptions&, SingleInstance&) { ++runs; }, m_root + "missing/parent/run/"),
        1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quorvik
