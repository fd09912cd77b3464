// The typed configuration records through a real store file: a new profile
// reads as its default rows, each record written reads back equal and lies in
// the file as "%d" text under its keys, in the order the record names them,
// and only in the profile it was written to.
#include "StoreTestSupport.h"
#include "store/ProfileSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using test::RawDb;

// What a new profile's rows say (see ConfigDefaults.cpp).
const DpiStages kDefaultStages{
    .count = 6,
    .current = 1,
    .dpi = {800, 1600, 2400, 3200, 6400, 26000},
    .colors = {255, 16711680, 65280, 65535, 16711935, 16776960},
};
const LiftOffSensor kDefaultLiftOff{.liftOff = 1, .sensorFlags = 53};
const PowerOptions kDefaultPower{
    .sleepLight = 1, .moveWakeup = 1, .moveCloseLight = 1, .buttonResponseTime = 8};

// A record unlike the defaults, every field different from every other.
const DpiStages kSaneStages{
    .count = 4,
    .current = 2,
    .dpi = {400, 1200, 2000, 5000, 12000, 20000},
    .colors = {0x123456, 0x000001, 0xFFFFFF, 0x20A3FF, 0x0108F1, 0xC9012B},
};

// Each test gets two profiles and a ProfileSettings for profile 2, so profile 1's rows serve as a
// control that writes do not reach another profile.
class ProfileSettingsTest : public test::OpenStoreTest {
protected:
    void SetUp() override {
        test::OpenStoreTest::SetUp();
        // Ids are expected in order of creation, matching the 1 and 2 used in the SQL below.
        ASSERT_EQ(store.addProfile({.name = "Profile 1"}), 1);
        ASSERT_EQ(store.addProfile({.name = "Profile 2"}), 2);
    }

    // The stored text of one key of profile 2, seen from outside the store.
    std::string stored(const std::string& key) {
        // Reads the row through raw(), so the check does not depend on ProfileSettings' own
        // parsing.
        return raw().text("SELECT value FROM t_configdata WHERE profile = 2 AND key = '" + key + "'");
    }
    // Every row of profile 1, to show that writes to profile 2 leave it alone.
    std::vector<std::vector<std::string>> firstProfileRows() {
        // Ordered by config_id so two snapshots compare row for row.
        return raw().rows("SELECT key, value FROM t_configdata WHERE profile = 1 ORDER BY config_id");
    }
    // The keys `write` updates, in order: a trigger of the file logs every update.
    std::vector<std::string> keysWrittenBy(const std::function<void()>& write) {
        // IF NOT EXISTS lets every case of one test call this again, and the DELETE empties the
        // log of the previous case. The trigger fires once per updated row, so an update that
        // writes an unchanged value is still logged.
        EXPECT_EQ(editFromOutside("CREATE TABLE IF NOT EXISTS write_log (n INTEGER PRIMARY KEY, key TEXT);"
                                  "DELETE FROM write_log;"
                                  "CREATE TRIGGER IF NOT EXISTS log_update AFTER UPDATE ON t_configdata "
                                  "BEGIN INSERT INTO write_log (key) VALUES (new.key); END;"),
                  SQLITE_OK);
        write();
        std::vector<std::string> keys;
        for (const auto& row : raw().rows("SELECT key FROM write_log ORDER BY n")) keys.push_back(row[0]);
        return keys;
    }

    // Built with the fixture, before SetUp adds the profiles, and bound to profile id 2.
    ProfileSettings settings{store, 2};
};

TEST_F(ProfileSettingsTest, ANewProfileReadsAsItsDefaultRows) {
    EXPECT_EQ(settings.readDpiStages(), kDefaultStages);
    EXPECT_EQ(settings.readLiftOffSensor(), kDefaultLiftOff);
    EXPECT_EQ(settings.readPowerOptions(), kDefaultPower);
    // 2 is the report_rate code a new profile's rows hold.
    EXPECT_EQ(settings.readReportRate(), 2);
}

TEST_F(ProfileSettingsTest, DpiStagesWrittenReadBackEqualAsDecimalText) {
    struct Case {
        const char* name;
        std::function<void(DpiStages&)> change;
    } cases[] = {
        {"sane record", [](DpiStages&) {}},
        {"one stage", [](DpiStages& s) { s.count = 1; }},
        {"last stage selected", [](DpiStages& s) { s.current = 5; }},
        {"lowest DPI", [](DpiStages& s) { s.dpi[0] = 50; }},
        {"black", [](DpiStages& s) { s.colors[3] = 0; }},
        {"negative", [](DpiStages& s) { s.current = -1; }},
        {"largest int", [](DpiStages& s) { s.dpi[5] = INT_MAX; }},
        {"smallest int", [](DpiStages& s) { s.colors[5] = INT_MIN; }},
    };
    // Profile 1's rows before any write, compared once all cases have run.
    const auto untouched = firstProfileRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from kSaneStages, so only the changed field departs from it.
        DpiStages stages = kSaneStages;
        c.change(stages);
        settings.writeDpiStages(stages);
        EXPECT_EQ(settings.readDpiStages(), stages);
        // Values are stored as plain decimal text: a colour of 0x123456 is "1193046" and INT_MIN
        // is "-2147483648"; negative and out-of-range values are written as given.
        EXPECT_EQ(stored("dpi_count"), std::to_string(stages.count));
        EXPECT_EQ(stored("dpi_index"), std::to_string(stages.current));
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(stored("dpi_group" + std::to_string(n) + "_value"), std::to_string(stages.dpi[n])) << n;
            EXPECT_EQ(stored("dpi_group" + std::to_string(n) + "_rgb"), std::to_string(stages.colors[n]))
                << n;
        }
    }
    // writeDpiStages writes count, index and the six value and colour rows but never dpi_flag,
    // which keeps its default.
    EXPECT_EQ(stored("dpi_flag"), "6") << "the stage count the mouse gave is not the page's";
    // Rows for stage 6 lie past the six stages a record holds and keep their default text.
    EXPECT_EQ(stored("dpi_group6_value"), "26000") << "beyond the six stages";
    EXPECT_EQ(stored("dpi_group6_rgb"), "16712191") << "beyond the six stages";
    EXPECT_EQ(firstProfileRows(), untouched);
}

TEST_F(ProfileSettingsTest, LiftOffAndPowerWrittenReadBackEqualAsDecimalText) {
    // Lift-off fields are given in the order liftOff, sensorFlags; power fields in the order
    // sleepLight, moveWakeup, moveCloseLight, buttonResponseTime.
    struct Case {
        const char* name;
        LiftOffSensor liftOff;
        PowerOptions power;
    } cases[] = {
        {"sane records", {2, 0x0C}, {60, 0, 1, 12}},
        {"all zero", {0, 0}, {0, 0, 0, 0}},
        {"every sensor bit", {1, 0x3C}, {180, 1, 0, 20}},
        {"negative", {-2, -1}, {-60, -1, -1, -8}},
        {"extremes", {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX, 255, 256}},
    };
    const auto untouched = firstProfileRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.writeLiftOffSensor(c.liftOff);
        settings.writePowerOptions(c.power);
        EXPECT_EQ(settings.readLiftOffSensor(), c.liftOff);
        EXPECT_EQ(settings.readPowerOptions(), c.power);
        // Each field paired with the key it must be stored under.
        const std::pair<const char*, int> texts[] = {
            {"liftoff_height", c.liftOff.liftOff},       {"sensor_flag", c.liftOff.sensorFlags},
            {"sleep_light", c.power.sleepLight},         {"move_wakeup", c.power.moveWakeup},
            {"move_closelight", c.power.moveCloseLight}, {"button_respondtime", c.power.buttonResponseTime},
        };
        for (const auto& [key, value] : texts) EXPECT_EQ(stored(key), std::to_string(value)) << key;
    }
    EXPECT_EQ(firstProfileRows(), untouched);
}

TEST_F(ProfileSettingsTest, ReportRateGoesToBothKeysAndIsReadFromTheFirst) {
    // Every known rate is written to both keys and read back from report_rate.
    for (const ReportRate& rate : kReportRates) {
        SCOPED_TRACE(rate.hz);
        settings.writeReportRate(rate.code);
        EXPECT_EQ(settings.readReportRate(), rate.code);
        EXPECT_EQ(stored("report_rate"), std::to_string(rate.code));
        EXPECT_EQ(stored("report_rate_wireless"), std::to_string(rate.code));
    }
    // writeInt changes one key only; report_rate still holds the code of the last rate in
    // kReportRates, which the check expects to be 64.
    settings.writeInt("report_rate_wireless", 8);
    EXPECT_EQ(settings.readReportRate(), 64) << "read from report_rate only";
}

// The mouse's answer names every stage, but a stage it could not give keeps
// the stored value; dpi_flag follows the count, the colours stay.
TEST_F(ProfileSettingsTest, ReportedStagesKeepTheStagesTheMouseLeftOut) {
    DpiStagesRead reported;
    reported.stageCount = 3;
    reported.currentStage = 2;
    reported.dpi = {400, std::nullopt, 1200, std::nullopt, std::nullopt, 3000};
    settings.writeReportedStages(reported);

    // Stages 1, 3 and 4 were left out, so they keep the defaults 1600, 3200 and 6400; stages 0, 2
    // and 5 take 400, 1200 and 3000.
    DpiStages expected = kDefaultStages;
    expected.count = 3;
    expected.current = 2;
    expected.dpi = {400, 1600, 1200, 3200, 6400, 3000};
    EXPECT_EQ(settings.readDpiStages(), expected);
    EXPECT_EQ(stored("dpi_flag"), "3");
}

TEST_F(ProfileSettingsTest, StageColorsAloneLeaveTheRestOfTheStages) {
    const std::array<int, kDpiStageCount> colors = {1, 2, 3, 0xFFFFFF, 0x20A3FF, 0};
    // Only the six colour rows change; count, current stage and DPI stay at the defaults.
    settings.writeStageColors(colors);
    DpiStages expected = kDefaultStages;
    expected.colors = colors;
    EXPECT_EQ(settings.readDpiStages(), expected);
}

TEST_F(ProfileSettingsTest, RecordWritesRunTheirKeysInOrder) {
    DpiStagesRead reported;
    // Only stages 0 and 2 are reported, so only their value rows appear among the keys written
    // below, after dpi_flag, dpi_count and dpi_index.
    reported.stageCount = 2;
    reported.dpi = {800, std::nullopt, 1600, std::nullopt, std::nullopt, std::nullopt};
    struct Case {
        const char* name;
        std::function<void()> write;
        std::vector<std::string> keys;
    } cases[] = {
        {"report rate", [&] { settings.writeReportRate(1); }, {"report_rate", "report_rate_wireless"}},
        {"DPI stages",
         [&] { settings.writeDpiStages(kSaneStages); },
         {"dpi_count", "dpi_index", "dpi_group0_value", "dpi_group1_value", "dpi_group2_value",
          "dpi_group3_value", "dpi_group4_value", "dpi_group5_value", "dpi_group0_rgb", "dpi_group1_rgb",
          "dpi_group2_rgb", "dpi_group3_rgb", "dpi_group4_rgb", "dpi_group5_rgb"}},
        {"reported stages",
         [&] { settings.writeReportedStages(reported); },
         {"dpi_flag", "dpi_count", "dpi_index", "dpi_group0_value", "dpi_group2_value"}},
        {"stage colours",
         [&] { settings.writeStageColors(kSaneStages.colors); },
         {"dpi_group0_rgb", "dpi_group1_rgb", "dpi_group2_rgb", "dpi_group3_rgb", "dpi_group4_rgb",
          "dpi_group5_rgb"}},
        {"lift-off and sensor",
         [&] {
             settings.writeLiftOffSensor({2, 4});
         },
         {"liftoff_height", "sensor_flag"}},
        {"power options",
         [&] {
             settings.writePowerOptions({6, 0, 0, 4});
         },
         {"sleep_light", "move_wakeup", "move_closelight", "button_respondtime"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger logs each case's updates, compared with the key list in order.
        EXPECT_EQ(keysWrittenBy(c.write), c.keys);
    }
}

// The leading-digits rule on every read, whoever wrote the text.
TEST_F(ProfileSettingsTest, NumbersAreReadFromTheLeadingDigits) {
    // Each text is stored raw and must read back unchanged, while the number follows the rule:
    // optional spaces, an optional sign directly before the digits, then decimal digits up to the
    // first other character, clamped to the int range. "0x10" stops at x and gives 0; "- 4" has a
    // space after the sign and gives 0.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  7", 7},
        {"-3", -3},
        {"+5", 5},
        {"2.0", 2},
        {"0x10", 0},
        {"007", 7},
        {"- 4", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        settings.writeText("liftoff_height", c.text);
        EXPECT_EQ(settings.readText("liftoff_height"), c.text);
        EXPECT_EQ(settings.readInt("liftoff_height"), c.value);
        // readLiftOffSensor applies the same rule to its row.
        EXPECT_EQ(settings.readLiftOffSensor().liftOff, c.value);
    }
    // A key with no row reads as 0.
    EXPECT_EQ(settings.readInt("no_such_key"), 0);
}

// A profile with no rows keeps none: writes update, never insert.
TEST_F(ProfileSettingsTest, AProfileWithoutRowsReadsZeroAndGainsNone) {
    // Profile 7 was never added, so it has no rows; the write calls work on a const object.
    const ProfileSettings missing(store, 7);
    missing.writeDpiStages(kSaneStages);
    missing.writeReportRate(1);
    missing.writeLiftOffSensor({2, 4});
    missing.writePowerOptions({6, 1, 1, 4});
    // Reads find nothing and give value-initialised records and a rate of 0.
    EXPECT_EQ(missing.readDpiStages(), DpiStages{});
    EXPECT_EQ(missing.readLiftOffSensor(), LiftOffSensor{});
    EXPECT_EQ(missing.readPowerOptions(), PowerOptions{});
    EXPECT_EQ(missing.readReportRate(), 0);
    // No row was inserted for profile 7.
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_configdata WHERE profile = 7"), 0);
}

}  // namespace
}  // namespace quorvik
