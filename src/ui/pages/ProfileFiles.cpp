// Profile export and import (see ProfileFiles.h): between the settings store
// and the file format of files/ProfileFile.
#include "ui/pages/ProfileFiles.h"

#include "base/FileIo.h"
#include "base/Text.h"
#include "files/ProfileFile.h"
#include "store/SettingsStore.h"
#include "ui/toolkit/FileDialog.h"

#include <algorithm>
#include <vector>

namespace quorvik {
namespace {

constexpr const char* kDefaultExtension = "*.*";
// What the import cuts from the file's title: the ".xml" of a normal name.
constexpr std::size_t kExtensionLength = 4;

// Builds the one request that both file dialogs use. Only the filter name differs between export
// and import, so the open dialog also carries the overwrite prompt, the "*.xml" pattern and the
// main window as owner.
DUI::FileDialogRequest dialogRequest(ProfileHost& host, const char* filter) {
    DUI::FileDialogRequest request;
    request.owner = host.mainWindow();
    request.filterName = filter;
    request.pattern = kProfilePattern;
    request.defaultExtension = kDefaultExtension;
    request.overwritePrompt = true;
    return request;
}

// The result of getConfigValue is ignored. Because of that, the export fills every DPI and mouse
// field, even for keys the profile has no row for, and never leaves one out.
std::string configValue(SettingsStore& store, int profile, const std::string& key) {
    std::string value;
    store.getConfigValue(profile, key, value);  // no row: empty text
    return value;
}

// Each item becomes a binding of `profile` on fn layer 0 with layout value 0. It is called after
// deleteProfileBindings, so the profile ends up with exactly the file's items.
void importBindings(SettingsStore& store, int profile, const std::vector<ProfileKeyItem>& items) {
    for (const ProfileKeyItem& item : items) {
        KeyBinding binding;
        binding.profile = profile;
        binding.fn_layer = 0;
        binding.key_code = item.key_code;
        binding.layout_value = 0;
        binding.macro_type = item.macro_type;
        binding.macro_value = item.macro_value;
        binding.macro_value2 = item.macro_value2;
        binding.macro_value3 = item.macro_value3;
        binding.macro_desc = item.macro_desc;
        // Kept only when a value is not 0; a later item for the same button replaces it.
        store.storeKeyBinding(binding);
    }
}

// The active mode is set first, even when that mode has no record in the profile. Each item
// overwrites only the listed fields of the stored record, so any other fields keep their stored
// values. color_value[0..6] maps to color_value1..color_value7.
void importLighting(SettingsStore& store, int profile, const ProfileLighting& lighting) {
    store.setActiveLight(profile, lighting.lightmode);
    for (const ProfileLightItem& item : lighting.items) {
        LightRecord record;
        // Only the modes the profile has: the model decides which modes exist.
        if (!store.getLight(profile, item.light_mode, record)) continue;
        record.brightness = item.brightness;
        record.speed = item.speed;
        record.direction = item.direction;
        record.colorful = item.colorful;
        record.colorindex = item.colorindex;
        record.color_value1 = item.color_value[0];
        record.color_value2 = item.color_value[1];
        record.color_value3 = item.color_value[2];
        record.color_value4 = item.color_value[3];
        record.color_value5 = item.color_value[4];
        record.color_value6 = item.color_value[5];
        record.color_value7 = item.color_value[6];
        store.updateLight(item.light_mode, record);
    }
}

// The flag, index and count strings are stored as read, without being checked against the stages.
// Only stages present in the file are written: stage 2 goes to "dpi_group2_value" and
// "dpi_group2_rgb". Absent stages keep the values already stored.
void importDpi(SettingsStore& store, int profile, const ProfileDpi& dpi) {
    store.setConfigValue(profile, "dpi_flag", dpi.dpi_flag);
    store.setConfigValue(profile, "dpi_index", dpi.dpi_index);
    store.setConfigValue(profile, "dpi_count", dpi.dpi_count);
    for (int n = 0; n < 6; ++n) {
        const std::optional<ProfileDpiStage>& stage = dpi.stages[static_cast<std::size_t>(n)];
        if (!stage) continue;
        store.setConfigValue(profile, format("dpi_group%d_value", n), stage->value);
        store.setConfigValue(profile, format("dpi_group%d_rgb", n), stage->color);
    }
}

}  // namespace

// The bindings come from `profile`, but the name, lighting, DPI and mouse values come from the
// current profile. When the two differ, the file mixes both profiles. All six stages are always
// present in the result.
ProfileFile profileFileOf(ProfileHost& host, int profile) {
    SettingsStore& store = host.store();
    const int current = host.currentProfile();
    ProfileFile file;
    // The name shown on the profile button is the current profile's stored name.
    store.getProfileName(current, file.name);

    std::vector<KeyBinding> bindings;
    store.listKeyBindings(profile, bindings);
    std::vector<ProfileKeyItem> items;
    for (const KeyBinding& b : bindings)
        items.push_back({b.key_code, b.macro_type, b.macro_value, b.macro_value2, b.macro_value3, b.macro_desc});
    file.keyItems = std::move(items);

    if (host.modelHasLighting()) {
        ProfileLighting lighting;
        // A negative active mode, such as -1, is written as 0.
        lighting.lightmode = std::max(store.getActiveLightMode(current), 0);
        std::vector<LightRecord> records;
        store.listLights(current, records);
        for (const LightRecord& r : records)
            lighting.items.push_back({r.mode, r.brightness, r.speed, r.direction, r.colorful, r.colorindex,
                                      {r.color_value1, r.color_value2, r.color_value3, r.color_value4,
                                       r.color_value5, r.color_value6, r.color_value7}});
        file.lighting = std::move(lighting);
    }

    ProfileDpi dpi;
    dpi.dpi_flag = configValue(store, current, "dpi_flag");
    dpi.dpi_index = configValue(store, current, "dpi_index");
    dpi.dpi_count = configValue(store, current, "dpi_count");
    for (int n = 0; n < 6; ++n)
        dpi.stages[static_cast<std::size_t>(n)] = ProfileDpiStage{configValue(store, current, format("dpi_group%d_value", n)),
                                                                  configValue(store, current, format("dpi_group%d_rgb", n))};
    file.dpi = std::move(dpi);

    std::array<std::optional<std::string>, 9> mouse;
    // Slot i holds kProfileMouseKeys[i]. The import reads the slots with the same indices, so the
    // order must match on both sides.
    for (std::size_t i = 0; i < kProfileMouseKeys.size(); ++i) mouse[i] = configValue(store, current, kProfileMouseKeys[i]);
    file.mouse = mouse;
    return file;
}

bool exportProfile(ProfileHost& host, int profile) {
    // False both when the user cancels and when writeProfileFile fails. The caller cannot tell the
    // two cases apart.
    const DUI::FileDialogResult chosen = DUI::FileDialog::GetSaveFileName(dialogRequest(host, kExportFilter));
    if (!chosen.accepted) return false;
    // The path exactly as chosen: no extension is added.
    return writeProfileFile(chosen.path, profileFileOf(host, profile));
}

ProfileImport importProfile(ProfileHost& host) {
    const DUI::FileDialogResult chosen = DUI::FileDialog::GetOpenFileName(dialogRequest(host, kImportFilter));
    // The existence check makes a typed path that does not exist count as a cancel, not as
    // Unreadable.
    if (!chosen.accepted || !fileExists(chosen.path)) return ProfileImport::Cancelled;
    return importProfileFile(host, chosen.path, chosen.title);
}

ProfileImport importProfileFile(ProfileHost& host, const std::string& path, const std::string& title) {
    ProfileFile file;
    // Nothing has been written to the store before this point, so a read failure leaves the
    // profile unchanged.
    if (!readProfileFile(path, host.modelHasLighting(), file)) return ProfileImport::Unreadable;
    SettingsStore& store = host.store();
    const int current = host.currentProfile();

    // Counted in characters: a title of four or fewer gives an empty name.
    const std::size_t length = codePointCount(title);
    // Example: "Gaming.xml" has 10 code points, the first 6 are kept, and the name is "Gaming".
    // The cut does not check the ending, so "Game.txt" gives "Game". A title such as "a.x" gives
    // an empty name, which is still passed to renameProfile.
    const std::string name = length > kExtensionLength ? cutCodePoints(title, length - kExtensionLength) : std::string();
    store.renameProfile(current, name);
    // The button shows `name` whatever renameProfile returned.
    host.setProfileButtonTitle(name);

    // The file's bindings replace all of the profile's, also when it has none.
    store.deleteProfileBindings(current);
    if (file.keyItems) importBindings(store, current, *file.keyItems);
    if (file.lighting) importLighting(store, current, *file.lighting);
    if (file.dpi) importDpi(store, current, *file.dpi);
    if (file.mouse)
        for (std::size_t i = 0; i < kProfileMouseKeys.size(); ++i)
            if ((*file.mouse)[i]) store.setConfigValue(current, kProfileMouseKeys[i], *(*file.mouse)[i]);

    // The worker refreshes the pages from the store and writes it all to the mouse.
    host.enqueueTask(kWriteProfileTask);
    // Imported is returned once the file was read, whether or not each individual store call
    // succeeded.
    return ProfileImport::Imported;
}

void onProfileDialogMessage(ProfileHost& host, DUI::WPARAM request, DUI::LPARAM profile) {
    // An import ignores the profile in lParam and always targets the current profile. Both the
    // import result and the export result are discarded here, and a request with any other value
    // does nothing.
    if (request == kProfileChosen) chooseProfile(host, static_cast<int>(profile));
    else if (request == kProfileImport) importProfile(host);
    else if (request == kProfileExport) exportProfile(host, static_cast<int>(profile));
}

}  // namespace quorvik
