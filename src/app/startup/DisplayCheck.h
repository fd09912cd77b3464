// Whether the program can reach a display before Qt tries: Qt's platform
// plugin aborts the whole process (with a core dump) when it cannot connect,
// so the program looks first and ends with one clear line instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvik {

enum class DisplayCheck {
    PlatformChosen,  // QT_QPA_PLATFORM names a platform: the user's choice, not checked
    Reachable,       // DISPLAY or WAYLAND_DISPLAY leads to a server that answers (or to a
                     // remote X server, which is not checked)
    NotSet,          // neither DISPLAY nor WAYLAND_DISPLAY is set
    Unreachable,     // set, but nothing answers there (or DISPLAY cannot be read)
};

// The value of an environment variable; nullopt when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The X server's local socket for a DISPLAY value (":0", ":1.0", "unix:2")
// inside `socketFolder`; "" for a remote display ("host:0"), nullopt when the
// value cannot be read.
std::optional<std::string> x11SocketPath(std::string_view display, const std::string& socketFolder);

// The compositor's socket for a WAYLAND_DISPLAY value: an absolute path as
// it is, else the name inside `runtimeFolder` ("" without one).
std::string waylandSocketPath(std::string_view display, const std::string& runtimeFolder);

// True when a server accepts a connection on the Unix socket at `path`;
// `abstractFirst` tries the abstract name "\0path" before the file (what
// X clients on Linux do).
bool unixSocketAnswers(const std::string& path, bool abstractFirst = false);

// Decides from the environment (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// XDG_RUNTIME_DIR) whether Qt will find a display. Empty values count as
// unset. X sockets are looked for in `x11SocketFolder`.
DisplayCheck checkDisplay(const EnvironmentLookup& environment,
                          const std::string& x11SocketFolder = "/tmp/.X11-unix");

// The line the program prints to stderr before ending when `check` leaves
// no display (without a newline); "" when the program can go on.
std::string displayCheckMessage(DisplayCheck check);

// The process environment as an EnvironmentLookup.
std::optional<std::string> processEnvironment(const char* name);

}  // namespace quorvik
