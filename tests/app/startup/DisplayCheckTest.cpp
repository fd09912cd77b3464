// The display check the program makes before Qt starts: which DISPLAY values
// name a local X socket, and the decision from the environment against real
// Unix sockets in a temporary folder (one with a server listening, one left
// behind by a server that is gone).
#include "app/startup/DisplayCheck.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace quorvik {
namespace {

// Each DISPLAY value is resolved against the folder "/x". A local value such as ":12.1" drops the
// screen number and gives "/x/X12". A value with a host other than "unix", even "localhost", gives
// an empty path. Anything that is not a host, a colon and a non-negative number gives nullopt.
TEST(DisplayCheck, X11SocketOfDisplayValues) {
    struct Case {
        const char* display = "";
        std::optional<std::string> socket;  // "" for a remote server, nullopt when unreadable
    };
    const Case cases[] = {
        {":0", "/x/X0"},        {":12.1", "/x/X12"},   {"unix:3", "/x/X3"}, {"otherhost:0", ""},
        {"localhost:10.0", ""}, {"", std::nullopt},    {"0", std::nullopt}, {":", std::nullopt},
        {":x", std::nullopt},   {":-1", std::nullopt},
    };
    // The value is printed in quotes so a failing row with an empty value can still be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(x11SocketPath(c.display, "/x"), c.socket) << '"' << c.display << '"';
}

// A relative WAYLAND_DISPLAY is joined to the runtime folder and an absolute one is used as is. A
// relative one with an empty runtime folder yields an empty path.
TEST(DisplayCheck, WaylandSocketOfDisplayValues) {
    EXPECT_EQ(waylandSocketPath("wayland-0", "/run/user/1000"), "/run/user/1000/wayland-0");
    EXPECT_EQ(waylandSocketPath("/elsewhere/socket", "/run/user/1000"), "/elsewhere/socket");
    EXPECT_EQ(waylandSocketPath("wayland-0", ""), "");
}

class DisplayCheckTest : public testing::Test {
protected:
    // mkdtemp fills in the X's of pattern in place, so the folder name is read back from pattern
    // only after the call has succeeded.
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-display-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // Two live listeners take the place of an X server on display 5 and a compositor named
        // wayland-1. Their descriptors stay open until TearDown so both keep accepting.
        m_xServer = listenOn(m_folder + "/X5");
        m_compositor = listenOn(m_folder + "/wayland-1");
        ASSERT_GE(m_xServer, 0);
        ASSERT_GE(m_compositor, 0);
        // A server that went away leaves its socket file behind.
        const int gone = listenOn(m_folder + "/X7");
        // Closing this listener leaves the X7 socket file in place with no one accepting.
        // checkDisplay must then report ":7" as Unreachable even though the file exists.
        ASSERT_GE(gone, 0);
        ::close(gone);
    }
    void TearDown() override {
        if (m_xServer >= 0) ::close(m_xServer);
        if (m_compositor >= 0) ::close(m_compositor);
        // Removing the whole folder also deletes the socket files, which closing the descriptors
        // does not do.
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

    // Returns a listening descriptor bound at path, or -1 when socket, bind or listen fails.
    // strncpy copies one byte less than sun_path holds, so the zeroed address keeps its
    // terminating null.
    static int listenOn(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return -1;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd, 4) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    std::string m_folder;
    int m_xServer = -1;
    int m_compositor = -1;
};

TEST_F(DisplayCheckTest, DecisionFromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        // For example, "@/wayland-1" becomes the test folder followed by "/wayland-1", and "@"
        // alone becomes the folder itself.
        Env env;  // "@" in a value stands for the test's folder
        DisplayCheck expected;
    };
    // The table fixes the order of the rules. A non-empty QT_QPA_PLATFORM wins over any display,
    // and empty values count as unset. One reachable socket of either kind is enough, as in the
    // last row, where a dead X display is outweighed by a listening compositor.
    const Case cases[] = {
        {"nothing set", {}, DisplayCheck::NotSet},
        {"empty values count as unset",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
         DisplayCheck::NotSet},
        {"platform chosen, no display", {{"QT_QPA_PLATFORM", "offscreen"}}, DisplayCheck::PlatformChosen},
        {"platform chosen beats a dead display",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":6"}},
         DisplayCheck::PlatformChosen},
        {"X server listening", {{"DISPLAY", ":5"}}, DisplayCheck::Reachable},
        {"X server listening, with screen", {{"DISPLAY", "unix:5.0"}}, DisplayCheck::Reachable},
        {"no X socket", {{"DISPLAY", ":6"}}, DisplayCheck::Unreachable},
        {"X socket left by a server that is gone", {{"DISPLAY", ":7"}}, DisplayCheck::Unreachable},
        {"unreadable DISPLAY", {{"DISPLAY", "nonsense"}}, DisplayCheck::Unreachable},
        {"remote X server is left to Qt", {{"DISPLAY", "otherhost:0"}}, DisplayCheck::Reachable},
        {"compositor listening",
         {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "@"}},
         DisplayCheck::Reachable},
        {"compositor by absolute path", {{"WAYLAND_DISPLAY", "@/wayland-1"}}, DisplayCheck::Reachable},
        {"no compositor socket",
         {{"WAYLAND_DISPLAY", "wayland-2"}, {"XDG_RUNTIME_DIR", "@"}},
         DisplayCheck::Unreachable},
        {"compositor without runtime folder", {{"WAYLAND_DISPLAY", "wayland-1"}}, DisplayCheck::Unreachable},
        {"dead X server, compositor listening",
         {{"DISPLAY", ":6"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "@"}},
         DisplayCheck::Reachable},
    };
    for (const Case& c : cases) {
        // The lookup answers only from the case's map, so the real environment of the test process
        // never reaches checkDisplay.
        const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            std::string value = it->second;
            if (!value.empty() && value.front() == '@') value = m_folder + value.substr(1);
            return value;
        };
        // m_folder is the folder X sockets are looked for in, which is why ":5" finds the X5
        // listener made in SetUp.
        EXPECT_EQ(checkDisplay(lookup, m_folder), c.expected) << c.what;
    }
}

// Only NotSet gets the fixed instruction text. Unreachable gets some single-line text starting
// with "quorvik: ", and the two accepted results get an empty string.
TEST(DisplayCheck, OnlyAMissingDisplayStopsTheProgram) {
    EXPECT_EQ(displayCheckMessage(DisplayCheck::NotSet),
              "quorvik: no display: set DISPLAY or WAYLAND_DISPLAY, or run with QT_QPA_PLATFORM=offscreen");
    const std::string unreachable = displayCheckMessage(DisplayCheck::Unreachable);
    EXPECT_EQ(unreachable.rfind("quorvik: ", 0), 0u) << unreachable;
    EXPECT_EQ(unreachable.find('\n'), std::string::npos);
    EXPECT_EQ(displayCheckMessage(DisplayCheck::Reachable), "");
    EXPECT_EQ(displayCheckMessage(DisplayCheck::PlatformChosen), "");
}

}  // namespace
}  // namespace quorvik
