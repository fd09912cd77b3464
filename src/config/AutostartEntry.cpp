// The autostart entry (see AutostartEntry.h).
#include "config/AutostartEntry.h"

#include "base/FileIo.h"
#include "config/AppFolders.h"
#include "config/ProgramNames.h"

#include <unistd.h>
#include <cerrno>
#include <string_view>

namespace quorvik {
namespace {

constexpr std::string_view kAutorunSwitch = " -autorun";

// Characters that make an Exec argument need quotes.
bool isReserved(char c) {
    // If the argument contains any of these characters, the whole argument is wrapped in double
    // quotes.
    return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

// An Exec argument: quoted when it holds a reserved character; '%' doubled.
std::string execArgument(const std::string& argument) {
    // An empty argument is quoted so it stays a separate "" argument and does not vanish.
    bool quote = argument.empty();
    for (char c : argument) quote = quote || isReserved(c);
    std::string out;
    if (quote) out += '"';
    for (char c : argument) {
        // A '%' is doubled whether or not the argument is quoted.
        if (c == '%') {
            out += "%%";
            continue;
        }
        // Only these four characters get a backslash, and only inside quotes. For example, /x/a$b
        // becomes "/x/a\$b".
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

// A Desktop Entry string value: backslash, line breaks and tabs escaped.
std::string entryValue(std::string_view value) {
    // Runs after execArgument at 426, so backslashes added there are doubled again. "/x/a\$b" is
    // written to the file as "/x/a\\$b".
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::string autostartExecValue(const std::string& programPath) {
    // The switch is appended outside the quotes, so it always stays a separate argument.
    return execArgument(programPath) + std::string(kAutorunSwitch);
}

std::string autostartEntryText(const std::string& deviceName, const std::string& programPath) {
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + entryValue(deviceName) + "\n";
    text += "Exec=" + entryValue(autostartExecValue(programPath)) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool autostartEnabled() { return fileExists(autostartEntryPath()); }

bool enableAutostart() {
    const std::string program = programFilePath();
    // programFilePath() is empty when /proc/self/exe cannot be read, and then no entry is written.
    if (program.empty()) return false;
    const std::string path = autostartEntryPath();
    const std::size_t slash = path.rfind('/');
    // The folder is everything before the last '/' of the entry path.
    if (slash == std::string::npos || !createFolderPath(path.substr(0, slash))) return false;
    return writeFileAtomically(path, autostartEntryText(programDeviceName(), program));
}

bool disableAutostart() {
    const std::string path = autostartEntryPath();
    // A missing entry (ENOENT) counts as removed. errno is only read when unlink fails. Existence
    // is checked again, so an entry that is still there gives false.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return !autostartEnabled();
    return false;
}

}  // namespace quorvik
