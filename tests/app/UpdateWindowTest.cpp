// Updates as the user meets them, against a local update server: the window
// offers the newer version, shows the download, starts the installer and
// ends; a package that did not come over verified HTTPS is never run; a
// newer firmware is written into the simulated mouse's loader.
#include "MainWindowFixture.h"
#include "ProcessHelpers.h"

#include "../update/UpdateServer.h"
#include "../update/ZipMaker.h"

#include <filesystem>

namespace quorvik::test {
namespace {

namespace fs = std::filesystem;

// Each test points the window's update sources at one of the suite-wide servers before `start`,
// then reads the outcome from the modal log, marker files and the temp folder.
class UpdateWindowTest : public MainWindowFixture {
protected:
    // Both servers are started once for the whole suite, and `SetUp` fails each test when they are
    // not running.
    static void SetUpTestSuite() { UpdateServers::start(); }
    static void TearDownTestSuite() { UpdateServers::stop(); }
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(UpdateServers::running()) << "the test servers did not start";
        // The update pop-ups stay until the worker ends them.
        backend.setModalWaitTimeout(std::chrono::milliseconds(20000));
    }
    // The modal wait goes back to 0 before the base teardown destroys the window.
    void TearDown() override {
        backend.setModalWaitTimeout(std::chrono::milliseconds(0));
        MainWindowFixture::TearDown();
    }

    // The local version "1.0.0" makes a served "1.0.1" newer. The HTTPS server's CA file is set
    // even when the plain HTTP server is used. The firmware base is empty, so only the program
    // update is checked unless a test sets it.
    UpdateSources sourcesFor(const UpdateServer& server) const {
        UpdateSources sources;
        sources.localVersion = "1.0.0";
        sources.tempFolder = m_root + "/temp";
        sources.http.caFile = https->caFile();
        sources.firmwareBase = std::string();
        sources.softwareBase = server.url("/update");
        return sources;
    }
    // The archive is built on disk, read back as bytes and deleted. A failed `makeZip` is a
    // non-fatal expectation, and a failed read gives an empty string.
    std::string zipOf(const ZipEntries& entries) const {
        const std::string path = m_root + "/made.zip";
        EXPECT_TRUE(makeZip(path, entries));
        std::string bytes = readWholeFile(path).value_or("");
        fs::remove(path);
        return bytes;
    }
    // The titles of the modal windows run since `from` records.
    std::vector<std::string> modalTitles(std::size_t from = 0) const {
        std::vector<std::string> titles;
        const auto log = backend.modalLog();
        for (std::size_t i = from; i < log.size(); ++i) titles.push_back(log[i].title);
        return titles;
    }

    // These are references to the suite's pointers, so they see the servers `SetUpTestSuite`
    // created.
    static constexpr UpdateServer*& https = UpdateServers::https;
    static constexpr UpdateServer*& http = UpdateServers::http;
};

TEST_F(UpdateWindowTest, AcceptedProgramUpdateRunsTheInstallerOnlyFromVerifiedHttps) {
    struct Case {
        const char* name;
        bool overHttps;
        bool installed;
    };
    // Both cases run in one test. Each pass deletes the marker and the temp folder, so nothing
    // from the previous pass is counted.
    for (const Case& c : {Case{"over HTTPS: installed, the program ends", true, true},
                          Case{"over plain HTTP: the user is told, nothing runs", false, false}}) {
        SCOPED_TRACE(c.name);
        UpdateServer& server = c.overHttps ? *https : *http;
        const std::string marker = m_root + "/installer-ran";
        fs::remove(marker);
        fs::remove_all(m_root + "/temp");
        server.serve("update/version", "1.0.1\n");
        server.serve("update/Mouse-Setup-1.0.1.zip",
                     zipOf({{"Mouse-Setup-1.0.1.run", "#!/bin/sh\necho ran > '" + marker + "'\n"}}));
        updateSources = sourcesFor(server);

        // The modal log keeps growing across passes, so only the records from this pass are
        // compared.
        const std::size_t from = backend.modalLog().size();
        // Answers are used in queue order: 1 accepts the update, and over HTTP the later notice
        // box gets 2.
        backend.answerModal("MessageBox", 1);                       // "update now?" yes
        if (!c.installed) backend.answerModal("MessageBox", 2);  // do not open the website
        start({});
        if (c.installed) {
            ASSERT_TRUE(waitFor([&] { return window->exitRequested(); }, 20000));
            EXPECT_TRUE(waitForFile(marker, 10000)) << "the installer did not run";
            EXPECT_EQ(modalTitles(from), (std::vector<std::string>{"MessageBox", "UpdateProcessDlg"}));
        } else {
            // The third box is the notice about the unverified download. The 200 ms sleep gives a
            // wrongly started installer time to write the marker.
            ASSERT_TRUE(waitFor([&] { return modalTitles(from).size() == 3; }, 20000));
            EXPECT_EQ(modalTitles(from), (std::vector<std::string>{"MessageBox", "UpdateProcessDlg", "MessageBox"}));
            EXPECT_FALSE(window->exitRequested());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(fs::exists(marker));
            EXPECT_FALSE(fs::exists(m_root + "/temp/Mouse-Setup-1.0.1.run"));
        }
        // The downloaded archive is gone in both cases.
        EXPECT_FALSE(fs::exists(m_root + "/temp/Mouse-Setup-1.0.1.zip"));
        // The window and the store are closed so the next pass starts fresh ones.
        window->DestroyWindow();
        window.reset();
        SettingsStore::instance().close();
    }
}

TEST_F(UpdateWindowTest, NewerFirmwareIsWrittenIntoTheMouse) {
    std::string image;
    // The image is 300 bytes, with byte i being i*7 cut to 8 bits; for example i = 40 gives 280,
    // stored as 24.
    for (int i = 0; i < 300; ++i) image.push_back(static_cast<char>(i * 7));
    https->serve("fw/mouse/version", "999");
    https->serve("fw/mouse/firmware-999.zip", zipOf({{"firmware-999.bin", image}}));
    updateSources = sourcesFor(*https);
    // With the program update source cleared, only the firmware check can offer an update.
    updateSources->softwareBase.clear();
    updateSources->firmwareBase = https->url("/fw");

    std::vector<VirtualMouseConfig> mice = simulatedMice();
    mice.erase(mice.begin());  // the wired mouse alone: its release names its firmware
    backend.answerModal("MessageBox", 1);
    start(mice);
    auto mouse = sim->device(0);
    // Exactly one completed flash is awaited, then the two modal windows: the question and the
    // tip.
    ASSERT_TRUE(waitFor([&] { return mouse->completedFlashes() == 1; }, 20000));
    ASSERT_TRUE(waitFor([&] { return modalTitles().size() == 2; }, 5000));
    EXPECT_EQ(modalTitles(), (std::vector<std::string>{"MessageBox", "UpdateTipDlg"}));
    const std::vector<std::uint8_t> flashed = mouse->flashedImage();
    // The flash may be longer than the image, so only its first 300 bytes are compared.
    ASSERT_GE(flashed.size(), image.size());
    // The loader pads the last record with 0xFF.
    EXPECT_EQ(std::vector<std::uint8_t>(flashed.begin(), flashed.begin() + static_cast<long>(image.size())),
              std::vector<std::uint8_t>(image.begin(), image.end()));
    // Neither the extracted image nor the archive is left in the temp folder.
    EXPECT_FALSE(fs::exists(m_root + "/temp/firmware-999.bin"));
    EXPECT_FALSE(fs::exists(m_root + "/temp/firmware-999.zip"));
}

}  // namespace
}  // namespace quorvik::test
