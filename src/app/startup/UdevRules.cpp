// udev rules from config.xml (see UdevRules.h). The identities come from the
// same loader the program uses, so the rules and the device list agree.
#include "app/startup/UdevRules.h"

#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "base/Text.h"

#include <algorithm>
#include <utility>

namespace quorvik {
namespace {

// USB vendor and product ids are 16-bit, so zero, negative values (readHexId can clamp to INT_MIN)
// and anything above 0xFFFF are rejected; every id that passes prints as exactly four hex digits
// with %04x.
bool validUsbId(int id) {
    return id > 0 && id <= 0xFFFF;
}

}  // namespace

std::string buildUdevRules(const std::vector<DeviceModelEntry>& modes) {
    std::string text =
        "# Generated from config.xml: the logged-in user may open the hidraw nodes of the\n"
        "# supported mice (and their receivers). Numbered below 73 so the seat rules see the tag.\n";
    // Identities already written, searched linearly. The first occurrence keeps its place, so the
    // rules follow config order and a repeated (vid, pid) adds no second line.
    std::vector<std::pair<int, int>> seen;
    for (const DeviceModelEntry& mode : modes) {
        if (!validUsbId(mode.vid) || !validUsbId(mode.pid)) continue;
        const std::pair<int, int> id{mode.vid, mode.pid};
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        // For example, vid 0x12 and pid 0xABC give idVendor "0012" and idProduct "0abc" (lower
        // case, zero-padded).
        text += format(
            "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\", "
            "TAG+=\"uaccess\"\n",
            mode.vid, mode.pid);
    }
    return text;
}

std::optional<std::string> udevRulesForProgramFolder(const std::string& programFolder) {
    // The loader finds config.xml and the skin folder through ProgramFolder(). The override is
    // process-wide, so it is set just before the load and cleared before the result is checked,
    // which means a failed load clears it too.
    setProgramFolderOverride(programFolder);
    AppConfig config;
    IgnoringDeviceConfigSink sink;
    const bool loaded = loadDeviceConfig(config, sink);
    setProgramFolderOverride("");
    if (!loaded) return std::nullopt;
    return buildUdevRules(config.modes);
}

}  // namespace quorvik
