// Start-up switches (see CommandLine.h).
#include "app/startup/CommandLine.h"

#include <cstring>

namespace quorvik {

// Starts at argv[1] and stops at the first null entry, so argc 0 or a null argv give "";
// {"quorvik", "-hide", "x"} gives "-hide x".
std::string joinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr) break;
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

bool startsHidden(std::string_view commandLine) {
    // A plain substring search over the joined line, so an argument such as "a-hide" also counts.
    return commandLine.find("-hide") != std::string_view::npos;
}

bool startedByAutostart(int argc, const char* const* argv) {
    // Compares whole arguments, unlike startsHidden: "-autorunx" does not count.
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        if (std::strcmp(argv[i], "-autorun") == 0) return true;
    return false;
}

bool startsHiddenWith(std::string_view commandLine, bool autostarted, int autorunMinimize) {
    // Only the value 1 enables the autostart case; autorunMinimize 2 with autostarted true still
    // gives false unless "-hide" is present.
    return startsHidden(commandLine) || (autostarted && autorunMinimize == 1);
}

InfoRequest infoRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        // Checked in argument order, so "--version --help" returns Version.
        if (std::strcmp(argv[i], "--help") == 0) return InfoRequest::Help;
        if (std::strcmp(argv[i], "--version") == 0) return InfoRequest::Version;
    }
    return InfoRequest::None;
}

std::string helpText() {
    return "Usage: quorvik [options]\n"
           "  --simulate  use two built-in virtual mice instead of the mice plugged in\n"
           "  -hide       start in the tray (minimised when the desktop has no tray)\n"
           "  -autorun    started at log-in; starts in the tray when \"start minimized\" is on\n"
           "  --help      print these options and exit\n"
           "  --version   print the program's version and exit\n";
}

std::string versionText() {
    return std::string("quorvik ") + QUORVIK_VERSION + "\n";
}

}  // namespace quorvik
