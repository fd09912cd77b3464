// Desktop services (see Desktop.h): most forward to the backend; the mouse
// settings program is started here, on its own.
#include "ui/toolkit/Desktop.h"

#include "ui/toolkit/Backend.h"
#include "ui/toolkit/Dispatcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

// The process environment, passed unchanged to the spawned settings program.
extern char** environ;

namespace DUI {

namespace {

// The desktops' mouse settings programs, the first found on the path wins.
const std::vector<std::vector<std::string>>& mouseSettingsCommands() {
    static const std::vector<std::vector<std::string>> kCommands = {
        {"gnome-control-center", "mouse"},
        {"systemsettings", "kcm_mouse"},
        {"xfce4-mouse-settings"},
        {"cinnamon-settings", "mouse"},
        {"mate-mouse-properties"},
    };
    return kCommands;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // A missing PATH is treated as empty, which finds nothing. Each pass takes the text up to the
    // next colon. For example, "/usr/bin:/bin" checks /usr/bin/program, then /bin/program.
    for (std::string_view rest = path != nullptr ? path : "";;) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        // Empty entries are skipped. X_OK requires the file to be executable by this process.
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        // The last entry has no colon after it, so the search ends there.
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

bool Desktop::OpenMouseSettings() {
    for (const auto& command : mouseSettingsCommands()) {
        // Only programs found on the path are spawned. Missing ones are passed over silently.
        if (!onPath(command[0])) continue;
        std::vector<char*> argv;
        // The argv pointers point into the static command strings, so they outlive the spawn.
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        // If starting fails, the next candidate is tried.
        if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) continue;
        // The detached thread waits for the child to exit. The caller never blocks on it.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();  // no zombie left behind
        return true;
    }
    return false;
}


bool Desktop::OpenUrl(const std::string& url) {
    Backend* backend = Dispatcher::GetBackend();
    // An empty link returns false without reaching the backend.
    return backend != nullptr && !url.empty() && backend->openUrl(url);
}

Rect Desktop::GetWorkArea() {
    Backend* backend = Dispatcher::GetBackend();
    // Without a backend, fixed sizes are returned for the work area and the screen (below).
    return backend ? backend->workArea() : Rect{0, 0, 1920, 1040};
}

Point Desktop::GetCursorPos() {
    Backend* backend = Dispatcher::GetBackend();
    return backend ? backend->cursorPos() : Point{};
}

Rect Desktop::GetScreenRect() {
    Backend* backend = Dispatcher::GetBackend();
    return backend ? backend->screenRect() : Rect{0, 0, 1920, 1080};
}

int Desktop::GetScreenDpi() {
    Backend* backend = Dispatcher::GetBackend();
    // Without a backend, the DPI is 96.
    return backend ? backend->screenDpi() : 96;
}

int Desktop::MessageBox(const std::string& caption, const std::string& text) {
    Backend* backend = Dispatcher::GetBackend();
    return backend ? backend->systemMessageBox(caption, text) : 0;
}

}  // namespace DUI
