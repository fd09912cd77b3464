// Unpacking update packages: what a sound archive gives, and the archives that
// must write nothing at all.
#include "update/Unzip.h"

#include "ZipMaker.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvik::test {
namespace {

namespace fs = std::filesystem;

// base holds both the archive and the temp extraction folder, so filesBelowBase can prove that a
// refused archive wrote nothing beside package.zip. Empty directories are not counted.
class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // remove_all clears whatever an earlier run with the same process id left behind.
        base = fs::temp_directory_path() / ("quorvik-unzip-" + std::to_string(::getpid()));
        fs::remove_all(base);
        folder = base / "temp";
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(base); }

    // Every regular file below `base`, as paths relative to it.
    std::vector<std::string> filesBelowBase() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), base).string());
        // Sorting makes the vector comparison independent of directory iteration order.
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path base;
    fs::path folder;
};

TEST_F(UnzipTest, UnpacksEveryEntryWithItsFolders) {
    const std::string zip = (base / "package.zip").string();
    // "docs/" with no content is a directory entry, and the next entry is placed inside it.
    // empty.txt checks that a zero-length entry yields an empty file, not a missing one.
    ASSERT_TRUE(makeZip(zip, {{"Mouse-Setup-1.0.5.run", "#!/bin/sh\n"}, {"docs/", ""}, {"docs/readme.txt", "hi"},
                              {"empty.txt", ""}}));
    EXPECT_EQ(unzipAll(zip, folder.string()), UnzipResult::Done);
    EXPECT_EQ(readWholeFile((folder / "Mouse-Setup-1.0.5.run").string()).value_or("?"), "#!/bin/sh\n");
    EXPECT_EQ(readWholeFile((folder / "docs/readme.txt").string()).value_or("?"), "hi");
    EXPECT_EQ(readWholeFile((folder / "empty.txt").string()).value_or("?"), "");
}

// Every case must be refused and leave only package.zip behind. The first case puts a sound entry
// before the bad one, so a file written for ok.txt would also have to be gone.
TEST_F(UnzipTest, ArchivesThatWouldLeaveTheFolderOrGrowTooLargeWriteNothing) {
    struct Case {
        const char* name;
        ZipEntries entries;
        UnzipLimits limits;
        UnzipResult expected;
    };
    // Cases given {} use the default limits. small caps the unpacked total at 1000 bytes, and
    // fewEntries allows two entries.
    UnzipLimits small;
    small.maxTotalBytes = 1000;
    UnzipLimits fewEntries;
    fewEntries.maxEntries = 2;
    // Two 600-byte entries each fit under 1000 but together make 1200, so the total must be
    // counted across entries. Three entries exceed the limit of two.
    const Case cases[] = {
        {"a parent step after a sound entry", {{"ok.txt", "a"}, {"../escaped.txt", "b"}}, {}, UnzipResult::Refused},
        {"a parent step inside a path", {{"docs/../../escaped.txt", "b"}}, {}, UnzipResult::Refused},
        {"an absolute path", {{"/tmp/quorvik-escaped.txt", "b"}}, {}, UnzipResult::Refused},
        {"a backslash path", {{"..\\escaped.txt", "b"}}, {}, UnzipResult::Refused},
        {"a drive letter", {{"C:escaped.txt", "b"}}, {}, UnzipResult::Refused},
        {"more than the size allows, in one entry", {{"big.bin", std::string(5000, 'z')}}, small,
         UnzipResult::Refused},
        {"more than the size allows, over several", {{"a.bin", std::string(600, 'z')}, {"b.bin", std::string(600, 'z')}},
         small, UnzipResult::Refused},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, fewEntries, UnzipResult::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string zip = (base / "package.zip").string();
        ASSERT_TRUE(makeZip(zip, c.entries));
        EXPECT_EQ(unzipAll(zip, folder.string(), c.limits), c.expected);
        EXPECT_EQ(filesBelowBase(), std::vector<std::string>{"package.zip"});
        // The absolute-path case would write here if it were not refused.
        EXPECT_FALSE(fs::exists("/tmp/quorvik-escaped.txt"));
        // The archive is removed per case, so each iteration makes its own from the case's
        // entries.
        fs::remove(zip);
    }
}

// The stated 10 bytes pass the 1000-byte limit, so only counting the bytes actually inflated can
// catch the real 5000.
TEST_F(UnzipTest, AnArchiveThatLiesAboutItsSizeIsCaughtWhileUnpacking) {
    // The directory says 10 bytes; the data unpacks to 5000.
    const std::string zip = (base / "package.zip").string();
    ASSERT_TRUE(makeZip(zip, {{"big.bin", std::string(5000, 'z')}}));
    std::string bytes = readWholeFile(zip).value();
    // Patch the uncompressed size in the local header (offset 22) and in the
    // central directory (offset 24 after its signature).
    const std::string tenBytes("\x0a\x00\x00\x00", 4);  // little-endian 10
    auto patch = [&bytes, &tenBytes](std::size_t at) {
        ASSERT_LE(at + tenBytes.size(), bytes.size());
        bytes.replace(at, tenBytes.size(), tenBytes);
    };
    patch(22);
    // The archive has one entry, so the first central directory signature is that entry's record.
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    patch(central + 24);
    ASSERT_TRUE(writeFileAtomically(zip, bytes));
    UnzipLimits limits;
    limits.maxTotalBytes = 1000;
    // Any result other than Done is accepted here, as long as nothing is left unpacked.
    EXPECT_NE(unzipAll(zip, folder.string(), limits), UnzipResult::Done);
    EXPECT_EQ(filesBelowBase(), std::vector<std::string>{"package.zip"});
}

TEST_F(UnzipTest, WhatIsNoArchiveOrIsDamagedLeavesNothing) {
    const std::string zip = (base / "package.zip").string();
    // A missing file and a non-zip text both count as CannotOpen, before any entry is read.
    EXPECT_EQ(unzipAll(zip, folder.string()), UnzipResult::CannotOpen) << "missing";
    ASSERT_TRUE(writeFileAtomically(zip, "<html>404 not found</html>"));
    EXPECT_EQ(unzipAll(zip, folder.string()), UnzipResult::CannotOpen) << "an error page";

    // Damaged data: the CRC check fails when the entry is read whole.
    ASSERT_TRUE(makeZip(zip, {{"a.txt", "first"}, {"b.txt", std::string(3000, 'b')}}));
    std::string bytes = readWholeFile(zip).value();
    // The search starts at 4 to skip the first local header at offset 0, so it finds b.txt's
    // header.
    const std::size_t second = bytes.find(std::string("PK\x03\x04", 4), 4);
    ASSERT_NE(second, std::string::npos);
    // 30 is the fixed local header length and 5 is the length of the name b.txt; the 3 further
    // bytes land inside that entry's data. XOR with 0x55 flips bits there.
    bytes[second + 30 + 5 + 3] ^= 0x55;  // inside b.txt's compressed data
    ASSERT_TRUE(writeFileAtomically(zip, bytes));
    // The archive opens, so the result is Failed rather than CannotOpen. a.txt is read before the
    // damaged entry.
    EXPECT_EQ(unzipAll(zip, folder.string()), UnzipResult::Failed);
    EXPECT_EQ(filesBelowBase(), std::vector<std::string>{"package.zip"}) << "a.txt was written and must go again";
}

// ".." is refused only as a whole path component, so "..a" and "a.." pass. Empty names, leading
// slashes, backslashes and drive letters are refused too.
TEST(IsSafeEntryName, StaysInsideTheFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"file.bin", true},  {"a/b/c.txt", true}, {"a/", true},        {"..a", true},    {"a..", true},
        {"", false},         {"..", false},       {"../a", false},     {"a/../b", false}, {"a/..", false},
        {"/a", false},       {"a\\b", false},     {"C:/a", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(isSafeEntryName(name), safe) << name;
}

}  // namespace
}  // namespace quorvik::test
