// Reading a model's description file into the plain description the main
// window applies (see ModelDescriptionLoader.h).
#include "model/ModelDescriptionLoader.h"

#include "base/Text.h"
#include "base/Trace.h"
#include "files/XmlDocument.h"
#include "store/SettingsStore.h"

namespace quorvik {
namespace {

// Splits at the first '#': the part before it and the rest. Without '#', the
// part before is empty and the whole text is the rest.
std::pair<std::string_view, std::string_view> splitAtHash(std::string_view text) {
    // "120#85" gives ("120", "85"), "85" gives ("", "85"), and "1#2#3" gives ("1", "2#3"); later
    // '#'s stay in the rest.
    const std::size_t hash = text.find('#');
    if (hash == std::string_view::npos) return {std::string_view(), text};
    return {text.substr(0, hash), text.substr(hash + 1)};
}

// Without a text function, every name and function text is empty.
std::string textOf(const ModelSources& sources, int id) {
    return sources.text ? sources.text(id) : std::string();
}

// Expects the document to be at mouse_key. Both lists are cleared first, so a new model replaces
// the old buttons instead of adding to them. Each key element appends to both lists, so buttons[i]
// and keyDefaults[i] describe the same key. leave() returns to mouse_key's level so the caller's
// forward search goes on after it.
void loadKeys(XmlDocument& doc, DeviceDescription& description, const ModelSources& sources) {
    description.keyDefaults.clear();
    description.buttons.clear();

    doc.enter();
    while (doc.findNext("key")) {
        // The raw id texts go into the binding (layout_desc, macro_desc), while the button gets
        // their language text.
        const std::string nameId = doc.attribute("name");
        const std::string descId = doc.attribute("func_desc");
        const int keyValue = wtoi(doc.attribute("key_value"));

        ButtonLayout button;
        button.name = textOf(sources, wtoi(nameId));
        button.function = textOf(sources, wtoi(descId));
        button.keyValue = keyValue;
        button.direction = wtoi(doc.attribute("direction"));
        // "120#85" gives (120, 0, 85) and "10#20#30" gives (10, 20, 30).
        button.callout = parseCalloutRect(doc.attribute("rect"));
        description.buttons.push_back(std::move(button));

        KeyBinding binding;
        binding.key_code = keyValue;
        binding.layout_value = keyValue;
        binding.layout_desc = nameId;
        binding.macro_type = wtoi(doc.attribute("func_type"));
        binding.macro_value = wtoi(doc.attribute("func_value"));
        binding.macro_desc = descId;
        description.keyDefaults.push_back(std::move(binding));
    }
    doc.leave();
}

// Expects the document to be at mouse_info. light_1..light_6 are searched in that order. A light
// element the file lacks leaves its lightEnabled entry as the previous model set it.
void loadLightModes(XmlDocument& doc, DeviceDescription& description) {
    if (!doc.enter()) return;
    if (doc.findNext("light_info") && doc.enter()) {
        for (int n = 1; n <= DeviceDescription::kLightElementCount; ++n)
            if (doc.findNext(format("light_%d", n)))
                description.lightEnabled[static_cast<std::size_t>(n - 1)] =
                    descriptionFlag(doc.attribute("enable"));
        doc.leave();
    }
    // Matches the first enter, so it also runs when light_info was not found.
    doc.leave();
}

}  // namespace

// Each part goes through wtoi, so an empty part comes out as 0, as in "85" giving (0, 0, 85).
CalloutLine parseCalloutRect(std::string_view text) {
    const auto [first, rest] = splitAtHash(text);
    const auto [second, third] = splitAtHash(rest);
    return {wtoi(first), wtoi(second), wtoi(third)};
}

// "1" is on; "0", "2" and the empty text are off.
bool descriptionFlag(std::string_view text) {
    return wtoi(text) == 1;
}

// One step under the store's lock: no operation of another thread falls
// between closing the old file and opening the new one.
bool openModelDatabase(const ModelSources& sources) {
    // A missing store returns false without a trace. Only a failed open is traced.
    if (!sources.store) return false;
    if (sources.store->openForModel(sources.userDataFolder, sources.modelStem())) return true;
    trace("OpenModelDatabase failed!");
    return false;
}

// `sections` is reset to all false first, so a failed load reports no parts found. Name and stem
// are replaced before the file is read, even when it is then missing. The result of
// openModelDatabase is ignored, so a failed database switch does not stop the load.
bool loadModelDescription(DeviceDescription& description, const ModelSources& sources, ModelSections* sections) {
    ModelSections found;
    if (sections) *sections = found;
    const DeviceModelEntry* entry = sources.findModel();
    description.modelName = entry ? entry->name : std::string();
    description.modelStem = entry ? entry->device_attr : std::string();

    openModelDatabase(sources);

    const std::string path = sources.descriptionPath(description.modelStem);
    XmlDocument doc;
    if (path.empty() || !doc.readFile(path) || !doc.parse() || !doc.findNext("mouse") || !doc.enter()) {
        trace("LoadModelDescription: no description!");
        return false;
    }

    // Elements are searched in this fixed order: image_file, menu, custom, firmware, mouse_key,
    // mouse_info. Each field changes only when its element is found.
    if (doc.findNext("image_file")) {
        description.pictureName = doc.attribute("mouse_img");
        found.picture = true;
    }

    if (doc.findNext("menu")) {
        description.lightingTabVisible = descriptionFlag(doc.attribute("light"));
        found.menu = true;
    }

    if (doc.findNext("custom")) {
        description.showDpiPopup = descriptionFlag(doc.attribute("show_dpitips"));
        description.showSaveWait = descriptionFlag(doc.attribute("show_savetips"));
        description.showLiftOff = descriptionFlag(doc.attribute("show_lod"));
        description.showSensor = descriptionFlag(doc.attribute("show_sensor"));
        found.custom = true;
    }

    // A missing firmware element keeps the previous link, and it has no flag in ModelSections.
    if (doc.findNext("firmware")) description.firmwareLink = doc.attribute("url");

    if (doc.findNext("mouse_key")) {
        loadKeys(doc, description, sources);
        found.buttons = true;
    }

    // Light modes have no flag in ModelSections either.
    if (doc.findNext("mouse_info")) loadLightModes(doc, description);
    if (sections) *sections = found;
    return true;
}

}  // namespace quorvik
