// minizip's unzip interface behind unzipAll: one pass checks every name and
// the directory's sizes, a second writes, counting the bytes that really come
// out; any failure removes what the second pass wrote.
#include "update/Unzip.h"

#include <minizip/unzip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace quorvik {

namespace fs = std::filesystem;

namespace {

// Lets std::unique_ptr own the handle from unzOpen64, so each early return in unzipAll closes the
// archive.
struct UnzFileCloser {
    void operator()(void* file) const { unzClose(static_cast<unzFile>(file)); }
};
using UnzHandle = std::unique_ptr<void, UnzFileCloser>;

struct Entry {
    std::string name;
    std::uint64_t size = 0;
};

// Lists the entries; false when the archive's directory cannot be read.
bool listEntries(unzFile zip, std::vector<Entry>& entries, std::size_t maxEntries) {
    // Walks the directory in stored order; the writing pass in unzipAll walks it again in the same
    // order, so its i-th file matches entries[i].
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        // Checked before each entry is read: with maxEntries 1000, finding a 1001st entry makes
        // the whole listing fail.
        if (entries.size() >= maxEntries) return false;
        unz_file_info64 info{};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // A name of 1024 bytes or more comes back cut short, so the archive is refused rather than
        // a truncated name being checked.
        if (info.size_filename >= sizeof name) return false;
        entries.push_back({name, info.uncompressed_size});
        status = unzGoToNextFile(zip);
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

bool isDirectoryName(const std::string& name) { return !name.empty() && name.back() == '/'; }

}  // namespace

// Splits at '/' up to and including the last part and rejects any part that is exactly "..":
// "a/../b" fails on its second part, while "a..b" and "..." pass.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

UnzipResult unzipAll(const std::string& archive, const std::string& folder, const UnzipLimits& limits) {
    UnzHandle zip(unzOpen64(archive.c_str()));
    if (!zip) return UnzipResult::CannotOpen;
    unzFile z = static_cast<unzFile>(zip.get());

    std::vector<Entry> entries;
    if (!listEntries(z, entries, limits.maxEntries)) return UnzipResult::Refused;
    std::uint64_t claimed = 0;
    for (const Entry& entry : entries) {
        // All names and claimed sizes are checked before anything is created: two entries claiming
        // 200 MiB each sum to 400 MiB, above the 256 MiB default, and nothing is written.
        if (!isSafeEntryName(entry.name)) return UnzipResult::Refused;
        claimed += entry.size;
        if (claimed > limits.maxTotalBytes) return UnzipResult::Refused;
    }

    std::vector<fs::path> written;
    // Removes each file this pass opened for writing, newest first, ignoring errors, and hands the
    // result back.
    auto undo = [&written](UnzipResult result) {
        std::error_code ignored;
        for (auto it = written.rbegin(); it != written.rend(); ++it) fs::remove(*it, ignored);
        return result;
    };
    std::uint64_t total = 0;
    std::vector<char> buffer(64 * 1024);
    int status = unzGoToFirstFile(z);
    for (const Entry& entry : entries) {
        // The archive cursor has to stay on the file that matches this list element.
        if (status != UNZ_OK) return undo(UnzipResult::Failed);
        const fs::path target = fs::path(folder) / entry.name;
        std::error_code error;
        if (isDirectoryName(entry.name)) {
            fs::create_directories(target, error);
            if (error) return undo(UnzipResult::Failed);
            status = unzGoToNextFile(z);
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        if (error) return undo(UnzipResult::Failed);
        if (unzOpenCurrentFile(z) != UNZ_OK) return undo(UnzipResult::Failed);
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (out == nullptr) {
            unzCloseCurrentFile(z);
            return undo(UnzipResult::Failed);
        }
        written.push_back(target);
        bool ok = true;
        bool tooLarge = false;
        for (;;) {
            const int got = unzReadCurrentFile(z, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (got == 0) break;
            if (got < 0) {
                ok = false;
                break;
            }
            // Counts bytes as they really decompress across all entries, so an entry whose
            // directory size is small still stops once the running total passes maxTotalBytes.
            total += static_cast<std::uint64_t>(got);
            if (total > limits.maxTotalBytes) {
                tooLarge = true;
                break;
            }
            if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out) != static_cast<std::size_t>(got)) {
                ok = false;
                break;
            }
        }
        // The CRC is checked when the entry is closed after reading it whole.
        const int closeStatus = unzCloseCurrentFile(z);
        if (std::fclose(out) != 0) ok = false;
        // An overrun reports Refused even when a read or write also failed.
        if (tooLarge) return undo(UnzipResult::Refused);
        if (!ok || closeStatus != UNZ_OK) return undo(UnzipResult::Failed);
        status = unzGoToNextFile(z);
    }
    return UnzipResult::Done;
}

}  // namespace quorvik
