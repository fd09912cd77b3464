// The configuration records of a profile against the store (see
// ProfileSettings.h). The key orders of the record writes are the orders the
// device read and the pages have always written them in.
#include "store/ProfileSettings.h"

#include "base/Text.h"
#include "store/ConfigKeys.h"

namespace quorvik {

using namespace configkey;

// Holds a reference to the store, so the store must outlive it; the profile number is fixed for
// the object's lifetime.
ProfileSettings::ProfileSettings(SettingsStore& store, int profile) : m_store(store), m_profile(profile) {}

// getConfigValue's result is ignored because it clears `text` first: a missing key and a closed
// store both come back as empty text.
std::string ProfileSettings::readText(const std::string& key) const {
    std::string text;
    m_store.getConfigValue(m_profile, key, text);
    return text;
}

void ProfileSettings::writeText(const std::string& key, const std::string& text) const {
    m_store.setConfigValue(m_profile, key, text);
}

// Empty text from a missing key gives 0, so a missing row and a stored "0" read the same. Example:
// "550" gives 550.
int ProfileSettings::readInt(const std::string& key) const {
    return wtoi(readText(key));
}

void ProfileSettings::writeInt(const std::string& key, int value) const {
    writeText(key, format("%d", value));
}

int ProfileSettings::readReportRate() const {
    return readInt(kReportRate);
}

// The wired and wireless rows always get the same code. Example: code 2 leaves "2" in both.
void ProfileSettings::writeReportRate(int code) const {
    writeInt(kReportRate, code);
    writeInt(kReportRateWireless, code);
}

DpiStages ProfileSettings::readDpiStages() const {
    DpiStages stages;
    stages.count = readInt(kDpiCount);
    stages.current = readInt(kDpiIndex);
    // Only stages 0 to kDpiStageCount - 1 are read. Any stage rows past that, which the defaults
    // also create, stay in the table but never reach DpiStages.
    for (std::size_t n = 0; n < kDpiStageCount; ++n) {
        stages.dpi[n] = readInt(stageValueKey(static_cast<int>(n)));
        stages.colors[n] = readInt(stageColorKey(static_cast<int>(n)));
    }
    return stages;
}

void ProfileSettings::writeDpiStages(const DpiStages& stages) const {
    writeInt(kDpiCount, stages.count);
    writeInt(kDpiIndex, stages.current);
    for (std::size_t n = 0; n < kDpiStageCount; ++n)
        writeInt(stageValueKey(static_cast<int>(n)), stages.dpi[n]);
    // The colours go through writeStageColors, so every value row is written before the first
    // colour row.
    writeStageColors(stages.colors);
}

void ProfileSettings::writeReportedStages(const DpiStagesRead& stages) const {
    writeInt(kDpiFlag, stages.stageCount);
    // The reported count goes to both dpi_flag and dpi_count. Example: a mouse reporting 4 stages
    // leaves "4" in each row.
    writeInt(kDpiCount, stages.stageCount);
    writeInt(kDpiIndex, stages.currentStage);
    // A stage entry that tests false is skipped and keeps its stored value. Colours are not
    // written here at all.
    for (std::size_t n = 0; n < kDpiStageCount; ++n)
        if (stages.dpi[n]) writeInt(stageValueKey(static_cast<int>(n)), *stages.dpi[n]);
}

void ProfileSettings::writeStageColors(const std::array<int, kDpiStageCount>& colors) const {
    for (std::size_t n = 0; n < kDpiStageCount; ++n) writeInt(stageColorKey(static_cast<int>(n)), colors[n]);
}

LiftOffSensor ProfileSettings::readLiftOffSensor() const {
    LiftOffSensor settings;
    settings.liftOff = readInt(kLiftOffHeight);
    settings.sensorFlags = readInt(kSensorFlag);
    return settings;
}

void ProfileSettings::writeLiftOffSensor(const LiftOffSensor& settings) const {
    writeInt(kLiftOffHeight, settings.liftOff);
    writeInt(kSensorFlag, settings.sensorFlags);
}

PowerOptions ProfileSettings::readPowerOptions() const {
    PowerOptions options;
    options.sleepLight = readInt(kSleepLight);
    options.moveWakeup = readInt(kMoveWakeup);
    options.moveCloseLight = readInt(kMoveCloseLight);
    options.buttonResponseTime = readInt(kButtonRespondTime);
    return options;
}

void ProfileSettings::writePowerOptions(const PowerOptions& options) const {
    writeInt(kSleepLight, options.sleepLight);
    writeInt(kMoveWakeup, options.moveWakeup);
    writeInt(kMoveCloseLight, options.moveCloseLight);
    writeInt(kButtonRespondTime, options.buttonResponseTime);
}

}  // namespace quorvik
