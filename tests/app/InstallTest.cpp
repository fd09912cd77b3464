// The installed program: `cmake --install` into a temporary prefix lays out
// the program, its data, the udev rules and the desktop files and nothing
// else, and the program started from there (off-screen, simulated mice) finds
// its data beside its prefix instead of the build tree or the built-in folder.
#include "ProcessHelpers.h"
#include "app/startup/SingleInstance.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvik::test {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = QUORVIK_APP_ID;
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Width and height of a PNG file from its header; {0, 0} when it is none.
std::pair<unsigned, unsigned> pngSize(const std::string& path) {
    const std::string data = readWholeFile(path).value_or("");
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || data.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

bool toolInstalled(const char* tool) {
    return ::access((std::string("/usr/bin/") + tool).c_str(), X_OK) == 0;
}

// Every regular file under `root`, relative to it, sorted.
std::set<std::string> filesUnder(const std::string& root) {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// The "vvvv:pppp" identities of config.xml's <mode> elements, read with a
// pattern of its own so the rules file is checked against the text, not
// against the loader that made it. Ids are hex, with or without "0x".
std::set<std::string> configIdentities(const std::string& configXml) {
    std::set<std::string> ids;
    const std::regex modeTag(R"(<mode\b[^>]*>)");
    const std::regex vidAttribute(R"re(\bvid\s*=\s*"(?:0[xX])?([0-9A-Fa-f]{1,4})")re");
    const std::regex pidAttribute(R"re(\bpid\s*=\s*"(?:0[xX])?([0-9A-Fa-f]{1,4})")re");
    for (auto it = std::sregex_iterator(configXml.begin(), configXml.end(), modeTag); it != std::sregex_iterator();
         ++it) {
        const std::string tag = it->str();
        std::smatch vid, pid;
        if (!std::regex_search(tag, vid, vidAttribute) || !std::regex_search(tag, pid, pidAttribute)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%04x:%04x", static_cast<unsigned>(std::stoul(vid[1], nullptr, 16)),
                      static_cast<unsigned>(std::stoul(pid[1], nullptr, 16)));
        ids.insert(text);
    }
    return ids;
}

class InstallTest : public testing::Test {
protected:
    // One installation per test binary run: ctest runs each case in a process
    // of its own, so each case installs afresh into its own prefix.
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-install-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_prefix = m_root + "/prefix";
        const pid_t install = spawn({QUORVIK_CMAKE_COMMAND, "--install", QUORVIK_BINARY_DIR, "--prefix", m_prefix},
                                    nullptr, m_root + "/install.log");
        ASSERT_GT(install, 0);
        ASSERT_EQ(waitForExit(install, 50000), 0) << readWholeFile(m_root + "/install.log").value_or("");
    }
    void TearDown() override {
        for (pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    // The installed program with homes of its own under the test's folder.
    pid_t launchInstalled(const std::vector<std::string>& arguments) {
        ::mkdir((m_root + "/runtime").c_str(), 0700);
        std::vector<std::string> env = {
            "XDG_CONFIG_HOME=" + m_root + "/config", "XDG_DATA_HOME=" + m_root + "/data",
            "XDG_RUNTIME_DIR=" + m_root + "/runtime", "HOME=" + m_root, "PATH=/usr/bin:/bin",
            "QT_QPA_PLATFORM=offscreen"};
        addSanitizerOptions(env);
        std::vector<std::string> args = {m_prefix + "/bin/quorvik"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        const pid_t pid = spawn(args, &env, m_root + "/program.log");
        if (pid > 0) m_started.push_back(pid);
        return pid;
    }

    std::string m_root;
    std::string m_prefix;
    std::vector<pid_t> m_started;
};

TEST_F(InstallTest, TreeHoldsTheProgramItsDataAndTheRulesAndNothingElse) {
    const std::set<std::string> installed = filesUnder(m_prefix);
    std::set<std::string> expected = {"bin/quorvik", "lib/udev/rules.d/70-quorvik.rules",
                                      "share/applications/" + kAppId + ".desktop",
                                      "share/metainfo/" + kAppId + ".metainfo.xml",
                                      "share/icons/hicolor/scalable/apps/" + kAppId + ".svg"};
    for (int size : kIconSizes)
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
                        kAppId + ".png");
    // Every file of data/, unchanged, under share/quorvik/.
    for (const std::string& file : filesUnder(QUORVIK_SOURCE_DIR "/data")) {
        expected.insert("share/quorvik/" + file);
        EXPECT_EQ(readWholeFile(m_prefix + "/share/quorvik/" + file),
                  readWholeFile(QUORVIK_SOURCE_DIR "/data/" + file))
            << file;
    }
    for (const std::string& file : expected) EXPECT_TRUE(installed.count(file)) << "missing: " << file;
    for (const std::string& file : installed) EXPECT_TRUE(expected.count(file)) << "not expected: " << file;
    EXPECT_EQ(::access((m_prefix + "/bin/quorvik").c_str(), X_OK), 0);
}

TEST_F(InstallTest, RulesFileGrantsEveryIdentityOfConfigXmlAndNothingElse) {
    const std::string rulesFolder = m_prefix + "/lib/udev/rules.d/";
    const std::set<std::string> rulesFiles = filesUnder(rulesFolder);
    ASSERT_EQ(rulesFiles.size(), 1u);
    // The seat rules that turn the tag into access run at 73: ours must run before.
    const std::string name = *rulesFiles.begin();
    EXPECT_LT(std::atoi(name.c_str()), 73) << name;
    EXPECT_TRUE(name.ends_with("-quorvik.rules")) << name;

    const std::optional<std::string> rules = readWholeFile(rulesFolder + name);
    const std::optional<std::string> config = readWholeFile(m_prefix + "/share/quorvik/config.xml");
    ASSERT_TRUE(rules && config);
    const std::set<std::string> wanted = configIdentities(*config);
    ASSERT_FALSE(wanted.empty());

    const std::regex ruleLine(
        R"re(SUBSYSTEM=="hidraw", ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    std::set<std::string> granted;
    std::size_t lines = 0;
    std::istringstream in(*rules);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++lines;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, ruleLine)) << "unexpected rule: " << line;
        granted.insert(match[1].str() + ":" + match[2].str());
    }
    EXPECT_EQ(granted, wanted);
    EXPECT_EQ(lines, granted.size()) << "an identity is listed twice";
    EXPECT_EQ(rules->find("MODE"), std::string::npos) << "access goes to the seat's user, never to everyone";
}

TEST_F(InstallTest, DesktopEntryMetainfoAndIconsNameTheApplicationIdAndValidate) {
    const std::string desktop = m_prefix + "/share/applications/" + kAppId + ".desktop";
    const std::string metainfo = m_prefix + "/share/metainfo/" + kAppId + ".metainfo.xml";
    const std::string entry = readWholeFile(desktop).value_or("");
    EXPECT_NE(entry.find("\nExec=quorvik\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
    const std::string info = readWholeFile(metainfo).value_or("");
    EXPECT_NE(info.find("<id>" + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"), std::string::npos);

    for (int size : kIconSizes) {
        const std::string png = m_prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" +
                                std::to_string(size) + "/apps/" + kAppId + ".png";
        EXPECT_EQ(pngSize(png), std::make_pair(unsigned(size), unsigned(size))) << png;
    }

    // The validators, where the setup script installed them.
    struct Check {
        const char* tool;
        std::vector<std::string> command;
    };
    const Check checks[] = {
        {"desktop-file-validate", {"/usr/bin/desktop-file-validate", desktop}},
        {"appstreamcli", {"/usr/bin/appstreamcli", "validate", "--no-net", metainfo}},
    };
    int ran = 0;
    for (const Check& check : checks) {
        if (!toolInstalled(check.tool)) continue;
        ++ran;
        const std::string log = m_root + "/" + check.tool + ".log";
        const pid_t pid = spawn(check.command, nullptr, log);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(waitForExit(pid, 30000), 0) << check.tool << ":\n" << readWholeFile(log).value_or("");
    }
    if (ran < 2) GTEST_SKIP() << "desktop-file-validate or appstreamcli missing (scripts/setup installs them)";
}

TEST_F(InstallTest, InstalledProgramFindsItsDataInItsPrefix) {
    // The build tree's bin/ holds a copy of the data; the installed bin/ must not.
    ASSERT_FALSE(fileExists(m_prefix + "/bin/config.xml"));
    const pid_t program = launchInstalled({"--simulate", "-hide"});
    ASSERT_GT(program, 0);
    SingleInstance probe("Quorvik", m_root + "/runtime");
    ASSERT_TRUE(waitForFile(probe.socketPath(), 30000))
        << "the installed program never listened:\n" << readWholeFile(m_root + "/program.log").value_or("");

    // The simulated mice are models of config.xml whose descriptions come from
    // share/quorvik/device/: the first model's database appears once its
    // description was read.
    EXPECT_TRUE(waitForFile(m_root + "/data/Quorvik Files/db/quorvik_m1_data1.db", 30000))
        << readWholeFile(m_root + "/program.log").value_or("");
    ASSERT_TRUE(retryFor(10000, [&] { return probe.sendRequest(InstanceRequest::Exit); }))
        << readWholeFile(m_root + "/program.log").value_or("");
    EXPECT_EQ(waitForExit(program, 30000), 0) << readWholeFile(m_root + "/program.log").value_or("");
    std::erase(m_started, program);
}

}  // namespace
}  // namespace quorvik::test
