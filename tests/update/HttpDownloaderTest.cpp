// The downloader against a real local server: the progress it posts, what it
// sends, error statuses, certificates, and transfers that stop or never end.
#include "update/HttpDownloader.h"

#include "UpdateServer.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace quorvik::test {
namespace {

class HttpDownloaderTest : public ::testing::Test {
protected:
    // The servers start once for the whole suite, not once per test, so a file served by one test
    // stays on the server for later ones. Each test therefore serves its own files before it
    // fetches them.
    static void SetUpTestSuite() { UpdateServers::start(); }
    static void TearDownTestSuite() { UpdateServers::stop(); }
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before its body runs. A server that never came
        // up then shows as this one message rather than as a string of network failures.
        ASSERT_TRUE(UpdateServers::running()) << "the test servers did not start";
        // The process id keeps two test runs on one machine from sharing a download target.
        // Removing the file first clears anything a crashed earlier run left, so the "no file"
        // checks start clean.
        target = std::filesystem::temp_directory_path() / ("quorvik-download-" + std::to_string(::getpid()));
        std::filesystem::remove(target);
    }
    void TearDown() override { std::filesystem::remove(target); }

    // Options that trust the test server's own certificate authority file. The systemTrust case
    // below shows that a download fails without it.
    static HttpOptions trusting() {
        HttpOptions options;
        options.caFile = https->caFile();
        return options;
    }
    // How many requests `path` reached the server with.
    static int hits(const std::string& path) {
        // Asks the server's /_hits endpoint for the count as text. Any failure returns -1, which
        // can never equal an expected count.
        HttpDownloader probe(trusting());
        std::string text;
        return probe.FetchText(https->url("/_hits" + path), text) == kHttpDone ? std::atoi(text.c_str()) : -1;
    }

    // These are references to the suite's shared server pointers, so the tests see whatever
    // UpdateServers::start() set them to.
    static constexpr UpdateServer*& https = UpdateServers::https;
    static constexpr UpdateServer*& http = UpdateServers::http;
    std::filesystem::path target;
};

// The expected lists start 2, 8, 10 before any body arrives, then share the last 90 points over
// the announced length. With 30720 bytes in three 10240-byte blocks, each block adds 30: 40, 70,
// 100. With 20481 bytes, the first block is about half of the total, which gives 55, and then only
// the final 100 follows.
TEST_F(HttpDownloaderTest, ProgressRunsOverTheBlocksTheLengthAnnounces) {
    struct Case {
        const char* name;
        std::size_t bytes;
        const char* path;  // prefix: with or without a length
        std::vector<int> progress;
    };
    const Case cases[] = {
        {"three whole blocks", 30720, "/", {2, 8, 10, 40, 70, 100}},
        {"less than a block: nothing between 10 and 100", 5000, "/", {2, 8, 10, 100}},
        {"an empty body", 0, "/", {2, 8, 10, 100}},
        {"two blocks and a bit: never over 100", 10241 + 10240, "/", {2, 8, 10, 55, 100}},
        {"no length: nothing between 10 and 100", 30720, "/nolength/", {2, 8, 10, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Serving under the same name each time replaces the previous case's body on the server.
        const std::string body(c.bytes, 'q');
        https->serve("package.zip", body);
        HttpDownloader downloader(trusting());
        std::vector<int> posted;
        EXPECT_EQ(downloader.DownloadToFile(https->url(std::string(c.path) + "package.zip"), target.string(),
                                            [&](int percent) { posted.push_back(percent); }),
                  kHttpDone);
        EXPECT_EQ(posted, c.progress);
        // value_or("<missing>") turns a missing file into a failed comparison instead of an
        // exception. It also tells the empty-body case apart from no file at all.
        EXPECT_EQ(readWholeFile(target.string()).value_or("<missing>"), body);
        EXPECT_TRUE(downloader.lastWasVerifiedHttps());
    }
}

// The expected list opens with 0 before 2, 8, 10. So the second transfer posts a reset rather than
// continuing from the first run's 100.
TEST_F(HttpDownloaderTest, ASecondDownloadStartsFromZero) {
    https->serve("small.zip", std::string(100, 's'));
    HttpDownloader downloader(trusting());
    std::vector<int> posted;
    auto record = [&](int percent) { posted.push_back(percent); };
    ASSERT_EQ(downloader.DownloadToFile(https->url("/small.zip"), target.string(), record), kHttpDone);
    posted.clear();
    ASSERT_EQ(downloader.DownloadToFile(https->url("/small.zip"), target.string(), record), kHttpDone);
    EXPECT_EQ(posted, (std::vector<int>{0, 2, 8, 10, 100}));
}

// Both fetches of /version must reach the server, giving a count of 2, so neither answer may come
// from a cache. /_headers returns the request headers as text so each one can be searched for.
TEST_F(HttpDownloaderTest, EveryFetchReachesTheServerWithTheProgramsHeaders) {
    https->serve("version", "1.0.5\n");
    HttpDownloader downloader(trusting());
    std::string text;
    ASSERT_EQ(downloader.FetchText(https->url("/version"), text), kHttpDone);
    EXPECT_EQ(text, "1.0.5\n");
    ASSERT_EQ(downloader.FetchText(https->url("/version"), text), kHttpDone);
    EXPECT_EQ(hits("/version"), 2);

    std::string headers;
    ASSERT_EQ(downloader.FetchText(https->url("/_headers"), headers), kHttpDone);
    EXPECT_NE(headers.find("User-Agent: IIC2.0/PC 5.5.0000"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Accept: */*"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Cache-Control: no-cache"), std::string::npos) << headers;
    EXPECT_NE(headers.find("Pragma: no-cache"), std::string::npos) << headers;
}

// Every case must fail as a text fetch and as a file download alike. The text must be emptied, and
// no target file may be left behind.
TEST_F(HttpDownloaderTest, FailuresAreResultsAndLeaveNoFile) {
    https->serve("big-version", std::string(5000, '1'));
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
    };
    // A default-constructed HttpOptions has no caFile, so only the system's authorities are
    // consulted.
    HttpOptions systemTrust;  // the system's authorities do not know the test certificate
    const Case cases[] = {
        {"404 page", https->url("/status/404"), trusting()},
        {"500 page", https->url("/status/500"), trusting()},
        {"certificate not trusted", https->url("/big-version"), systemTrust},
        {"nobody listening", "http://127.0.0.1:1/version", trusting()},
        {"not a web address", "ftp://127.0.0.1/version", trusting()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpDownloader downloader(c.options);
        // The text is pre-filled so the check proves FetchText clears its output on failure rather
        // than leaving it untouched.
        std::string text = "left over";
        EXPECT_EQ(downloader.FetchText(c.url, text), kHttpFailed);
        EXPECT_EQ(text, "");
        EXPECT_EQ(downloader.DownloadToFile(c.url, target.string()), kHttpFailed);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // A text longer than asked for is no answer either.
    HttpDownloader downloader(trusting());
    std::string text;
    // The third argument caps the text length. The 5000-byte body exceeds 4096, so the fetch fails
    // and the output stays empty.
    EXPECT_EQ(downloader.FetchText(https->url("/big-version"), text, 4096), kHttpFailed);
    EXPECT_EQ(text, "");
}

// A plain http URL still succeeds even with a caFile set, but lastWasVerifiedHttps must report
// false.
TEST_F(HttpDownloaderTest, PlainHttpWorksButIsNotVerified) {
    http->serve("version", "1.0.5");
    HttpDownloader downloader(trusting());
    std::string text;
    ASSERT_EQ(downloader.FetchText(http->url("/version"), text), kHttpDone);
    EXPECT_EQ(text, "1.0.5");
    EXPECT_FALSE(downloader.lastWasVerifiedHttps());
}

// /endless never finishes its body. The aborter waits until progress reaches 10, the point where
// body blocks begin in the progress test, then waits 200 ms more and calls Abort from its own
// thread while DownloadToFile is still blocked.
TEST_F(HttpDownloaderTest, AbortStopsABodyThatNeverEnds) {
    HttpDownloader downloader(trusting());
    std::atomic<bool> started{false};
    std::thread aborter([&] {
        while (!started.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        downloader.Abort();
    });
    const auto begin = std::chrono::steady_clock::now();
    const int result = downloader.DownloadToFile(https->url("/endless"), target.string(), [&](int percent) {
        if (percent >= 10) started.store(true);
    });
    aborter.join();
    EXPECT_EQ(result, kHttpAborted);
    // The 10-second bound shows the abort itself ended the transfer, not some timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_FALSE(std::filesystem::exists(target)) << "a partial package stays behind";
}

// /stall stops sending partway. A 1000 ms stall timeout must end the download well inside 15
// seconds and remove the partial file.
TEST_F(HttpDownloaderTest, AServerThatStopsSendingIsGivenUp) {
    HttpOptions options = trusting();
    options.stallTimeoutMs = 1000;
    HttpDownloader downloader(options);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(downloader.DownloadToFile(https->url("/stall"), target.string()), kHttpFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
    EXPECT_FALSE(std::filesystem::exists(target));

    // For text fetches, textTimeoutMs governs. The stall timeout is raised to 60000 so that only
    // the 1500 ms text limit can end this fetch within 15 seconds.
    options.textTimeoutMs = 1500;
    options.stallTimeoutMs = 60000;
    HttpDownloader checker(options);
    std::string text;
    const auto checkBegin = std::chrono::steady_clock::now();
    EXPECT_EQ(checker.FetchText(https->url("/stall"), text), kHttpFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - checkBegin, std::chrono::seconds(15));
}

}  // namespace
}  // namespace quorvik::test
