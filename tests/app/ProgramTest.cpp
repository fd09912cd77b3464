// The quorvik program itself, as separate processes off-screen over the
// simulated mice: a second launch hands over to the first and ends with 0,
// and the first ends with 0 when asked to exit from outside. Without a
// display, and for --help and --version, it ends at once and touches nothing.
#include "ProcessHelpers.h"
#include "app/startup/SingleInstance.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvik::test {
namespace {

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-program-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ASSERT_TRUE(createFolderPath(m_root + "/runtime"));
        ::chmod((m_root + "/runtime").c_str(), 0700);
    }
    void TearDown() override {
        for (pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    enum class Screen { Offscreen, None };

    // Starts the program with its own home, off-screen or with no display at
    // all (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM); its standard
    // output and error go to files under the test's folder.
    pid_t launch(const std::vector<std::string>& arguments, Screen screen = Screen::Offscreen) {
        std::vector<std::string> env = {
            "XDG_CONFIG_HOME=" + m_root + "/config", "XDG_DATA_HOME=" + m_root + "/data",
            "XDG_RUNTIME_DIR=" + m_root + "/runtime", "HOME=" + m_root, "PATH=/usr/bin:/bin"};
        if (screen == Screen::Offscreen) env.push_back("QT_QPA_PLATFORM=offscreen");
        addSanitizerOptions(env);
        std::vector<std::string> args = {QUORVIK_PROGRAM};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        ::posix_spawn_file_actions_init(&files);
        ::posix_spawn_file_actions_addopen(&files, 1, outputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
        ::posix_spawn_file_actions_addopen(&files, 2, errorPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                           0600);
        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, QUORVIK_PROGRAM, &files, nullptr, argv.data(), envp.data());
        ::posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) return -1;
        m_started.push_back(pid);
        return pid;
    }
    std::string outputPath() const { return m_root + "/stdout.txt"; }
    std::string errorPath() const { return m_root + "/stderr.txt"; }

    // How a program that ends by itself ended.
    struct Ending {
        bool exited = false;  // false: killed by a signal, or still running after 30 s
        int status = -1;
        bool coreDumped = false;
        std::string out;
        std::string err;
    };
    Ending runToEnd(const std::vector<std::string>& arguments, Screen screen) {
        Ending ending;
        const pid_t pid = launch(arguments, screen);
        if (pid <= 0) return ending;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > until) return ending;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::erase(m_started, pid);
        ending.exited = WIFEXITED(status);
        ending.status = ending.exited ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ending.coreDumped = WIFSIGNALED(status) && WCOREDUMP(status);
        ending.out = readWholeFile(outputPath()).value_or("");
        ending.err = readWholeFile(errorPath()).value_or("");
        return ending;
    }

    // Every file and folder the program made in its homes.
    std::vector<std::string> madeByTheProgram() const {
        std::vector<std::string> made;
        for (const char* home : {"/config", "/data", "/runtime"}) {
            std::error_code error;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root + home, error))
                made.push_back(entry.path().string());
            if (error && error != std::errc::no_such_file_or_directory)
                made.push_back(m_root + home + " unreadable");
        }
        return made;
    }

    // The exit status of `pid`, or -1 when it has not ended within `ms`.
    int waitForExit(pid_t pid, int ms) {
        const int status = test::waitForExit(pid, ms);
        if (status != -1) std::erase(m_started, pid);
        return status;
    }

    std::string m_root;
    std::vector<pid_t> m_started;
};

TEST_F(ProgramTest, SecondLaunchHandsOverAndTheFirstEndsOnRequest) {
    const pid_t first = launch({"--simulate", "-hide"});
    ASSERT_GT(first, 0);
    SingleInstance probe("Quorvik", m_root + "/runtime");
    ASSERT_TRUE(waitForFile(probe.socketPath(), 30000)) << "the first copy never listened";

    // Any command line: the later launch asks the first to show itself and ends with 0.
    const pid_t second = launch({"--simulate", "some", "words"});
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitForExit(second, 30000), 0);
    EXPECT_EQ(waitForExit(first, 200), -1) << "the first copy must keep running";

    // The settings file and the model's database exist by now.
    EXPECT_TRUE(fileExists(m_root + "/config/Quorvik/settings.conf"));

    ASSERT_TRUE(retryFor(10000, [&] { return probe.sendRequest(InstanceRequest::Exit); }));
    EXPECT_EQ(waitForExit(first, 30000), 0) << readWholeFile(errorPath()).value_or("");
    EXPECT_NE(::access(probe.socketPath().c_str(), F_OK), 0) << "the socket is removed on the way out";
}

TEST_F(ProgramTest, WithoutDisplayEndsWithOneLineAndTouchesNothing) {
    const Ending ending = runToEnd({"--simulate"}, Screen::None);
    ASSERT_TRUE(ending.exited) << "ended by signal " << ending.status - 128
                               << (ending.coreDumped ? " with a core dump" : "");
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.err,
              "quorvik: no display: set DISPLAY or WAYLAND_DISPLAY, or run with QT_QPA_PLATFORM=offscreen\n");
    EXPECT_EQ(ending.out, "");
    EXPECT_EQ(madeByTheProgram(), std::vector<std::string>{}) << "no settings, data folder or lock";
}

TEST_F(ProgramTest, HelpAndVersionPrintWithoutStartingAnything) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> printed;  // each on a line of standard output
    };
    const Case cases[] = {
        {"help", {"--help"}, {"--simulate", "-hide", "--help", "--version"}},
        {"version", {"--version"}, {"quorvik 1.0.0"}},
        {"help among other switches", {"--simulate", "-hide", "--help"}, {"--simulate", "-hide"}},
    };
    // Neither needs a display, and neither hands over to a running copy: both
    // act before the single-instance lock, so no lock file appears.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ending ending = runToEnd(c.arguments, Screen::None);
        ASSERT_TRUE(ending.exited);
        EXPECT_EQ(ending.status, 0);
        EXPECT_EQ(ending.err, "");
        for (const std::string& text : c.printed) {
            const std::size_t at = ending.out.find(text);
            const bool onItsLine = at != std::string::npos &&
                                   (at == 0 || ending.out[at - 1] == ' ' || ending.out[at - 1] == '\n');
            EXPECT_TRUE(onItsLine) << "\"" << text << "\" missing from:\n" << ending.out;
        }
        EXPECT_EQ(madeByTheProgram(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace quorvik::test
