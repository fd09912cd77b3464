// Files the store cannot use as they are: not a database, read-only, a folder,
// locked by another process. Every operation must report its failure result,
// nothing may crash, and whatever the file held before must still be there.
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>

namespace quorvik {
namespace {

using test::RawDb;
using test::TempUserFolder;

// Reads are expected to report success only when the file could be opened at all; writes are
// expected to report failure in every test that calls expectOperations.
enum class Kind { Read, Write };

// One store call tagged with its kind; expectOperations runs the callable against the singleton
// store and prints the name when the reported result differs from the expected one.
struct Operation {
    const char* name;
    Kind kind;
    std::function<bool(SettingsStore&)> reportsSuccess;
};

// Every table operation, phrased as "did it report success". Reads ask for the
// rows that seed() puts in the file.
std::vector<Operation> allOperations() {
    // The lambdas capture these records by value because the returned operations are called after
    // this function has returned and its locals are gone.
    const KeyBinding binding{.profile = 1, .key_code = 5, .macro_value = 1};
    const LightRecord light{.profile = 1, .mode = 3};
    return {
        {"getConfigValue", Kind::Read,
         [](SettingsStore& s) {
             // The value starts non-empty, so a failed read that leaves it untouched breaks the
             // check below: a lookup that reports false must also have cleared its output.
             std::string value = "stale";
             const bool found = s.getConfigValue(1, "dpi_count", value);
             EXPECT_EQ(found, !value.empty());
             return found;
         }},
        {"getProfileName", Kind::Read,
         [](SettingsStore& s) {
             std::string name = "stale";
             const bool found = s.getProfileName(1, name);
             EXPECT_EQ(found, !name.empty());
             return found;
         }},
        {"listProfiles", Kind::Read,
         [](SettingsStore& s) {
             // Sized to two in advance: the check ties the returned count to the vector's final
             // size, so a failure must shrink the list to zero and a success on the seeded file to
             // one.
             std::vector<ProfileRecord> list(2);
             const int count = s.listProfiles(list);
             EXPECT_EQ(static_cast<std::size_t>(count), list.size());
             return count > 0;
         }},
        {"getActiveProfile", Kind::Read, [](SettingsStore& s) { return s.getActiveProfile() > 0; }},
        {"getKeyBinding", Kind::Read,
         [](SettingsStore& s) {
             // Key code 4 of profile 1 is the binding seed() stores.
             KeyBinding b;
             return s.getKeyBinding(1, 4, b);
         }},
        {"listKeyBindings", Kind::Read,
         [](SettingsStore& s) {
             std::vector<KeyBinding> l(1);
             return s.listKeyBindings(1, l) > 0;
         }},
        {"getMacro", Kind::Read,
         [](SettingsStore& s) {
             MacroRecord m;
             return s.getMacro(1, m);
         }},
        {"listMacros", Kind::Read,
         [](SettingsStore& s) {
             std::vector<MacroRecord> l(1);
             return s.listMacros(l) > 0;
         }},
        {"listMacroSteps", Kind::Read,
         [](SettingsStore& s) {
             std::vector<MacroStep> l(1);
             return s.listMacroSteps(1, l) > 0;
         }},
        {"countLights", Kind::Read, [](SettingsStore& s) { return s.countLights(1) > 0; }},
        {"getActiveLightMode", Kind::Read, [](SettingsStore& s) { return s.getActiveLightMode(1) > 0; }},
        {"getLight", Kind::Read,
         [](SettingsStore& s) {
             LightRecord l;
             return s.getLight(1, 2, l);
         }},
        {"listLights", Kind::Read,
         [](SettingsStore& s) {
             std::vector<LightRecord> l(1);
             return s.listLights(1, l) > 0;
         }},

        {"setConfigValue", Kind::Write,
         [](SettingsStore& s) { return s.setConfigValue(1, "dpi_count", "2"); }},
        {"addProfile", Kind::Write, [](SettingsStore& s) { return s.addProfile({.name = "new"}) > 0; }},
        {"renameProfile", Kind::Write, [](SettingsStore& s) { return s.renameProfile(1, "renamed"); }},
        {"setActiveProfile", Kind::Write, [](SettingsStore& s) { return s.setActiveProfile(2); }},
        {"storeKeyBinding", Kind::Write,
         [binding](SettingsStore& s) { return s.storeKeyBinding(binding) > 0; }},
        {"setKeyBindingDesc", Kind::Write, [](SettingsStore& s) { return s.setKeyBindingDesc(1, 4, "d"); }},
        {"deleteProfileBindings", Kind::Write, [](SettingsStore& s) { return s.deleteProfileBindings(1); }},
        {"addMacro", Kind::Write, [](SettingsStore& s) { return s.addMacro("m") > 0; }},
        {"insertMacro", Kind::Write, [](SettingsStore& s) { return s.insertMacro({.name = "m"}) > 0; }},
        {"renameMacro", Kind::Write, [](SettingsStore& s) { return s.renameMacro(1, "r"); }},
        {"updateMacro", Kind::Write,
         [](SettingsStore& s) { return s.updateMacro({.macro_id = 1, .name = "u"}); }},
        {"insertMacroStep", Kind::Write,
         [](SettingsStore& s) { return s.insertMacroStep({.macro_id = 1, .record_index = 9}) > 0; }},
        {"deleteMacroSteps", Kind::Write, [](SettingsStore& s) { return s.deleteMacroSteps(1); }},
        {"deleteMacro", Kind::Write, [](SettingsStore& s) { return s.deleteMacro(1); }},
        {"addLight", Kind::Write, [light](SettingsStore& s) { return s.addLight(light) > 0; }},
        {"updateLight", Kind::Write, [light](SettingsStore& s) { return s.updateLight(2, light); }},
        {"setActiveLight", Kind::Write, [](SettingsStore& s) { return s.setActiveLight(1, 3); }},
        // No result of their own: they must simply not change the file.
        {"insertMacroSteps", Kind::Write,
         [](SettingsStore& s) {
             // A constant false always matches a write's expectation, so for these two calls only
             // the later comparisons of the file can catch a change.
             s.insertMacroSteps({{.macro_id = 1}, {.macro_id = 1}});
             return false;
         }},
        {"insertDefaultConfig", Kind::Write,
         [](SettingsStore& s) {
             s.insertDefaultConfig(5);
             return false;
         }},
    };
}

// A model file with one row in every table the reads look at.
void seed(const TempUserFolder& folder, const std::string& stem) {
    // Uses the process-wide store and closes it at the end, so each test starts from a closed
    // store and can reopen, chmod or lock the file itself.
    auto& store = SettingsStore::instance();
    ASSERT_TRUE(store.openForModel(folder.path(), stem));
    // The first profile gets id 1, which every read in allOperations() asks for; addProfile also
    // gives it configuration rows such as dpi_count.
    ASSERT_EQ(store.addProfile({.name = "Profile 1"}), 1);
    ASSERT_TRUE(store.setActiveProfile(1));
    ASSERT_GT(store.storeKeyBinding({.profile = 1, .key_code = 4, .macro_value = 3}), 0);
    ASSERT_EQ(store.addMacro("Macro"), 1);
    // Two steps, so listMacroSteps(1, ...) on this file returns 2 in the later tests.
    store.insertMacroSteps({{.macro_id = 1, .record_index = 0}, {.macro_id = 1, .record_index = 1}});
    ASSERT_GT(store.addLight({.profile = 1, .mode = 2}), 0);
    ASSERT_TRUE(store.setActiveLight(1, 2));
    // Closing must succeed before the tests change permissions or open other connections on the
    // file.
    ASSERT_TRUE(store.close());
}

// Runs every operation; reads are expected to report `readsSucceed`, writes to fail.
void expectOperations(bool readsSucceed) {
    auto& store = SettingsStore::instance();
    for (const auto& operation : allOperations()) {
        // A write is expected to fail even when reads succeed, as on a read-only file or one
        // another connection is reading.
        const bool expected = operation.kind == Kind::Read ? readsSucceed : false;
        EXPECT_EQ(operation.reportsSuccess(store), expected) << operation.name;
    }
}

// Gives a marker text when the file cannot be read, so the result can always be compared as a
// string.
std::string fileBytes(const std::string& path) {
    return readWholeFile(path).value_or("<unreadable>");
}

// Drops root's privileges for the scope, so file permissions apply to the test
// as they would to a user; does nothing for an ordinary user.
class AsOrdinaryUser {
public:
    // Only an effective user id of 0 is switched, to 65534; if seteuid fails the flag stays false
    // and the scope runs unchanged. Root is not held back by file modes, so without the switch the
    // permission tests would not see them.
    AsOrdinaryUser() {
        if (::geteuid() == 0) m_switched = ::seteuid(65534) == 0;
    }
    // Switches back to 0 on leaving the scope, so what follows in the test, such as restoring a
    // mode or reading the file, runs with root rights again.
    ~AsOrdinaryUser() {
        if (m_switched) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    // Not copyable, so a switch can be undone only once.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    // Set only when this object changed the effective user, so the destructor restores only what
    // it switched.
    bool m_switched = false;
};

TEST(BadFile, FileThatIsNotADatabaseIsNeverWritten) {
    // Each case is written as the whole file; the store must refuse it, keep every byte in place
    // and leave no rollback journal beside it.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text", "these are somebody's notes\n"},
        {"binary", std::string(4096, '\xA5')},
        {"damaged header",
         std::string("SQLite format 3\0", 16) + std::string(84, '\xFF') + std::string(4000, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps a journal or leftover of one case out of the next.
        TempUserFolder folder;
        const std::string path = folder.dbFile("m");
        ASSERT_TRUE(writeFileAtomically(path, c.bytes));
        auto& store = SettingsStore::instance();
        EXPECT_FALSE(store.openForModel(folder.path(), "m"));
        // A failed open must leave the store closed, so every operation below runs on a store that
        // has no file.
        EXPECT_FALSE(store.isOpen());
        expectOperations(false);
        // Creating the schema without an open file must fail too rather than touch the file at
        // path.
        EXPECT_FALSE(store.createDatabase());
        EXPECT_EQ(fileBytes(path), c.bytes);
        // "-journal" is the name SQLite gives a rollback journal; its absence shows no write
        // transaction was started on the file.
        EXPECT_FALSE(fileExists(path + "-journal"));
    }
}

TEST(BadFile, FolderWhereTheFileShouldBe) {
    TempUserFolder folder;
    const std::string path = folder.dbFile("m");
    // A directory takes the database file's name; the file kept inside it shows the store neither
    // removed nor emptied that directory.
    ASSERT_TRUE(createFolderPath(path));
    ASSERT_TRUE(writeFileAtomically(path + "/keep.txt", "kept"));
    auto& store = SettingsStore::instance();
    EXPECT_FALSE(store.openForModel(folder.path(), "m"));
    EXPECT_FALSE(store.isOpen());
    expectOperations(false);
    EXPECT_TRUE(folderExists(path));
    EXPECT_EQ(fileBytes(path + "/keep.txt"), "kept");
}

TEST(BadFile, ReadOnlyFileAnswersReadsAndRefusesWrites) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    const std::string before = fileBytes(path);
    // The file, its db folder and the test folder get modes that let an ordinary user read and
    // traverse but not write; the db folder at 0555 also blocks creating a journal beside the
    // database.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod((folder.path() + "db").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // reachable for the ordinary user
    {
        // Root ignores these modes, so the open and every operation run in this scope as the
        // switched user.
        AsOrdinaryUser user;
        auto& store = SettingsStore::instance();
        EXPECT_TRUE(store.openForModel(folder.path(), "m"));
        expectOperations(true);
        // Closed before the user is switched back and the bytes are compared.
        store.close();
    }
    // The refused writes must have left the file byte for byte as seeded.
    EXPECT_EQ(fileBytes(path), before);
}

TEST(BadFile, UnreadableFileIsRefused) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    const std::string before = fileBytes(path);
    // Mode 0000 removes every permission; the test folder stays at 0755 so the refusal comes from
    // the file, not from reaching it.
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    {
        AsOrdinaryUser user;
        auto& store = SettingsStore::instance();
        EXPECT_FALSE(store.openForModel(folder.path(), "m"));
        expectOperations(false);
    }
    // Back to a readable mode, as root after the scope, before reading the bytes for the
    // comparison.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(fileBytes(path), before);
}

TEST(BadFile, NewFileInAFolderThatCannotBeWrittenIsNotCreated) {
    TempUserFolder folder;
    // No file is seeded; with the db folder at 0555 the switched user cannot create one there, so
    // open must fail instead of making a new database.
    ASSERT_EQ(::chmod((folder.path() + "db").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    {
        AsOrdinaryUser user;
        auto& store = SettingsStore::instance();
        EXPECT_FALSE(store.openForModel(folder.path(), "m"));
        EXPECT_FALSE(store.isOpen());
        expectOperations(false);
    }
    // The failed open left no file behind.
    EXPECT_FALSE(fileExists(folder.dbFile("m")));
}

TEST(BadFile, DamagedTableFailsWhileTheOtherTablesKeepWorking) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    {
        // Overwrite the first page of t_configdata with garbage.
        RawDb raw(path);
        // Page size and root page locate the table's first page in the file: with a page size of
        // 4096 and root page 3, the bytes 8192 to 12287 are overwritten.
        const long long pageSize = raw.number("PRAGMA page_size");
        const long long rootPage =
            raw.number("SELECT rootpage FROM sqlite_master WHERE name = 't_configdata'");
        // Page 1 holds the database header and the schema, so the table's page must lie after it
        // for the file to stay openable.
        ASSERT_GT(rootPage, 1);
        std::string bytes = readWholeFile(path).value_or("");
        // The file must reach the end of that page, so fill_n stays inside the string.
        ASSERT_GE(static_cast<long long>(bytes.size()), rootPage * pageSize);
        std::fill_n(bytes.begin() + (rootPage - 1) * pageSize, pageSize, '\xEE');
        ASSERT_TRUE(writeFileAtomically(path, bytes));
    }
    auto& store = SettingsStore::instance();
    // Open still works because the schema page is intact; only statements on t_configdata meet the
    // garbage.
    ASSERT_TRUE(store.openForModel(folder.path(), "m"));
    std::string value = "stale";
    EXPECT_FALSE(store.getConfigValue(1, "dpi_count", value));
    // The failed read clears the output instead of leaving "stale".
    EXPECT_EQ(value, "");
    EXPECT_FALSE(store.setConfigValue(1, "dpi_count", "3"));
    // Zero is addProfile's failure result.
    EXPECT_EQ(store.addProfile({.name = "needs the damaged table"}), 0);

    // Reads and a write on the other tables still give the seeded values: one profile, two macro
    // steps, active light mode 2.
    std::vector<ProfileRecord> profiles;
    EXPECT_EQ(store.listProfiles(profiles), 1);
    std::vector<MacroStep> steps;
    EXPECT_EQ(store.listMacroSteps(1, steps), 2);
    EXPECT_TRUE(store.renameMacro(1, "still writable"));
    MacroRecord macro;
    ASSERT_TRUE(store.getMacro(1, macro));
    EXPECT_EQ(macro.name, "still writable");
    EXPECT_EQ(store.getActiveLightMode(1), 2);
}

TEST(BadFile, DatabaseLockedByAnotherProcessFailsToOpenAndIsLeftUntouched) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    const std::string before = fileBytes(path);

    RawDb other(path);
    // An exclusive transaction on a second connection holds the file's lock, so the store's open
    // must fail while it lasts.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    auto& store = SettingsStore::instance();
    EXPECT_FALSE(store.openForModel(folder.path(), "m"));
    EXPECT_FALSE(store.isOpen());
    // Every operation fails as on a closed store, since the open was refused.
    expectOperations(false);
    // Ending the transaction releases the lock; the bytes then still match the seeded file.
    ASSERT_EQ(other.exec("END"), SQLITE_OK);
    EXPECT_EQ(fileBytes(path), before);

    // Released: the next open works and the seeded rows are all there.
    ASSERT_TRUE(store.openForModel(folder.path(), "m"));
    std::string value;
    EXPECT_TRUE(store.getConfigValue(1, "dpi_count", value));
    // 6 is the dpi_count that addProfile gave profile 1 in seed(); nothing in this test wrote it.
    EXPECT_EQ(value, "6");
    std::vector<MacroStep> steps;
    EXPECT_EQ(store.listMacroSteps(1, steps), 2);
    EXPECT_EQ(store.getActiveLightMode(1), 2);
}

TEST(BadFile, WritesRefusedWhileAnotherProcessReadsDoNotSwallowLaterWrites) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    auto& store = SettingsStore::instance();
    ASSERT_TRUE(store.openForModel(folder.path(), "m"));
    {
        RawDb reader(path);
        // An open read transaction on another connection: the store's reads still work, but its
        // writes cannot commit while it lasts.
        ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM t_configdata;"), SQLITE_OK);
        expectOperations(true);  // reads work, every write is refused at commit
        ASSERT_EQ(reader.exec("END"), SQLITE_OK);
    }
    // After the reader is gone a single write commits on its own and survives
    // closing the connection.
    ASSERT_TRUE(store.setConfigValue(1, "dpi_index", "4"));
    // Closing must succeed; the raw connection below then reads what reached the file.
    ASSERT_TRUE(store.close());
    RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT value FROM t_configdata WHERE profile = 1 AND key = 'dpi_index'"), "4");
    // dpi_count is still the seeded 6 although setConfigValue(1, "dpi_count", "2") ran during the
    // read, so the refused write did not land later together with dpi_index.
    EXPECT_EQ(raw.text("SELECT value FROM t_configdata WHERE profile = 1 AND key = 'dpi_count'"), "6");
    // One profile and two t_macrorecord rows: addProfile and insertMacroSteps during the read also
    // left nothing.
    EXPECT_EQ(raw.number("SELECT count(*) FROM t_profile_data"), 1);
    EXPECT_EQ(raw.number("SELECT count(*) FROM t_macrorecord"), 2);
    // integrity_check returns the single row ok for an undamaged file.
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
}

// The store keeps the file locked while it has it open. Another connection (a
// second copy of the program, any other tool) may read only until the store's
// first write, never changes the file, and gets "database is locked" instead;
// the store goes on working, and once it closes the file holds its writes.
TEST(BadFile, AnotherProcessCannotChangeTheFileWhileTheStoreHasIt) {
    TempUserFolder folder;
    seed(folder, "m");
    const std::string path = folder.dbFile("m");
    auto& store = SettingsStore::instance();
    ASSERT_TRUE(store.openForModel(folder.path(), "m"));

    // Each statement's expected result on the other connection, first while the store has the file
    // open but has not written, then after its first write.
    struct Case {
        const char* name;
        const char* sql;
        int beforeTheStoreWrites;
        int afterTheStoreWrote;
    } cases[] = {
        {"read", "SELECT count(*) FROM t_configdata", SQLITE_OK, SQLITE_BUSY},
        {"update", "UPDATE t_configdata SET value = 'other'", SQLITE_BUSY, SQLITE_BUSY},
        {"insert", "INSERT INTO t_profile_data(name) VALUES ('other')", SQLITE_BUSY, SQLITE_BUSY},
        {"schema change", "DROP TABLE t_light_data", SQLITE_BUSY, SQLITE_BUSY},
    };
    RawDb other(path);
    ASSERT_TRUE(other.ok());
    // Each statement runs on its own; the checks after the store closes confirm that none of the
    // refused ones changed the file.
    for (const auto& c : cases) EXPECT_EQ(other.exec(c.sql), c.beforeTheStoreWrites) << c.name;
    // The store's first write is what turns the other connection's read from SQLITE_OK into
    // SQLITE_BUSY.
    ASSERT_TRUE(store.setConfigValue(1, "dpi_index", "3"));
    for (const auto& c : cases) EXPECT_EQ(other.exec(c.sql), c.afterTheStoreWrote) << c.name;

    std::string value;
    // The store still reads its own write while the other connection is shut out.
    ASSERT_TRUE(store.getConfigValue(1, "dpi_index", value));
    EXPECT_EQ(value, "3");
    ASSERT_TRUE(store.setConfigValue(1, "dpi_count", "4"));
    // Once the store has closed, the other connection can read again and sees the store's writes.
    ASSERT_TRUE(store.close());

    // Rows are ordered by key and dpi_count sorts before dpi_index, so "4,3" means dpi_count is 4
    // and dpi_index is 3.
    EXPECT_EQ(other.text("SELECT group_concat(value) FROM (SELECT value FROM t_configdata WHERE profile = 1 "
                         "AND key IN ('dpi_index', 'dpi_count') ORDER BY key)"),
              "4,3");
    // None of the other connection's update, insert or drop reached the file: no 'other' values,
    // still one profile, and t_light_data still there with its row.
    EXPECT_EQ(other.number("SELECT count(*) FROM t_configdata WHERE value = 'other'"), 0);
    EXPECT_EQ(other.number("SELECT count(*) FROM t_profile_data"), 1);
    EXPECT_EQ(other.number("SELECT count(*) FROM t_light_data"), 1);
    EXPECT_EQ(other.text("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace quorvik
