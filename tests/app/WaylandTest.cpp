// The program on a Wayland desktop: under a headless Weston of its own, with
// no X display at all, it starts through Qt's wayland platform, shows its
// window over the simulated mice and ends with 0 when asked to exit. Skipped
// where Weston or Qt's wayland platform is not installed (scripts/setup
// installs both) and in the ThreadSanitizer build.
#include "ProcessHelpers.h"
#include "app/startup/SingleInstance.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#define QUORVIK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORVIK_THREAD_SANITIZER 1
#endif
#endif

namespace quorvik::test {
namespace {

constexpr const char* kWeston = "/usr/bin/weston";
constexpr const char* kQtWaylandPlugin = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so";
constexpr const char* kSocketName = "quorvik-wayland-test";

class WaylandTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef QUORVIK_THREAD_SANITIZER
        // The Wayland client library's locks are taken in code ThreadSanitizer
        // does not see (through libffi), so it reports the unlocks as errors
        // that are not ours. The normal and ASan builds run this test.
        GTEST_SKIP() << "not under ThreadSanitizer: the Wayland client library is not instrumented";
#endif
        if (::access(kWeston, X_OK) != 0 || ::access(kQtWaylandPlugin, R_OK) != 0)
            GTEST_SKIP() << "weston or qt6-wayland not installed";
        char pattern[] = "/tmp/quorvik-wayland-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_runtime = m_root + "/runtime";
        ASSERT_EQ(::mkdir(m_runtime.c_str(), 0700), 0);
        const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + m_runtime, "HOME=" + m_root,
                                              "PATH=/usr/bin:/bin"};
        m_weston = spawn({kWeston, "--backend=headless-backend.so", "--socket=" + std::string(kSocketName),
                          "--idle-time=0", "--no-config"},
                         &env, m_root + "/weston.log");
        ASSERT_GT(m_weston, 0);
        ASSERT_TRUE(waitForFile(m_runtime + "/" + kSocketName, 20000))
            << "weston did not start:\n" << readWholeFile(m_root + "/weston.log").value_or("");
    }
    void TearDown() override {
        for (pid_t pid : {m_program, m_weston}) {
            if (pid <= 0) continue;
            ::kill(pid, SIGTERM);
            if (waitForExit(pid, 5000) < 0) {
                ::kill(pid, SIGKILL);
                waitForExit(pid, 5000);
            }
        }
        if (!m_root.empty()) std::system(("rm -rf '" + m_root + "'").c_str());
    }

    std::string m_root;
    std::string m_runtime;
    pid_t m_weston = -1;
    pid_t m_program = -1;
};

TEST_F(WaylandTest, RunsNativelyOnAWaylandCompositorWithoutAnXServer) {
    // No DISPLAY: an X fallback would fail, so a running program runs on Wayland.
    std::vector<std::string> env = {
        "XDG_RUNTIME_DIR=" + m_runtime, "WAYLAND_DISPLAY=" + std::string(kSocketName),
        "QT_QPA_PLATFORM=wayland", "XDG_CONFIG_HOME=" + m_root + "/config",
        "XDG_DATA_HOME=" + m_root + "/data", "HOME=" + m_root, "PATH=/usr/bin:/bin"};
    addSanitizerOptions(env);
    m_program = spawn({QUORVIK_PROGRAM, "--simulate"}, &env, m_root + "/program.log");
    ASSERT_GT(m_program, 0);
    SingleInstance probe("Quorvik", m_runtime);
    ASSERT_TRUE(waitForFile(probe.socketPath(), 30000))
        << "the program never listened:\n" << readWholeFile(m_root + "/program.log").value_or("");
    EXPECT_TRUE(waitForFile(m_root + "/data/Quorvik Files/db/quorvik_m1_data1.db", 30000));
    EXPECT_EQ(waitForExit(m_program, 500), -1) << readWholeFile(m_root + "/program.log").value_or("");

    ASSERT_TRUE(retryFor(10000, [&] { return probe.sendRequest(InstanceRequest::Exit); }));
    EXPECT_EQ(waitForExit(m_program, 30000), 0) << readWholeFile(m_root + "/program.log").value_or("");
    m_program = -1;
    const std::string log = readWholeFile(m_root + "/program.log").value_or("");
    EXPECT_EQ(log.find("Could not"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to"), std::string::npos) << log;
}

}  // namespace
}  // namespace quorvik::test
