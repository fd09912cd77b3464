// Folder builders. The executable's folder is looked up once; the XDG folders
// and the device name are read at every call so a changed name takes effect.
#include "config/AppFolders.h"

#include "base/FileIo.h"
#include "config/ProgramNames.h"

#include <pwd.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <mutex>

#ifndef QUORVIK_DATA_DIR
#define QUORVIK_DATA_DIR "/usr/local/share/quorvik/"
#endif

namespace quorvik {
namespace {

std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

struct OverrideState {
    std::mutex mutex;
    std::string folder;
};

OverrideState& overrideState() {
    static OverrideState state;
    return state;
}

// Path of /proc/self/exe, empty when it cannot be read.
const std::string& executablePath() {
    static const std::string path = [] {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n <= 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
    }();
    return path;
}

// Folder of /proc/self/exe with a trailing '/', empty when it cannot be read.
const std::string& executableFolder() {
    static const std::string folder = [] {
        const std::string& path = executablePath();
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }();
    return folder;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    struct passwd entry {};
    struct passwd* result = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr)
        return result->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (relative
// values are invalid and ignored), otherwise the home-relative default.
std::string xdgFolder(const char* variable, const char* homeRelativeDefault) {
    const char* value = std::getenv(variable);
    std::string folder =
        (value != nullptr && value[0] == '/') ? std::string(value) : homeFolder() + "/" + homeRelativeDefault;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string programFolderFor(const std::string& executableFolder, const std::string& builtInDataFolder) {
    if (!executableFolder.empty()) {
        if (fileExists(executableFolder + "config.xml")) return executableFolder;
        // "/opt/q/bin/" -> "/opt/q/share/quorvik/": the installed tree moves
        // as a whole (cmake --install --prefix, DESTDIR, a package).
        const std::size_t slash =
            executableFolder.size() > 1 ? executableFolder.rfind('/', executableFolder.size() - 2) : std::string::npos;
        if (slash != std::string::npos) {
            const std::string installed = executableFolder.substr(0, slash + 1) + "share/quorvik/";
            if (fileExists(installed + "config.xml")) return installed;
        }
    }
    return withTrailingSlash(builtInDataFolder);
}

std::string ProgramFolder() {
    {
        OverrideState& state = overrideState();
        std::lock_guard lock(state.mutex);
        if (!state.folder.empty()) return state.folder;
    }
    return programFolderFor(executableFolder(), QUORVIK_DATA_DIR);
}

void setProgramFolderOverride(const std::string& folder) {
    OverrideState& state = overrideState();
    std::lock_guard lock(state.mutex);
    state.folder = withTrailingSlash(folder);
}

std::string SkinFolder() {
    return ProgramFolder() + "skins/" + programSkinTheme() + "/";
}

std::string devicePathComponent(const std::string& deviceName) {
    std::string name = deviceName;
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name.insert(0, "_");
    return name;
}

std::string UserDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") + "/" +
           devicePathComponent(programDeviceName()) + " Files/";
}

std::string programFilePath() { return executablePath(); }

std::string autostartEntryPath() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") + "/autostart/" + devicePathComponent(programDeviceName()) +
           ".desktop";
}

std::string settingsFilePath() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") + "/" +
           devicePathComponent(programDeviceName()) + "/settings.conf";
}

}  // namespace quorvik
