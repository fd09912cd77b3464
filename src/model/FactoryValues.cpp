// Factory values of the model written into a profile (see FactoryValues.h).
#include "model/FactoryValues.h"

#include "base/Text.h"
#include "files/XmlDocument.h"
#include "protocol/ColorText.h"
#include "store/ConfigKeys.h"
#include "store/ProfileSettings.h"
#include "store/SettingsStore.h"

namespace quorvik {
namespace {

using namespace configkey;

constexpr int kStageCount = 6;

// The power options of mouse_info: element name, then the key its value goes to.
struct PowerElement {
    const char* element;
    const char* key;
};
constexpr PowerElement kPowerElements[] = {
    {"sleep_light", kSleepLight},
    {"move_wakeup", kMoveWakeup},
    {"move_closelight", kMoveCloseLight},
};

// Opens the selected model's description and stands inside mouse_info.
bool enterModelInfo(XmlDocument& doc, const ModelSources& sources) {
    const std::string path = sources.descriptionPath(sources.modelStem());
    return !path.empty() && doc.readFile(path) && doc.parse() && doc.findNext("mouse") && doc.enter() &&
           doc.findNext("mouse_info") && doc.enter();
}

// Writes the attribute's text under `key`. A file that lacks the attribute
// (or leaves it empty) must not wipe what the profile holds: the stored text
// would then read back as 0, a stage of 0 DPI or a stage count of 0.
bool writeAttribute(const ProfileSettings& settings, const std::string& key, const XmlDocument& doc,
                    std::string_view attribute) {
    const std::string value = doc.attribute(attribute);
    if (value.empty()) return false;
    settings.writeText(key, value);
    return true;
}

void writeStages(XmlDocument& doc, const ProfileSettings& settings) {
    writeAttribute(settings, kDpiIndex, doc, "default_dpi");
    writeAttribute(settings, kDpiFlag, doc, "dpi_count");
    writeAttribute(settings, kDpiCount, doc, "dpi_count");
    if (!doc.enter()) return;
    for (int n = 1; n <= kStageCount; ++n) {
        if (!doc.findNext(format("dpi_%d", n))) continue;
        writeAttribute(settings, stageValueKey(n - 1), doc, "value");
        const std::string color = doc.attribute("color");
        if (!color.empty()) settings.writeInt(stageColorKey(n - 1), parseColorText(color));
    }
    doc.leave();
}

}  // namespace

FactoryValuesResult writeFactoryValues(int profile, bool withRateAndPower, const ModelSources& sources) {
    FactoryValuesResult result;
    XmlDocument doc;
    if (!sources.store || !enterModelInfo(doc, sources)) return result;
    result.fileRead = true;

    const ProfileSettings settings(*sources.store, profile);
    if (doc.findNext("dpi_info")) {
        result.dpiWritten = true;
        writeStages(doc, settings);
    }
    if (!withRateAndPower) return result;

    // Searched after dpi_info when it was found, from the first child otherwise.
    if (doc.findNext("report_rate") && writeAttribute(settings, kReportRate, doc, "default_value"))
        result.reportRate = wtoi(doc.attribute("default_value"));
    for (const PowerElement& power : kPowerElements)
        if (doc.findNext(power.element)) writeAttribute(settings, power.key, doc, "value");
    return result;
}

std::optional<int> writeFactoryReportRate(int profile, const ModelSources& sources) {
    XmlDocument doc;
    if (!sources.store || !enterModelInfo(doc, sources) || !doc.findNext("report_rate")) return std::nullopt;
    const std::string value = doc.attribute("default_value");
    if (value.empty()) return std::nullopt;
    const ProfileSettings settings(*sources.store, profile);
    settings.writeText(kReportRate, value);
    settings.writeText(kReportRateWireless, value);
    return wtoi(value);
}

}  // namespace quorvik
