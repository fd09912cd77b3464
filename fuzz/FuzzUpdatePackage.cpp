// Fuzzes what an update server sends: the bytes become a downloaded package
// that is unpacked into a scratch folder (nothing may land outside it), and a
// version text that is taken and compared.
#include "update/Unzip.h"
#include "update/Versions.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
    static const fs::path folder = [] {
        const fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("quorvik_fuzz_update_" + std::to_string(::getpid()));
    }();
    static const int cleanup = std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    (void)cleanup;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string version = quorvik::serverVersionText(bytes, quorvik::kMaxSoftwareVersionLength);
    if (!version.empty()) {
        quorvik::CompareVersions("1.0.4", version);
        quorvik::firmwareVersionShown(version);
    }

    const fs::path folder = scratch();
    const fs::path unpacked = folder / "temp";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(unpacked);
    const fs::path zip = folder / "package.zip";
    if (std::FILE* f = std::fopen(zip.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    quorvik::UnzipLimits limits;
    limits.maxTotalBytes = 4 * 1024 * 1024;
    const quorvik::UnzipResult result = quorvik::unzipAll(zip.string(), unpacked.string(), limits);
    // Whatever the archive says, only the package and what lies below temp/ exist.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (entry.path() != zip && entry.path() != unpacked && path.rfind(unpacked.string() + "/", 0) != 0)
            std::abort();
    }
    if (result != quorvik::UnzipResult::Done) {
        for (const auto& entry : fs::recursive_directory_iterator(unpacked))
            if (entry.is_regular_file()) std::abort();  // a refused or failed archive leaves no file
    }
    return 0;
}
