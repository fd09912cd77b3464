// Version comparison and the texts the update check takes from a server.
#include "update/Versions.h"

#include <gtest/gtest.h>

namespace quorvik::test {
namespace {

TEST(CompareVersions, PartsCompareAsNumbers) {
    struct Case {
        const char* local;
        const char* server;
        int expected;
        bool offered;
    };
    const Case cases[] = {
        {"1.0.4", "1.0.5", 1, true},
        {"1.0.4", "1.0.4", 0, false},
        {"1.0.5", "1.0.4", -1, false},
        {"1.0.4", "1.1", 2, true},  // another number of parts is always offered
        {"1.0.10", "1.0.9", -1, false},
        {"104", "105", 1, true},
        {"1.0.a", "1.0.0", 0, false},  // no digits counts as 0
        {"1.0.3b", "1.0.3", 0, false},
        {"", "", 0, false},
        {"1.99999999999999999999", "1.1", -1, false},  // a long run of digits does not overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " vs " + c.server);
        EXPECT_EQ(CompareVersions(c.local, c.server), c.expected);
        EXPECT_EQ(updateOffered(c.local, c.server), c.offered);
    }
}

TEST(ServerVersionText, TakesOnlyAVersionOfTheAllowedLength) {
    struct Case {
        const char* body;
        std::size_t maxLength;
        const char* expected;
    };
    const Case cases[] = {
        {"1.0.5", 10, "1.0.5"},
        {"1.0.5\r\n", 10, "1.0.5"},
        {"1.0.5.10.1", 10, "1.0.5.10.1"},
        {"1.0.5.10.11", 10, ""},  // 11 characters
        {"123456789", 9, "123456789"},
        {"1234567890", 9, ""},
        {"", 10, ""},
        {"\n", 10, ""},
        {"<html>", 10, ""},        // a short error page
        {"../../x", 10, ""},       // the version names files and addresses
        {"1.0 5", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(serverVersionText(c.body, c.maxLength), c.expected);
    }
}

TEST(FirmwareVersionShown, FirstCharacterDotLastTwo) {
    EXPECT_EQ(firmwareVersionShown("105"), "V1.05");
    EXPECT_EQ(firmwareVersionShown("1A07"), "V1.07");
    EXPECT_EQ(firmwareVersionShown("12"), "V12");
    EXPECT_EQ(softwarePackageName("1.0.5"), "Mouse-Setup-1.0.5.zip");
    EXPECT_EQ(softwareInstallerName("1.0.5"), "Mouse-Setup-1.0.5.run");
    EXPECT_EQ(firmwarePackageName("105"), "firmware-105.zip");
    EXPECT_EQ(firmwareImageName("105"), "firmware-105.bin");
}

}  // namespace
}  // namespace quorvik::test
