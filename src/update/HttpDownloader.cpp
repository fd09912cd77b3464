// libcurl behind the downloader: one easy handle per transfer, the status
// checked before a byte is kept, the body cut into the 10240-byte blocks the
// progress is counted in.
#include "update/HttpDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace quorvik {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        if (headers != nullptr) curl_slist_free_all(headers);
        if (curl != nullptr) curl_easy_cleanup(curl);
    }
};

// What one transfer collects while the body arrives.
struct Transfer {
    CURL* curl = nullptr;
    const std::atomic<bool>* active = nullptr;
    bool statusChecked = false;
    bool statusOk = false;
    bool aborted = false;
    // In memory (FetchText) ...
    std::string* text = nullptr;
    std::size_t maxBytes = 0;
    bool tooLong = false;
    // ... or to a file (DownloadToFile).
    std::string path;
    std::FILE* file = nullptr;
    bool fileFailed = false;
    // Progress over blocks.
    std::function<void(int)> progress;
    std::size_t blocks = 0;        // content length / block size
    std::size_t pending = 0;       // bytes of the block being filled
    std::size_t accumulator = 0;   // 90 per block read
};

long responseCode(CURL* curl) {
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

bool success(long code) { return code >= 200 && code <= 299; }

// Called when the first bytes of the body (or its end, for an empty one)
// arrive: the server's answer is known. A file target is created only now,
// so a server that is not reached or answers an error leaves no file.
bool startBody(Transfer& t) {
    if (t.statusChecked) return t.statusOk;
    t.statusChecked = true;
    t.statusOk = success(responseCode(t.curl));
    if (!t.statusOk) return false;
    if (t.progress) t.progress(8);
    if (!t.path.empty()) {
        std::remove(t.path.c_str());
        t.file = std::fopen(t.path.c_str(), "wb");
        if (t.file == nullptr) {
            t.fileFailed = true;
            return false;
        }
    }
    curl_off_t length = -1;
    curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    t.blocks = length > 0 ? static_cast<std::size_t>(length) / kHttpBlockSize : 0;
    if (t.progress) t.progress(10);
    return true;
}

// One block read: 90 shared over the blocks the length announced, never more
// than 100 (a length that is not a whole number of blocks gives one read more).
void blockRead(Transfer& t) {
    t.accumulator += 90;
    if (t.progress && t.blocks != 0)
        t.progress(static_cast<int>(std::min<std::size_t>(100, 10 + t.accumulator / t.blocks)));
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (!startBody(t)) return 0;
    if (!t.active->load()) {
        t.aborted = true;
        return 0;
    }
    if (t.text != nullptr) {
        if (t.text->size() + bytes > t.maxBytes) {
            t.tooLong = true;
            return 0;
        }
        t.text->append(data, bytes);
    }
    if (t.file != nullptr && std::fwrite(data, 1, bytes, t.file) != bytes) {
        t.fileFailed = true;
        return 0;
    }
    t.pending += bytes;
    while (t.pending >= kHttpBlockSize) {
        t.pending -= kHttpBlockSize;
        blockRead(t);
    }
    return bytes;
}

int onTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    Transfer& t = *static_cast<Transfer*>(user);
    if (t.active->load()) return 0;
    t.aborted = true;
    return 1;
}

bool isHttpsUrl(const char* url) {
    return url != nullptr && std::string_view(url).substr(0, 8) == "https://";
}

}  // namespace

HttpDownloader::HttpDownloader(HttpOptions options) : m_options(std::move(options)) {}

void HttpDownloader::post(const Progress& progress, int percent) {
    if (!progress || percent == m_lastProgress) return;
    m_lastProgress = percent;
    progress(percent);
}

namespace {

// Runs one transfer; the result code of both operations.
int perform(const HttpOptions& options, const std::string& url, Transfer& t, bool& verifiedHttps) {
    verifiedHttps = false;
    initCurlOnce();
    EasyHandle easy;
    if (easy.curl == nullptr) return kHttpNoSession;
    if (t.progress) t.progress(2);
    t.curl = easy.curl;
    CURL* c = easy.curl;
    // The server always answers afresh: nothing in between may serve a copy.
    for (const char* header : {"Accept: */*", "Cache-Control: no-cache", "Pragma: no-cache"})
        easy.headers = curl_slist_append(easy.headers, header);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_USERAGENT, kHttpUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, easy.headers);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(kHttpBlockSize));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, options.stallTimeoutMs / 1000));
    if (options.totalTimeoutMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

    const CURLcode code = curl_easy_perform(c);
    // An empty body never reaches the write callback: its answer is checked here.
    const bool ok = code == CURLE_OK && startBody(t) && !t.fileFailed && !t.tooLong;
    if (ok && t.pending > 0) blockRead(t);
    if (t.aborted) return kHttpAborted;
    if (!ok) return kHttpFailed;
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    verifiedHttps = isHttpsUrl(effective);
    return kHttpDone;
}

}  // namespace

int HttpDownloader::FetchText(const std::string& url, std::string& text, std::size_t maxBytes) {
    m_active.store(true);
    text.clear();
    Transfer t;
    t.active = &m_active;
    t.text = &text;
    t.maxBytes = maxBytes;
    HttpOptions options = m_options;
    options.totalTimeoutMs = options.textTimeoutMs;
    const int result = perform(options, url, t, m_lastVerifiedHttps);
    if (result != kHttpDone) text.clear();
    return result;
}

int HttpDownloader::DownloadToFile(const std::string& url, const std::string& path, const Progress& progress) {
    m_active.store(true);
    if (progress && m_lastProgress != 0) post(progress, 0);
    Transfer t;
    t.active = &m_active;
    t.path = path;
    t.progress = [this, &progress](int percent) { post(progress, percent); };
    const int result = perform(m_options, url, t, m_lastVerifiedHttps);
    if (t.file != nullptr && std::fclose(t.file) != 0 && result == kHttpDone) {
        std::remove(path.c_str());
        return kHttpFailed;
    }
    if (result != kHttpDone) {
        // A partial package is never left where it could be unpacked.
        if (t.file != nullptr) std::remove(path.c_str());
        return result;
    }
    post(progress, 100);
    return kHttpDone;
}

}  // namespace quorvik
