// The program started as a process on a fresh settings file under a desktop
// locale comes up in that locale's language: it stores the language it chose
// as "LCID" before its window opens, and a locale whose language config.xml
// does not list gives English.
#include "ProcessHelpers.h"

#include "app/startup/SingleInstance.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quorvik::test {
namespace {

class LanguageStartTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-language-start-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_root + "'").c_str()); }

    std::string m_root;
};

// The "LCID" line of a settings file text; empty when there is none.
std::string storedLanguage(const std::string& settings) {
    for (std::size_t at = 0; at < settings.size();) {
        std::size_t end = settings.find('\n', at);
        if (end == std::string::npos) end = settings.size();
        const std::string line = settings.substr(at, end - at);
        if (line.rfind("LCID=", 0) == 0) return line.substr(5);
        at = end + 1;
    }
    return {};
}

TEST_F(LanguageStartTest, FirstStartTakesTheDesktopLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "1041"}, {"ko_KR.UTF-8", "1042"}, {"zh_TW.UTF-8", "1028"},
        {"uk_UA.UTF-8", "1058"}, {"zh_CN.UTF-8", "2052"}, {"de_DE.UTF-8", "1033"},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        // A fresh home for each start: no settings file yet.
        const std::string home = m_root + "/" + locale;
        ASSERT_TRUE(createFolderPath(home + "/runtime"));
        ::chmod((home + "/runtime").c_str(), 0700);
        std::vector<std::string> env = {"XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_DATA_HOME=" + home + "/data",
                                        "XDG_RUNTIME_DIR=" + home + "/runtime",
                                        "HOME=" + home,
                                        "PATH=/usr/bin:/bin",
                                        "QT_QPA_PLATFORM=offscreen",
                                        std::string("LANG=") + locale};
        addSanitizerOptions(env);
        const pid_t pid = spawn({QUORVIK_PROGRAM, "--simulate", "-hide"}, &env, home + "/log.txt");
        ASSERT_GT(pid, 0);
        SingleInstance probe("Quorvik", home + "/runtime");
        const bool listening = waitForFile(probe.socketPath(), 30000);
        EXPECT_TRUE(listening) << readWholeFile(home + "/log.txt").value_or("");
        // The choice is stored during start-up; give it the time a start takes.
        std::string stored;
        for (int tries = 0; tries < 3000 && stored.empty(); ++tries) {
            stored = storedLanguage(readWholeFile(home + "/config/Quorvik/settings.conf").value_or(""));
            if (stored.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(stored, expected);
        // The socket file may appear a moment before the program answers on it.
        const bool asked = listening && retryFor(10000, [&] { return probe.sendRequest(InstanceRequest::Exit); });
        EXPECT_TRUE(asked);
        if (!asked) ::kill(pid, SIGKILL);
        EXPECT_EQ(waitForExit(pid, 30000), asked ? 0 : 128 + SIGKILL) << readWholeFile(home + "/log.txt").value_or("");
    }
}

}  // namespace
}  // namespace quorvik::test
