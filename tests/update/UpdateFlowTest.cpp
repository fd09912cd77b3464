// The update flow against real local servers: which versions are offered,
// and what a package does once accepted, including the packages that must
// never be run or written into the mouse.
#include "update/UpdateFlow.h"

#include "UpdateServer.h"
#include "ZipMaker.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <mutex>
#include <optional>

namespace quorvik::test {
namespace {

namespace fs = std::filesystem;

// Records what the flow tells the window.
class RecordingView : public UpdateView {
public:
    // One recorded showCheck call.
    struct Check {
        UpdateKind kind;
        UpdateCheck state;
        std::string version;
    };
    void showCheck(UpdateKind kind, UpdateCheck state, const std::string& version) override {
        checks.push_back({kind, state, version});
    }
    void offerUpdate(UpdateKind kind) override { offers.push_back(kind); }
    void downloadProgress(int percent) override { download.push_back(percent); }
    void firmwareProgress(int textId, int percent) override { firmware.emplace_back(textId, percent); }
    void updateEnded(UpdateKind kind, UpdateOutcome outcome) override { ended.emplace_back(kind, outcome); }
    // Records the path and returns true, as if the installer had launched, so the flow can finish
    // with Started.
    bool startInstaller(const std::string& path) override {
        installers.push_back(path);
        return true;
    }

    // Each vector logs one kind of call, in the order the flow made them.
    std::vector<Check> checks;
    std::vector<UpdateKind> offers;
    std::vector<int> download;
    std::vector<std::pair<int, int>> firmware;
    std::vector<std::pair<UpdateKind, UpdateOutcome>> ended;
    std::vector<std::string> installers;
};

class UpdateFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UpdateServers::start(); }
    static void TearDownTestSuite() { UpdateServers::stop(); }
    void SetUp() override {
        ASSERT_TRUE(UpdateServers::running()) << "the test servers did not start";
        // Only base is created here. The temp folder named in sources() is left to the flow, and
        // the tests remove it between cases.
        base = fs::temp_directory_path() / ("quorvik-update-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    // The CA file is always the HTTPS server's, even when the chosen server is plain HTTP.
    // Plain-HTTP cases therefore fail as NotSecure, not over certificates.
    UpdateSources sources(const UpdateServer& server, const std::string& localVersion = "1.0.4") const {
        UpdateSources s;
        s.softwareBase = server.url("/update");
        s.localVersion = localVersion;
        s.tempFolder = (base / "temp").string();
        s.http.caFile = https->caFile();
        return s;
    }
    // A zip's bytes, made in a scratch file.
    std::string zipOf(const ZipEntries& entries) const {
        const std::string path = (base / "made.zip").string();
        EXPECT_TRUE(makeZip(path, entries));
        std::string bytes = readWholeFile(path).value_or("");
        fs::remove(path);
        return bytes;
    }
    // Files anywhere below the test's folder, relative to it.
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), base).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    static constexpr UpdateServer*& https = UpdateServers::https;
    static constexpr UpdateServer*& http = UpdateServers::http;
    fs::path base;
    RecordingView view;
};

// "1.0.10" against "1.0.9" must be UpToDate, so the parts compare as numbers, not as text. "1.1"
// is newer than "1.0.4", and the trailing newline in "1.0.5\n" is tolerated.
TEST_F(UpdateFlowTest, SoftwareCheckOffersOnlyANewerVersion) {
    struct Case {
        const char* local;
        const char* served;  // nullptr: the server has no version file (404)
        UpdateCheck state;   // Unknown: nothing shown
    };
    const Case cases[] = {
        {"1.0.4", "1.0.5\n", UpdateCheck::Available},
        {"1.0.4", "1.0.4", UpdateCheck::UpToDate},
        {"1.0.4", "1.1", UpdateCheck::Available},
        {"1.0.10", "1.0.9", UpdateCheck::UpToDate},
        {"1.0.4", "1.0.5.10.11", UpdateCheck::Unknown},  // 11 characters: ignored
        {"1.0.4", nullptr, UpdateCheck::Unknown},         // the 404 page is never compared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " / " + (c.served != nullptr ? c.served : "(404)"));
        if (c.served != nullptr) {
            // serve and remove change the shared server, so each case sets the version file it
            // needs.
            https->serve("update/version", c.served);
        } else {
            https->remove("update/version");
        }
        RecordingView recorded;
        UpdateFlow flow(sources(*https, c.local), recorded);
        flow.CheckSoftwareVersion();
        EXPECT_EQ(flow.checkState(UpdateKind::Software), c.state);
        // Unknown means the view heard nothing and no server version was kept. Otherwise exactly
        // one check is shown, carrying the version the flow stored.
        if (c.state == UpdateCheck::Unknown) {
            EXPECT_TRUE(recorded.checks.empty());
            EXPECT_EQ(flow.serverVersion(UpdateKind::Software), "");
        } else {
            ASSERT_EQ(recorded.checks.size(), 1u);
            EXPECT_EQ(recorded.checks[0].state, c.state);
            EXPECT_EQ(recorded.checks[0].version, flow.serverVersion(UpdateKind::Software));
        }
        EXPECT_EQ(recorded.offers.size(), c.state == UpdateCheck::Available ? 1u : 0u);
    }
}

// The server version "105" is read in every case. An empty device version gives Unknown and no
// offer, while 104 and 105 compare normally.
TEST_F(UpdateFlowTest, FirmwareCheckComparesTheMousesOwnVersion) {
    https->serve("fw/mouse/version", "105");
    struct Case {
        const char* device;
        UpdateCheck state;
    };
    const Case cases[] = {{"104", UpdateCheck::Available}, {"105", UpdateCheck::UpToDate}, {"", UpdateCheck::Unknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        RecordingView recorded;
        UpdateFlow flow(sources(*https), recorded);
        // The version file is served at fw/mouse/version under the /fw base.
        flow.setFirmwareSource(https->url("/fw"), c.device);
        flow.CheckFirmwareVersion();
        EXPECT_EQ(flow.checkState(UpdateKind::Firmware), c.state);
        EXPECT_EQ(flow.serverVersion(UpdateKind::Firmware), "105");
        EXPECT_EQ(recorded.offers, c.state == UpdateCheck::Available ? std::vector<UpdateKind>{UpdateKind::Firmware}
                                                                      : std::vector<UpdateKind>{});
    }
}

// Accepts the offer of version 1.0.5 from `server` with `package` as the zip.
struct SoftwareCase {
    const char* name;
    bool overHttps;
    std::optional<ZipEntries> package;  // nullopt: the server has none (404)
    UpdateOutcome outcome;
    bool installerStarted;
};

// Each case first checks, which must produce one offer, then accepts it. Exactly one ended event
// must follow, whatever the outcome.
TEST_F(UpdateFlowTest, SoftwareUpdateRunsOnlyAVerifiedInstaller) {
    const SoftwareCase cases[] = {
        {"the package with its installer", true, ZipEntries{{"Mouse-Setup-1.0.5.run", "#!/bin/sh\n"}},
         UpdateOutcome::Started, true},
        {"a package without the installer: the program keeps running", true, ZipEntries{{"readme.txt", "x"}},
         UpdateOutcome::BadPackage, false},
        {"a package that climbs out of the folder", true,
         ZipEntries{{"Mouse-Setup-1.0.5.run", "#!/bin/sh\n"}, {"../outside.run", "x"}}, UpdateOutcome::BadPackage,
         false},
        {"no package on the server", true, std::nullopt, UpdateOutcome::DownloadFailed, false},
        {"the same package over plain HTTP", false, ZipEntries{{"Mouse-Setup-1.0.5.run", "#!/bin/sh\n"}},
         UpdateOutcome::NotSecure, false},
    };
    for (const SoftwareCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The temp folder is cleared so files from the previous case cannot satisfy this one's
        // checks.
        fs::remove_all(base / "temp");
        UpdateServer& server = c.overHttps ? *https : *http;
        server.serve("update/version", "1.0.5");
        if (c.package) {
            server.serve("update/Mouse-Setup-1.0.5.zip", zipOf(*c.package));
        } else {
            server.remove("update/Mouse-Setup-1.0.5.zip");
        }
        RecordingView recorded;
        UpdateFlow flow(sources(server), recorded);
        flow.CheckSoftwareVersion();
        ASSERT_EQ(recorded.offers.size(), 1u);
        flow.UpdateSoftware();

        ASSERT_EQ(recorded.ended.size(), 1u);
        EXPECT_EQ(recorded.ended[0].second, c.outcome);
        EXPECT_EQ(recorded.installers.size(), c.installerStarted ? 1u : 0u);
        // An entry escaping the folder would land here, one level above temp.
        EXPECT_FALSE(fs::exists(base / "outside.run"));
        // The downloaded zip is gone after every outcome.
        EXPECT_FALSE(fs::exists(base / "temp" / "Mouse-Setup-1.0.5.zip")) << "the package stays behind";
        if (c.installerStarted) {
            const fs::path installer = base / "temp" / "Mouse-Setup-1.0.5.run";
            EXPECT_EQ(recorded.installers[0], installer.string());
            // The unpacked installer must be executable by its owner before it is handed to
            // startInstaller.
            EXPECT_NE(fs::status(installer).permissions() & fs::perms::owner_exec, fs::perms::none);
        }
        if (c.outcome == UpdateOutcome::NotSecure) {
            EXPECT_FALSE(fs::exists(base / "temp" / "Mouse-Setup-1.0.5.run")) << "nothing fetched over plain HTTP is unpacked";
        }
        // A completed download shows 100 even when the package is then refused, as in the
        // BadPackage and NotSecure cases. A 404 never shows 100.
        if (c.outcome != UpdateOutcome::DownloadFailed) {
            ASSERT_FALSE(recorded.download.empty());
            EXPECT_EQ(recorded.download.back(), 100);
        } else {
            EXPECT_TRUE(std::find(recorded.download.begin(), recorded.download.end(), 100) == recorded.download.end())
                << "a failed download never shows 100";
        }
    }
}

TEST_F(UpdateFlowTest, FirmwareUpdateWritesOnlyAVerifiedImage) {
    struct Case {
        const char* name;
        bool overHttps;
        ZipEntries package;
        bool flashWorks;
        UpdateOutcome outcome;
        bool flashed;
    };
    // The image includes bytes outside printable text, so the comparison proves the bytes reach
    // the writer unchanged.
    const std::string image = "\x01\x02firmware image\xff";
    const Case cases[] = {
        {"a sound package", true, {{"firmware-105.bin", image}}, true, UpdateOutcome::Started, true},
        {"the loader refuses", true, {{"firmware-105.bin", image}}, false, UpdateOutcome::FlashFailed, true},
        {"an empty image", true, {{"firmware-105.bin", ""}}, true, UpdateOutcome::BadPackage, false},
        {"no image in the package", true, {{"notes.txt", "x"}}, true, UpdateOutcome::BadPackage, false},
        {"over plain HTTP", false, {{"firmware-105.bin", image}}, true, UpdateOutcome::NotSecure, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(base / "temp");
        UpdateServer& server = c.overHttps ? *https : *http;
        server.serve("fw/mouse/version", "105");
        server.serve("fw/mouse/firmware-105.zip", zipOf(c.package));
        RecordingView recorded;
        UpdateFlow flow(sources(server), recorded);
        flow.setFirmwareSource(server.url("/fw"), "104");
        flow.CheckFirmwareVersion();
        ASSERT_EQ(recorded.offers.size(), 1u);
        std::vector<std::string> written;
        // The writer gets the image bytes once; its return value tells the flow whether the write
        // worked.
        flow.UpdateFirmware([&](std::span<const std::uint8_t> bytes) {
            written.emplace_back(bytes.begin(), bytes.end());
            return c.flashWorks;
        });
        ASSERT_EQ(recorded.ended.size(), 1u);
        EXPECT_EQ(recorded.ended[0].second, c.outcome);
        EXPECT_EQ(written.size(), c.flashed ? 1u : 0u);
        if (c.flashed) {
            EXPECT_EQ(written[0], image);
        }
        // Whatever the outcome, no .zip or .bin file may remain anywhere under base.
        for (const std::string& left : filesLeft()) {
            EXPECT_TRUE(left.find(".zip") == std::string::npos && left.find(".bin") == std::string::npos)
                << left << ": the package and the image are deleted";
        }
        ASSERT_FALSE(recorded.firmware.empty());
        // Firmware progress always opens at 5 with the downloading text.
        EXPECT_EQ(recorded.firmware.front(), (std::pair<int, int>{kTextDownloading, 5}));
        // The last post is (kTextDone, 100) exactly when the outcome is Started, and never on any
        // failure.
        const bool done = recorded.firmware.back() == std::pair<int, int>{kTextDone, 100};
        EXPECT_EQ(done, c.outcome == UpdateOutcome::Started) << "100 % done only when it is";
    }
}

}  // namespace
}  // namespace quorvik::test
