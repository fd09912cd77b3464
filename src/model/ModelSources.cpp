// Gathering the inputs of a model description load (see ModelSources.h).
#include "model/ModelSources.h"

#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "store/SettingsStore.h"

namespace quorvik {

// Copies the model list and reads "DeviceType" once, so a later change to the stored type needs a
// new current(). The text lambda calls LangString on each lookup, so it uses the language active
// at that time.
ModelSources ModelSources::current() {
    ModelSources sources;
    sources.programFolder = ProgramFolder();
    sources.userDataFolder = UserDataFolder();
    sources.models = appConfig().models;
    sources.deviceType = readRegistryInt("DeviceType");
    sources.text = [](int id) { return LangString("LAN", id); };
    sources.store = &SettingsStore::instance();
    return sources;
}

// Linear search; with duplicate device_type values the first entry wins.
const DeviceModelEntry* ModelSources::findModel() const {
    for (const DeviceModelEntry& entry : models)
        if (entry.device_type == deviceType) return &entry;
    return nullptr;
}

std::string ModelSources::modelStem() const {
    const DeviceModelEntry* entry = findModel();
    return entry ? entry->device_attr : std::string();
}

// Stems holding '/' or a NUL give an empty path, which callers treat as "no file". A '/' is added
// only when the folder lacks one: "/opt/app" with "m1" gives "/opt/app/device/m1.xml".
std::string ModelSources::descriptionPath(const std::string& stem) const {
    // The stem comes from config.xml; never let it name a file outside device/.
    if (stem.find('/') != std::string::npos || stem.find('\0') != std::string::npos) return {};
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "device/" + stem + ".xml";
}

}  // namespace quorvik
