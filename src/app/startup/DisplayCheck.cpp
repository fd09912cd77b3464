// Display check before Qt starts (see DisplayCheck.h).
#include "app/startup/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace quorvik {
namespace {

std::optional<std::string> setValue(const EnvironmentLookup& environment, const char* name) {
    std::optional<std::string> value = environment(name);
    // An empty value is treated like a missing one, so DISPLAY="" counts as unset.
    if (value && value->empty()) return std::nullopt;
    return value;
}

bool connectTo(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // abstract names start with a zero byte
    // With a sun_path of N bytes, a file path may hold at most N-1 bytes, leaving room for its
    // terminating zero; an abstract name may hold at most N-2, because its leading zero byte takes
    // one more.
    if (path.empty() || path.size() + offset >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // Abstract names are counted by length with no terminating zero; file paths include the zero
    // left by the zeroed address.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The socket is closed right after connect: only whether a server accepts is tested, and
    // nothing is sent.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

std::optional<std::string> x11SocketPath(std::string_view display, const std::string& socketFolder) {
    // The last colon splits host from number: ":1.0" gives host "" and number "1" (the screen part
    // is dropped), hence socketFolder + "/X1"; "unix:2" gives "/X2"; ":abc" gives nullopt;
    // "localhost:0" gives "".
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string_view::npos)
        number = number.substr(0, dot);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // "host::0" is DECnet and anything else before the colon a remote server.
    if (!host.empty() && host != "unix") return std::string();
    return socketFolder + "/X" + std::string(number);
}

std::string waylandSocketPath(std::string_view display, const std::string& runtimeFolder) {
    if (!display.empty() && display.front() == '/') return std::string(display);
    // A relative name with no runtime folder yields "", which connectTo rejects, so the Wayland
    // display then counts as unreachable.
    if (runtimeFolder.empty()) return {};
    return runtimeFolder + "/" + std::string(display);
}

bool unixSocketAnswers(const std::string& path, bool abstractFirst) {
    if (abstractFirst && connectTo(path, true)) return true;
    return connectTo(path, false);
}

DisplayCheck checkDisplay(const EnvironmentLookup& environment, const std::string& x11SocketFolder) {
    // A chosen platform ends the check before DISPLAY or WAYLAND_DISPLAY are read, even when both
    // are unset.
    if (setValue(environment, "QT_QPA_PLATFORM")) return DisplayCheck::PlatformChosen;
    const std::optional<std::string> x11 = setValue(environment, "DISPLAY");
    const std::optional<std::string> wayland = setValue(environment, "WAYLAND_DISPLAY");
    if (!x11 && !wayland) return DisplayCheck::NotSet;
    // X is tried first; an unreadable DISPLAY or a local socket that does not answer falls through
    // to the Wayland check.
    if (x11) {
        const std::optional<std::string> socket = x11SocketPath(*x11, x11SocketFolder);
        // A remote server is left to Qt: checking it would mean a network connection.
        if (socket && (socket->empty() || unixSocketAnswers(*socket, true))) return DisplayCheck::Reachable;
    }
    if (wayland) {
        const std::string socket =
            waylandSocketPath(*wayland, setValue(environment, "XDG_RUNTIME_DIR").value_or(std::string()));
        // The compositor socket is tried only as a file, not as an abstract name.
        if (unixSocketAnswers(socket)) return DisplayCheck::Reachable;
    }
    return DisplayCheck::Unreachable;
}

std::string displayCheckMessage(DisplayCheck check) {
    // Only NotSet and Unreachable give a message; main treats the empty result as leave to go on.
    switch (check) {
        case DisplayCheck::NotSet:
            return "quorvik: no display: set DISPLAY or WAYLAND_DISPLAY, or run with "
                   "QT_QPA_PLATFORM=offscreen";
        case DisplayCheck::Unreachable:
            return "quorvik: cannot connect to the display in DISPLAY or WAYLAND_DISPLAY: set one that is "
                   "running, or run with QT_QPA_PLATFORM=offscreen";
        case DisplayCheck::PlatformChosen:
        case DisplayCheck::Reachable:
            break;
    }
    return {};
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to "" comes back as ""; setValue is what turns that into unset.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace quorvik
