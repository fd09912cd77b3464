// Typed reads and writes of one profile's configuration values: the report
// rate, the DPI stages, lift-off and sensor options and the power options.
// Numbers are stored as "%d" text and read with the leading-digits rule.
#pragma once

#include "protocol/SettingsCommands.h"
#include "store/DpiStages.h"
#include "store/SettingsStore.h"

#include <array>
#include <string>

namespace quorvik {

// Bound to a store and a profile; cheap to make for each use. Writes update
// existing rows only (as SettingsStore::setConfigValue), so writing to a
// profile without rows changes nothing. A record write runs its keys in the
// order given, one update each, without a transaction.
class ProfileSettings {
public:
    ProfileSettings(SettingsStore& store, int profile);

    int profile() const { return m_profile; }

    // The stored text, empty when the profile lacks the key.
    std::string readText(const std::string& key) const;
    void writeText(const std::string& key, const std::string& text) const;
    // The text's leading digits: 0 for a missing key, empty or non-numeric text.
    int readInt(const std::string& key) const;
    // Stores the value as "%d" text.
    void writeInt(const std::string& key, int value) const;

    // report_rate: the device code of the rate (see kReportRates).
    int readReportRate() const;
    // The code to report_rate, then to report_rate_wireless.
    void writeReportRate(int code) const;

    // dpi_count, dpi_index and the six stages' values and colours.
    DpiStages readDpiStages() const;
    // dpi_count, dpi_index, the six values, then the six colours.
    void writeDpiStages(const DpiStages& stages) const;
    // What the mouse said of its stages: dpi_flag and dpi_count get the count,
    // dpi_index the stage, then each stage value the mouse gave; a stage it left
    // out keeps the stored value.
    void writeReportedStages(const DpiStagesRead& stages) const;
    // The six colours, stage 0 first.
    void writeStageColors(const std::array<int, kDpiStageCount>& colors) const;

    // liftoff_height and sensor_flag, written in that order.
    LiftOffSensor readLiftOffSensor() const;
    void writeLiftOffSensor(const LiftOffSensor& settings) const;

    // sleep_light, move_wakeup, move_closelight and button_respondtime,
    // written in that order.
    PowerOptions readPowerOptions() const;
    void writePowerOptions(const PowerOptions& options) const;

private:
    SettingsStore& m_store;
    int m_profile = 0;
};

}  // namespace quorvik
