// Fetches the update server's small version texts into memory and downloads
// update packages to disk, over libcurl. Runs on the device worker and blocks
// it until the transfer ends or gives up; another thread may only Abort().
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace quorvik {

// Results of both operations.
inline constexpr int kHttpDone = 1;
inline constexpr int kHttpNoSession = 0;    // the HTTP client could not be set up
inline constexpr int kHttpFailed = -1;      // not reached, not 2xx, a read or the file failed
inline constexpr int kHttpAborted = -2;     // Abort() stopped it

inline constexpr const char* kHttpUserAgent = "IIC2.0/PC 5.5.0000";
inline constexpr std::size_t kHttpBlockSize = 10240;

struct HttpOptions {
    // Certificates to trust instead of the system's (a test's own authority).
    std::string caFile;
    // Giving up: no connection within this time, or no byte for this long.
    long connectTimeoutMs = 10000;
    long stallTimeoutMs = 20000;
    // The whole transfer of a package, 0 for no limit ...
    long totalTimeoutMs = 0;
    // ... and of a version text, which never keeps the worker long.
    long textTimeoutMs = 15000;
};

class HttpDownloader {
public:
    // Percent 0 to 100, posted only when it differs from the last one posted.
    using Progress = std::function<void(int percent)>;

    explicit HttpDownloader(HttpOptions options = {});

    // The whole response body. A body that is not 2xx, or longer than
    // `maxBytes`, is a failed request.
    int FetchText(const std::string& url, std::string& text, std::size_t maxBytes = 64 * 1024);
    // Writes the body to `path` (replaced once the server answered 2xx; a
    // failed or aborted transfer deletes it again). Progress 2 when the
    // client is set up, 8 when the server answered, 10 before the body, then
    // 90 shared out over the body's 10240-byte blocks, 100 at the end.
    int DownloadToFile(const std::string& url, const std::string& path, const Progress& progress = {});
    // Stops the transfer that runs, after the block it is reading.
    void Abort() { m_active.store(false); }

    // Whether the last successful transfer came over HTTPS with the server's
    // certificate verified (verification is never switched off).
    bool lastWasVerifiedHttps() const { return m_lastVerifiedHttps; }

private:
    void post(const Progress& progress, int percent);

    HttpOptions m_options;
    std::atomic<bool> m_active{false};
    int m_lastProgress = 0;
    bool m_lastVerifiedHttps = false;
};

}  // namespace quorvik
