// Unpacks a downloaded update package (a zip archive) into the update folder.
// Archives come from the network: an entry may not leave the folder, and the
// whole may not unpack to more than a package could need.
#pragma once

#include <cstdint>
#include <string>

namespace quorvik {

struct UnzipLimits {
    std::uint64_t maxTotalBytes = 256ull * 1024 * 1024;  // all entries together
    std::size_t maxEntries = 1000;
};

enum class UnzipResult {
    Done,
    CannotOpen,   // missing, or not a zip archive
    Refused,      // an entry's name leaves the folder, or the archive is too large: nothing written
    Failed,       // an entry could not be read or written: what was written is removed
};

// Extracts every entry of `archive` into `folder` (which must exist), keeping
// the entries' sub-folders. Names are checked before anything is written: an
// absolute name, a drive letter, a ".." part or a backslash refuses the whole
// archive. The sizes are checked as the data really unpacks, not as the
// archive's directory claims.
UnzipResult unzipAll(const std::string& archive, const std::string& folder, const UnzipLimits& limits = {});

// Whether `name` (an entry name as stored in the archive) stays inside the
// folder it is unpacked to.
bool isSafeEntryName(const std::string& name);

}  // namespace quorvik
