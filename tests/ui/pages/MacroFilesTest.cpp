// Macro export and import against a real settings store, run as the macro
// list's context menu runs them (the file dialogs answered as a user would):
// the round trip into new macros, the displayed name that the single export
// writes, the collection with a macro without steps, files that add nothing,
// settings held to the page's ranges, and a store that fails part-way.
#include "PagesFixture.h"

#include "base/FileIo.h"
#include "files/MacroFile.h"
#include "store/SettingsStore.h"
#include "ui/pages/MacroFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace quorvik {
namespace {

// Stands in for the page's host: the store is the shared singleton, the profile is always 1, and
// the owner window is 77, which the dialog checks in the round-trip test expect. Queued task codes
// are recorded, and the remaining hooks do nothing.
class FakeContext : public PageContext {
public:
    SettingsStore& store() override { return SettingsStore::instance(); }
    int currentProfile() override { return 1; }
    int selectedDeviceType() override { return 0; }
    // Kept so a test can assert that file commands queue nothing for the device.
    void enqueueTask(int code) override { tasks.push_back(code); }
    void showSaveWait() override {}
    DUI::HWND ownerWindow() override { return 77; }
    ModelSources modelSources() override { return {}; }
    DPIMsgDlg* dpiPopup() override { return nullptr; }
    void setPendingMacroKey(int) override {}
    void setCurrentLightMode(int) override {}

    // Task codes in the order they were queued.
    std::vector<int> tasks;
};

// A macro as the store holds it, without its identifiers.
struct StoredMacro {
    // Compared only through settingsOf, so the stored macro_id never takes part.
    MacroRecord record;
    // Compared through contentOf; the steps' macro_id is checked separately against the copy's own
    // row.
    std::vector<MacroStep> steps;
};

// Ties the name and the four play and delay settings, leaving macro_id out, so a copy in a new row
// compares equal to its original field by field.
auto settingsOf(const MacroRecord& m) { return std::tie(m.name, m.play_type, m.play_times, m.delay_type, m.delay_time); }
// Ties what a step carries, without macro_id, so steps of two different macros can be compared
// position by position.
auto contentOf(const MacroStep& s) { return std::tie(s.type, s.record_index, s.value, s.delay_time, s.desc); }

class MacroFilesTest : public test::PagesFixture {
protected:
    // Creates user/db under the test root before opening, so openForModel has a folder to put the
    // "macros" database in. Then it seeds three macros: four steps, no steps, and three steps.
    void SetUp() override {
        PagesFixture::SetUp();
        ASSERT_TRUE(createFolderPath(m_root + "/user/db"));
        ASSERT_TRUE(store().openForModel(m_root + "/user/", "macros"));
        // Custom 1: four steps of a left click; Empty: none; Keys: a key with a fixed delay.
        m_click = addMacro({0, "Custom 1", 0, 5, 1, 0},
                           {{"\xE2\x86\x93  LB", 0, 4, 1, 500}, {"10 ms", 1, 1, 10, 501},
                            {"\xE2\x86\x91  LB", 2, 5, 1, 500}, {"10 ms", 3, 1, 10, 502}});
        m_empty = addMacro({0, "Empty", 1, 1, 0, 0}, {});
        m_keys = addMacro({0, "Keys Copy", 2, 1, 2, 50},
                          {{"\xE2\x86\x93  A", 0, 2, 65, 7}, {"50 ms", 1, 1, 50, 8}, {"\xE2\x86\x91  A", 2, 3, 65, 7}});
    }
    void TearDown() override {
        // The store is a singleton shared by all tests, so it is closed here before the fixture
        // removes the files.
        store().close();
        PagesFixture::TearDown();
    }
    static SettingsStore& store() { return SettingsStore::instance(); }

    // Field order matches the seed lists in SetUp: {"10 ms", 1, 1, 10, 501} is index 1, type 1,
    // value 10 and timestamp 501.
    struct Step {
        std::string desc;
        int index, type, value, timestamp;
    };
    // Inserts the record and then each step under the returned id, failing the test if any insert
    // gives a non-positive id. The id is returned as insertMacro gave it.
    int addMacro(const MacroRecord& record, const std::vector<Step>& steps) {
        const int id = store().insertMacro(record);
        EXPECT_GT(id, 0);
        for (const Step& s : steps) {
            MacroStep step;
            step.macro_id = id;
            step.desc = s.desc;
            step.record_index = s.index;
            step.type = s.type;
            step.value = s.value;
            // The step's timestamp is stored in delay_time.
            step.delay_time = s.timestamp;
            EXPECT_GT(store().insertMacroStep(step), 0);
        }
        return id;
    }
    // Reads a macro back as stored. Only the record lookup is checked, so a macro with no step
    // rows yields an empty step list.
    StoredMacro stored(int id) {
        StoredMacro m;
        EXPECT_TRUE(store().getMacro(id, m.record));
        store().listMacroSteps(id, m.steps);
        return m;
    }
    // Counts rows through the count listMacros returns.
    int macroCount() {
        std::vector<MacroRecord> all;
        return store().listMacros(all);
    }
    // Sums step rows over every listed macro. Tests compare it before and after a command to show
    // that no orphan steps were left.
    int stepRowCount() {
        int count = 0;
        std::vector<MacroRecord> all;
        store().listMacros(all);
        for (const MacroRecord& m : all) {
            std::vector<MacroStep> steps;
            count += store().listMacroSteps(m.macro_id, steps);
        }
        return count;
    }
    // The same macro in another row: settings (the name given) and every step.
    void expectSameMacro(const StoredMacro& copy, const StoredMacro& original, const std::string& name) {
        MacroRecord expected = original.record;
        expected.name = name;
        EXPECT_EQ(settingsOf(copy.record), settingsOf(expected));
        ASSERT_EQ(copy.steps.size(), original.steps.size());
        for (std::size_t i = 0; i < copy.steps.size(); ++i) {
            EXPECT_EQ(contentOf(copy.steps[i]), contentOf(original.steps[i]));
            EXPECT_EQ(copy.steps[i].macro_id, copy.record.macro_id);
        }
    }
    std::string path(const std::string& name) { return m_root + "/" + name; }
    // Queues the file dialog's answer first (nullopt means cancelled), then runs the command as
    // the context menu would, with the selected macro id and its displayed name.
    std::vector<ImportedMacro> run(int command, std::optional<std::string> answer, int selected = 0,
                                   const std::string& name = {}) {
        backend.answerFileDialog(std::move(answer));
        return runMacroFileCommand(context, command, selected, name);
    }
    // Writes the text to in.xml and imports it by answering the open dialog with that path.
    std::vector<ImportedMacro> importText(int command, const std::string& text) {
        EXPECT_TRUE(writeFileAtomically(path("in.xml"), text));
        return run(command, path("in.xml"));
    }
    // Makes the store refuse to insert a step of `type`, as a full disk
    // would refuse a row: a trigger put into the file from outside.
    void refuseStepsOfType(int type) {
        // The store is closed so the trigger is added on a separate connection. It is reopened
        // afterwards, so later calls see the trigger.
        ASSERT_TRUE(store().close());
        sqlite3* db = nullptr;
        // Opens the database file that databasePathFor names for the same folder and model that
        // SetUp opened.
        ASSERT_EQ(sqlite3_open(SettingsStore::databasePathFor(m_root + "/user/", "macros").c_str(), &db), SQLITE_OK);
        // BEFORE INSERT with RAISE(ABORT) makes SQLite reject every step row whose type matches,
        // while all other rows go in as usual.
        const std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON t_macrorecord WHEN NEW.type = " +
                                std::to_string(type) + " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(store().openForModel(m_root + "/user/", "macros"));
    }

    FakeContext context;
    // Ids of the three seeded macros, set in SetUp.
    int m_click = 0;
    int m_empty = 0;
    int m_keys = 0;
};

TEST_F(MacroFilesTest, ExportThenImportAddsASecondMacroWithTheDisplayedName) {
    const StoredMacro original = stored(m_click);
    // The list shows "Custom 1" localised; the file carries what the list shows.
    EXPECT_TRUE(run(kMacroExportOne, path("one.xml"), m_click, "\xE8\x87\xAA\xE5\xAE\x9A\xE4\xB9\x89 1").empty());
    const std::vector<ImportedMacro> added = run(kMacroImportOne, path("one.xml"));
    ASSERT_EQ(added.size(), 1u);
    // Importing adds a new row rather than overwriting the macro it came from.
    EXPECT_NE(added[0].id, m_click);
    EXPECT_EQ(added[0].name, "\xE8\x87\xAA\xE5\xAE\x9A\xE4\xB9\x89 1");
    expectSameMacro(stored(added[0].id), original, "\xE8\x87\xAA\xE5\xAE\x9A\xE4\xB9\x89 1");
    // The original is untouched; importing again adds a third with the same name.
    expectSameMacro(stored(m_click), original, "Custom 1");
    const std::vector<ImportedMacro> again = run(kMacroImportOne, path("one.xml"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].id, added[0].id);
    // Three seeded macros plus two imports of the same file make 5.
    EXPECT_EQ(macroCount(), 5);

    // The dialogs the user saw.
    const std::vector<DUI::FileDialogRequest> dialogs = backend.fileDialogLog();
    // One save dialog for the export, then two open dialogs for the imports.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_TRUE(dialogs[0].save);
    // Only the save dialog is checked for the overwrite prompt.
    EXPECT_TRUE(dialogs[0].overwritePrompt);
    EXPECT_FALSE(dialogs[1].save);
    for (const DUI::FileDialogRequest& d : dialogs) {
        EXPECT_EQ(d.owner, 77u);
        EXPECT_EQ(d.filterName, "Macro (*.xml)");
        EXPECT_EQ(d.pattern, "*.xml");
        EXPECT_EQ(d.defaultExtension, "*.*");
    }
    EXPECT_TRUE(context.tasks.empty());  // nothing goes to the mouse
}

TEST_F(MacroFilesTest, EmptyMacroRoundTripsWithAnEmptyStepList) {
    run(kMacroExportOne, path("empty.xml"), m_empty, "Empty");
    const std::string text = *readWholeFile(path("empty.xml"));
    // With no steps, the file still holds an empty macroitems element right after macroinfo, with
    // CRLF line ends.
    EXPECT_NE(text.find("\"/>\r\n<macroitems/>\r\n</macro>\r\n"), std::string::npos) << text;
    const std::vector<ImportedMacro> added = run(kMacroImportOne, path("empty.xml"));
    ASSERT_EQ(added.size(), 1u);
    expectSameMacro(stored(added[0].id), stored(m_empty), "Empty");
}

TEST_F(MacroFilesTest, CollectionOfThreeWithOneEmptyRoundTrips) {
    // Any selection offers the export; it writes every macro with its stored name.
    run(kMacroExportAll, path("all.xml"), m_empty, "shown name");
    const std::string text = *readWholeFile(path("all.xml"));
    std::vector<MacroFileMacro> file;
    ASSERT_TRUE(parseMacroCollectionFile(text, file));
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0].macro_name, "Custom 1");
    EXPECT_EQ(file[2].macro_name, "Keys Copy");
    auto count = [&](const std::string& needle) {
        std::size_t n = 0;
        // Searching again from at + 1 counts every occurrence of the needle in the file.
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<macro_item "), 3u);
    // Three macro items but only two record items: the macro without steps writes no record_item.
    EXPECT_EQ(count("<record_item>"), 2u);

    const std::vector<ImportedMacro> added = run(kMacroImportAll, path("all.xml"));
    ASSERT_EQ(added.size(), 3u);
    const int originals[] = {m_click, m_empty, m_keys};
    for (std::size_t i = 0; i < 3; ++i) {
        const StoredMacro original = stored(originals[i]);
        EXPECT_EQ(added[i].name, original.record.name);
        expectSameMacro(stored(added[i].id), original, original.record.name);
    }
    // New ids increase in file order, so the macros were inserted as they appear in the file.
    EXPECT_LT(added[0].id, added[1].id);
    EXPECT_LT(added[1].id, added[2].id);
}

TEST_F(MacroFilesTest, CommandsThatAddNothing) {
    const std::string single =
        "<macro><macroinfo macro_name=\"x\" play_times=\"1\"/><macroitems><item index=\"0\" type=\"1\" value=\"5\"/>"
        "</macroitems></macro>";
    const struct {
        const char* name;
        int command;
        std::optional<std::string> text;  // nothing: the dialog is cancelled
        bool fileExists;
    } rows[] = {
        {"import cancelled", kMacroImportOne, std::nullopt, true},
        {"collection import cancelled", kMacroImportAll, std::nullopt, true},
        {"chosen file missing", kMacroImportOne, "", false},
        {"wrong root", kMacroImportOne, "<profile><macroinfo macro_name=\"x\"/></profile>", true},
        {"not well-formed", kMacroImportOne, "<macro><macroinfo macro_name=\"x\"/>", true},
        {"not XML at all", kMacroImportAll, "\xFF\xFE<", true},
        {"collection wrong root", kMacroImportAll, "<macros><macro_item macro_name=\"x\"/></macros>", true},
        {"single file as a collection", kMacroImportAll, single, true},
        {"unknown command", 103, single, true},
    };
    const int macrosBefore = macroCount();
    const int stepsBefore = stepRowCount();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removed before each row so that the missing-file row finds nothing left by the previous
        // row.
        std::filesystem::remove(path("in.xml"));
        // The missing-file row answers the dialog with a path but writes no file there.
        if (row.text && row.fileExists) {
            ASSERT_TRUE(writeFileAtomically(path("in.xml"), *row.text));
        }
        // Command 103 is given no dialog answer, since it asks for no file.
        if (row.command != 103) backend.answerFileDialog(row.text ? std::optional(path("in.xml")) : std::nullopt);
        // Each row must add no macros and no step rows, whatever way it fails.
        EXPECT_TRUE(runMacroFileCommand(context, row.command, m_click, "Custom 1").empty());
        EXPECT_EQ(macroCount(), macrosBefore);
        EXPECT_EQ(stepRowCount(), stepsBefore);
    }
    // The unknown command asked for no file.
    EXPECT_EQ(backend.fileDialogLog().size(), std::size(rows) - 1);

    // Exports without a selection ask for nothing and write nothing; a
    // cancelled save writes nothing; a macro that is gone writes no file.
    const std::size_t dialogsBefore = backend.fileDialogLog().size();
    // A selection of 0 means no macro is selected, so neither export opens a dialog.
    EXPECT_TRUE(runMacroFileCommand(context, kMacroExportOne, 0, "").empty());
    EXPECT_TRUE(runMacroFileCommand(context, kMacroExportAll, 0, "").empty());
    EXPECT_EQ(backend.fileDialogLog().size(), dialogsBefore);
    // A cancelled save dialog.
    run(kMacroExportAll, std::nullopt, m_click, "Custom 1");
    // Id 9999 names no macro, so the export finds nothing to write.
    run(kMacroExportOne, path("gone.xml"), 9999, "Gone");
    EXPECT_FALSE(fileExists(path("gone.xml")));
    // Called directly, the single export reports false for an id that does not exist.
    EXPECT_FALSE(exportSingleMacroFile(store(), path("gone.xml"), m_click + 9999, "Gone"));
}

TEST_F(MacroFilesTest, ImportedSettingsAreHeldToThePagesRanges) {
    const struct {
        const char* name;
        const char* attributes;
        int playType, playTimes, delayType, delayTime;
    } rows[] = {
        {"in range, as written", "macro_type=\"0\" play_times=\"999\" delay_type=\"2\" delay_time=\"10000\"", 0, 999, 2, 10000},
        {"count above the page's range", "macro_type=\"0\" play_times=\"1000\" delay_type=\"1\" delay_time=\"0\"", 0, 999, 1, 0},
        {"count of 0 and fixed delay of 0", "macro_type=\"0\" play_times=\"0\" delay_type=\"2\" delay_time=\"0\"", 0, 1, 2, 1},
        {"negative values", "macro_type=\"0\" play_times=\"-4\" delay_type=\"2\" delay_time=\"-9\"", 0, 1, 2, 1},
        {"other play modes play once", "macro_type=\"2\" play_times=\"7\" delay_type=\"0\" delay_time=\"40\"", 2, 1, 0, 0},
        {"play type 3 is played as 1", "macro_type=\"3\" play_times=\"7\" delay_type=\"1\" delay_time=\"0\"", 1, 1, 1, 0},
        {"unknown play and recording modes", "macro_type=\"9\" play_times=\"7\" delay_type=\"-1\" delay_time=\"5\"", 0, 7, 1, 0},
        {"no attributes at all", "", 0, 1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<ImportedMacro> added = importText(
            kMacroImportOne, std::string("<macro><macroinfo macro_name=\"r\" ") + row.attributes +
                                 "/><macroitems><item index=\"2\" type=\"77\" value=\"-100000\"/></macroitems></macro>");
        ASSERT_EQ(added.size(), 1u);
        const StoredMacro m = stored(added[0].id);
        EXPECT_EQ(std::tie(m.record.play_type, m.record.play_times, m.record.delay_type, m.record.delay_time),
                  std::tie(row.playType, row.playTimes, row.delayType, row.delayTime));
        // Steps are stored as read, whatever their type and value.
        ASSERT_EQ(m.steps.size(), 1u);
        // Step fields come back exactly as written in the file.
        EXPECT_EQ(std::tie(m.steps[0].record_index, m.steps[0].type, m.steps[0].value), std::make_tuple(2, 77, -100000));
    }
}

TEST_F(MacroFilesTest, ItemsBeforeInfoAndItemsWithoutIndex) {
    // macroitems before macroinfo: the macro is created, its steps are not found.
    std::vector<ImportedMacro> added = importText(
        kMacroImportOne,
        "<macro><macroitems><item index=\"0\" type=\"1\" value=\"5\"/></macroitems>"
        "<macroinfo macro_name=\"late\" macro_type=\"0\" play_times=\"2\"/></macro>");
    ASSERT_EQ(added.size(), 1u);
    // play_times is still read from the late macroinfo, even though no steps are taken from the
    // macroitems before it.
    EXPECT_EQ(stored(added[0].id).record.play_times, 2);
    EXPECT_TRUE(stored(added[0].id).steps.empty());

    // Items without an index are at position 0, before the one at 1.
    added = importText(kMacroImportOne,
                       "<macro><macroinfo macro_name=\"unindexed\"/><macroitems>"
                       "<item desc=\"b\" index=\"1\" type=\"1\" value=\"1\"/><item desc=\"first\" type=\"1\" value=\"2\"/>"
                       "<item desc=\"second\" type=\"1\" value=\"3\"/></macroitems></macro>");
    ASSERT_EQ(added.size(), 1u);
    const StoredMacro m = stored(added[0].id);
    ASSERT_EQ(m.steps.size(), 3u);
    // Both items without an index sit at 0. Their order between themselves is not fixed, so a set
    // compares their descriptions.
    EXPECT_EQ(m.steps[0].record_index, 0);
    EXPECT_EQ(m.steps[1].record_index, 0);
    EXPECT_EQ((std::set<std::string>{m.steps[0].desc, m.steps[1].desc}), (std::set<std::string>{"first", "second"}));
    // The item indexed 1 comes after both items at 0.
    EXPECT_EQ(m.steps[2].desc, "b");
}

TEST_F(MacroFilesTest, AStoreFailurePartWayLeavesNoHalfImportedMacro) {
    // Type 99 is refused, so any import holding a type-99 step fails at that insert.
    refuseStepsOfType(99);
    const int macrosBefore = macroCount();
    const int stepsBefore = stepRowCount();
    // The third step is refused: neither the macro nor its first two steps stay.
    EXPECT_TRUE(importText(kMacroImportOne,
                           "<macro><macroinfo macro_name=\"half\"/><macroitems><item index=\"0\" type=\"1\" value=\"5\"/>"
                           "<item index=\"1\" type=\"2\" value=\"65\"/><item index=\"2\" type=\"99\"/>"
                           "<item index=\"3\" type=\"3\" value=\"65\"/></macroitems></macro>")
                    .empty());
    // The macro row and its two accepted steps are undone together, so both counts are unchanged.
    EXPECT_EQ(macroCount(), macrosBefore);
    EXPECT_EQ(stepRowCount(), stepsBefore);

    // In a collection the refused macro is left out whole; the others go in.
    const std::vector<ImportedMacro> added = importText(
        kMacroImportAll,
        "<macro><macro_item macro_name=\"a\"><record_item><item index=\"0\" type=\"1\" value=\"1\"/></record_item></macro_item>"
        "<macro_item macro_name=\"bad\"><record_item><item index=\"0\" type=\"1\" value=\"1\"/><item index=\"1\" type=\"99\"/>"
        "</record_item></macro_item>"
        "<macro_item macro_name=\"c\"/></macro>");
    // Within a collection, each macro is undone on its own; "bad" is dropped and "a" and "c" keep
    // their file order.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].name, "a");
    EXPECT_EQ(added[1].name, "c");
    EXPECT_EQ(macroCount(), macrosBefore + 2);
    // One new step row, from "a"; "c" has none, and the step "bad" had inserted before the refusal
    // is gone.
    EXPECT_EQ(stepRowCount(), stepsBefore + 1);
    // The store goes on working after the undone import.
    EXPECT_GT(store().addMacro("after"), 0);
}

}  // namespace
}  // namespace quorvik
