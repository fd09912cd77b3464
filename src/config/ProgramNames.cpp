// The device name and the skin theme behind one mutex: set at start-up, read
// from both threads.
#include "config/ProgramNames.h"

#include <mutex>

namespace quorvik {
namespace {

struct Names {
    std::mutex mutex;
    std::string deviceName = "Quorvik";  // when config.xml names none
    std::string theme = "default";
};

Names& names() {
    static Names n;
    return n;
}

}  // namespace

std::string programDeviceName() {
    std::lock_guard lock(names().mutex);
    return names().deviceName;
}

void setProgramDeviceName(const std::string& name) {
    std::lock_guard lock(names().mutex);
    names().deviceName = name;
}

std::string programSkinTheme() {
    std::lock_guard lock(names().mutex);
    return names().theme;
}

void setProgramSkinTheme(const std::string& theme) {
    std::lock_guard lock(names().mutex);
    names().theme = theme;
}

}  // namespace quorvik
