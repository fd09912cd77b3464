// Folder builders: the program folder (override, executable folder, installed
// data folder), the skin folder and the XDG-based user folders.
#include "TempHome.h"
#include "config/ProgramNames.h"
#include "config/AppFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quorvik {
namespace {

// A missing trailing '/' is added and an existing one is not doubled. An empty override turns the
// override off, so the normal lookup is used again.
TEST(FoldersTest, OverrideAddsTrailingSlashAndCanBeRemoved) {
    setProgramFolderOverride("/opt/somewhere");
    EXPECT_EQ(ProgramFolder(), "/opt/somewhere/");
    setProgramFolderOverride("/opt/other/");
    EXPECT_EQ(ProgramFolder(), "/opt/other/");
    setProgramFolderOverride("");
    EXPECT_NE(ProgramFolder(), "/opt/other/");
}

// readlink does not add a terminator, so the string is built from the returned length. On failure
// n is -1, the path is empty, rfind gives npos, npos + 1 wraps to 0, and the result is "".
std::string executableFolder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1);
}

// The executable's folder is chosen only while it holds config.xml; otherwise an installed folder
// ending in /share/quorvik/ is used. Removing the marker switches the answer back, so the lookup
// runs again on each call.
TEST(FoldersTest, ExecutableFolderIsUsedOnlyWhenItHoldsConfigXml) {
    setProgramFolderOverride("");
    const std::string exeFolder = executableFolder();
    const std::string marker = exeFolder + "config.xml";
    ASSERT_FALSE(fileExists(marker)) << "the test binary's folder must not hold a config.xml";
    const std::string installed = ProgramFolder();
    EXPECT_NE(installed, exeFolder);
    EXPECT_TRUE(installed.ends_with("/share/quorvik/")) << installed;

    ASSERT_TRUE(writeFileAtomically(marker, "<config/>"));
    EXPECT_EQ(ProgramFolder(), exeFolder);
    ::unlink(marker.c_str());
    EXPECT_EQ(ProgramFolder(), installed);
}

TEST(FoldersTest, InstalledTreeIsFoundBesideTheExecutablesFolder) {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quorvik-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string root = std::string(pattern) + "/";
    const std::string builtIn = "/nonexistent/share/quorvik/";
    struct Case {
        const char* what;
        std::vector<std::string> configs;  // folders under root given a config.xml
        std::string exeFolder;             // under root, empty: unknown
        std::string expected;              // under root, or the built-in folder
    };
    // Order of choice: a config.xml in the executable's folder, then one in the same prefix's
    // share/quorvik/ folder beside bin/, then the built-in folder. Files from earlier rounds stay
    // in place, and each case uses its own prefix letter.
    const Case cases[] = {
        {"installed prefix", {"p/share/quorvik/"}, "p/bin/", "p/share/quorvik/"},
        {"the executable's own folder wins", {"q/bin/", "q/share/quorvik/"}, "q/bin/", "q/bin/"},
        {"another prefix's data is not taken", {"r/share/quorvik/"}, "s/bin/", builtIn},
        {"a data folder without config.xml", {}, "t/bin/", builtIn},
        {"executable folder unknown", {"u/share/quorvik/"}, "", builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : c.configs) {
            ASSERT_TRUE(createFolderPath(root + folder));
            ASSERT_TRUE(writeFileAtomically(root + folder + "config.xml", "<config/>"));
        }
        // This folder exists without a config.xml, so the "a data folder without config.xml" case
        // has a real but empty data folder.
        ASSERT_TRUE(createFolderPath(root + "t/share/quorvik/"));
        const std::string exeFolder = c.exeFolder.empty() ? std::string() : root + c.exeFolder;
        const std::string expected = c.expected == builtIn ? builtIn : root + c.expected;
        EXPECT_EQ(programFolderFor(exeFolder, builtIn), expected);
    }
    // The built-in folder gets its trailing '/', and an executable at the
    // root of the file system looks in /share/quorvik/ without underflowing.
    EXPECT_EQ(programFolderFor("", "/usr/share/quorvik"), "/usr/share/quorvik/");
    // For "/" the sibling data folder is /share/quorvik/, which holds no config.xml here, so the
    // built-in folder is returned.
    EXPECT_EQ(programFolderFor("/", builtIn), builtIn);
    // Removes the whole temporary tree, including the folders left by every case.
    std::system(("rm -rf '" + root + "'").c_str());
}

TEST(FoldersTest, SkinFolderFollowsTheTheme) {
    test::TempHome home;
    // The theme is global, so it is restored after the check.
    const std::string savedTheme = programSkinTheme();
    setProgramSkinTheme("dark");
    EXPECT_EQ(SkinFolder(), home.programFolder() + "skins/dark/");
    setProgramSkinTheme(savedTheme);
}

// The data folder is <XDG_DATA_HOME>/<device name> Files/ and the settings file is
// <XDG_CONFIG_HOME>/<device name>/settings.conf. The TempHome paths and the name QuorvikTest fill
// those in.
TEST(FoldersTest, UserFoldersFollowXdgVariablesAndDeviceName) {
    test::TempHome home;
    EXPECT_EQ(UserDataFolder(), home.root() + "/data/QuorvikTest Files/");
    EXPECT_EQ(settingsFilePath(), home.root() + "/config/QuorvikTest/settings.conf");

    // A trailing slash in the variable does not double the separator.
    ::setenv("XDG_DATA_HOME", (home.root() + "/data/").c_str(), 1);
    EXPECT_EQ(UserDataFolder(), home.root() + "/data/QuorvikTest Files/");

    // Unset or relative values fall back to the home folder.
    const char* savedHome = std::getenv("HOME");
    // HOME is copied before setenv, because the pointer from getenv may not stay valid after the
    // environment changes.
    const std::string oldHome = savedHome != nullptr ? savedHome : "";
    ::setenv("HOME", (home.root() + "/home").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
    // A relative XDG_CONFIG_HOME is treated as unset, so both folders fall back to HOME's
    // .local/share and .config.
    EXPECT_EQ(UserDataFolder(), home.root() + "/home/.local/share/QuorvikTest Files/");
    EXPECT_EQ(settingsFilePath(), home.root() + "/home/.config/QuorvikTest/settings.conf");
    if (savedHome != nullptr)
        ::setenv("HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// A '/' becomes '_'. An empty name becomes "_", and names that are exactly "." or ".." get a
// leading '_'. Dots inside a longer name are kept.
TEST(FoldersTest, DeviceNameNeverLeavesItsFolder) {
    struct Case {
        const char* name;
        const char* deviceName;
        const char* component;
    };
    const Case cases[] = {
        {"plain", "Quorvik", "Quorvik"},
        {"blank inside", "Quorvik Pro", "Quorvik Pro"},
        {"slash", "a/../b", "a_.._b"},
        {"empty", "", "_"},
        {"dot", ".", "_."},
        {"dot dot", "..", "_.."},
        {"dots inside", "..x", "..x"},
    };
    for (const Case& c : cases) EXPECT_EQ(devicePathComponent(c.deviceName), c.component) << c.name;

    test::TempHome home;
    // The cleaned component reaches both user paths, so ".." cannot climb out of the XDG folders.
    setProgramDeviceName("..");
    EXPECT_EQ(settingsFilePath(), home.root() + "/config/_../settings.conf");
    EXPECT_EQ(UserDataFolder(), home.root() + "/data/_.. Files/");
}

}  // namespace
}  // namespace quorvik
