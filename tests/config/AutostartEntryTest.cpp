// The autostart entry: its Exec line for awkward program paths, and switching
// it on and off in a temporary $XDG_CONFIG_HOME, including an autostart
// folder that cannot be made.
#include "TempHome.h"
#include "config/AppFolders.h"
#include "config/AutostartEntry.h"
#include "config/ProgramNames.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace quorvik {
namespace {

TEST(AutostartEntryTest, ExecValueOfProgramPaths) {
    struct Case {
        const char* name;
        std::string path;
        std::string exec;
    };
    const Case cases[] = {
        {"plain path unquoted", "/usr/bin/quorvik", "/usr/bin/quorvik -autorun"},
        {"blank needs quotes", "/home/a b/quorvik", "\"/home/a b/quorvik\" -autorun"},
        {"quote, dollar, backtick, backslash escaped inside quotes", "/x/\"$`\\/q",
         "\"/x/\\\"\\$\\`\\\\/q\" -autorun"},
        {"percent doubled, no quotes needed", "/opt/100%/q", "/opt/100%%/q -autorun"},
        {"semicolon and hash quoted", "/a;b#c/q", "\"/a;b#c/q\" -autorun"},
    };
    for (const Case& c : cases) EXPECT_EQ(autostartExecValue(c.path), c.exec) << c.name;
}

TEST(AutostartEntryTest, EntryTextKeepsOneLinePerKey) {
    const std::string text = autostartEntryText("Mouse\nTool", "/a\\b c/q");
    EXPECT_EQ(text,
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Mouse\\nTool\n"
              // Exec rules first ("\"/a\\\\b c/q\""), then the string escape doubles each backslash.
              "Exec=\"/a\\\\\\\\b c/q\" -autorun\n"
              "Terminal=false\n");
}

TEST(AutostartEntryTest, SwitchingOnWritesTheEntryAndOffRemovesIt) {
    test::TempHome home;
    const std::string path = home.configHome() + "/autostart/QuorvikTest.desktop";
    ASSERT_EQ(autostartEntryPath(), path);
    EXPECT_FALSE(autostartEnabled());

    ASSERT_TRUE(enableAutostart());
    EXPECT_TRUE(autostartEnabled());
    const auto text = readWholeFile(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\nExec=" + autostartExecValue(programFilePath()) + "\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("\nName=QuorvikTest\n"), std::string::npos) << *text;
    // Switching on again replaces the entry, it does not fail.
    EXPECT_TRUE(enableAutostart());

    EXPECT_TRUE(disableAutostart());
    EXPECT_FALSE(autostartEnabled());
    EXPECT_FALSE(readWholeFile(path).has_value());
    // Nothing left to remove is still "off".
    EXPECT_TRUE(disableAutostart());
}

TEST(AutostartEntryTest, AnEntryWrittenByHandCountsAsOn) {
    test::TempHome home;
    createFolderPath(home.configHome() + "/autostart");
    ASSERT_TRUE(writeFileAtomically(autostartEntryPath(), "[Desktop Entry]\nExec=/somewhere/else\n"));
    EXPECT_TRUE(autostartEnabled());
}

TEST(AutostartEntryTest, AutostartFolderThatCannotBeMadeReportsFailure) {
    test::TempHome home;
    // A file where the folder should be.
    createFolderPath(home.configHome());
    ASSERT_TRUE(writeFileAtomically(home.configHome() + "/autostart", "not a folder"));
    EXPECT_FALSE(enableAutostart());
    EXPECT_FALSE(autostartEnabled());
}

}  // namespace
}  // namespace quorvik
