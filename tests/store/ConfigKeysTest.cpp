// The configuration key names against the rows the store gives a new profile:
// every name is a row, every row has a name, and the stage key functions name
// the same rows as the stage row tables.
#include "StoreTestSupport.h"
#include "store/ConfigDefaults.h"
#include "store/ConfigKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using namespace configkey;

const char* const kNamedKeys[] = {
    kVersion,         kLightMode,          kSleepLight,      kMoveWakeup,  kMoveCloseLight,
    kReportRate,      kReportRateWireless, kReportCount,     kReportFlag,  kButtonRespondTime,
    kSensorFlag,      kLiftOffHeight,      kScrollFlag,      kESportsFlag, kLeftButtonLock,
    kDpiFlag,         kDpiIndex,           kDpiCount,        kMouseSpeed,  kMouseSensitivity,
    kWheelScrollFlag, kWheelScrollLines,   kDoubleClickTime,
};

// Every name of this file: the named keys and the stage rows.
std::vector<std::string> allNames() {
    std::vector<std::string> names(std::begin(kNamedKeys), std::end(kNamedKeys));
    names.insert(names.end(), kStageValueRows.begin(), kStageValueRows.end());
    names.insert(names.end(), kStageColorRows.begin(), kStageColorRows.end());
    return names;
}

TEST(ConfigKeys, NamesAreExactlyTheDefaultRowsEachOnce) {
    std::vector<std::string> names = allNames();
    std::vector<std::string> rows;
    for (const ConfigDefault& row : configDefaults()) rows.emplace_back(row.key);
    std::sort(names.begin(), names.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name given twice";
    EXPECT_EQ(names, rows);
}

TEST(ConfigKeys, StageKeysNameTheStageRows) {
    for (int stage = 0; stage < static_cast<int>(kStageValueRows.size()); ++stage)
        EXPECT_EQ(stageValueKey(stage), kStageValueRows[stage]) << stage;
    for (int stage = 0; stage < static_cast<int>(kStageColorRows.size()); ++stage)
        EXPECT_EQ(stageColorKey(stage), kStageColorRows[stage]) << stage;
    EXPECT_EQ(stageValueKey(12), "dpi_group12_value");
    EXPECT_EQ(stageColorKey(15), "dpi_group15_rgb");
}

class ConfigKeysInStore : public test::OpenStoreTest {};

// Looked up through the store rather than the table: a name the store does not
// find is a name no read or write would ever reach.
TEST_F(ConfigKeysInStore, EveryNameFindsItsRowInANewProfile) {
    const int profile = store.addProfile({.name = "Profile 1"});
    ASSERT_EQ(profile, 1);
    for (const std::string& name : allNames()) {
        std::string value;
        EXPECT_TRUE(store.getConfigValue(profile, name, value)) << name;
    }
    std::string value;
    EXPECT_FALSE(store.getConfigValue(profile, stageValueKey(8), value)) << "beyond the stored value rows";
    EXPECT_FALSE(store.getConfigValue(profile, stageColorKey(9), value)) << "beyond the stored colour rows";
}

}  // namespace
}  // namespace quorvik
