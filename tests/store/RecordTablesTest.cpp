// Key bindings, macros with their steps, and lighting records: the store's
// statements, parameter orders and the rules around them.
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace quorvik {
namespace {


// Exercises the store's key-binding, macro, macro-step and lighting tables through the fixture's
// open store, and checks each result both through the store's own getters and through raw SQL on
// the same file. Whole rows are compared as strings, which fixes the column order and the
// parameter order the store's statements use. editFromOutside drops tables, adds triggers or
// inserts partial rows, forcing failure paths and NULL columns the store itself never writes. The
// tests expect empty tables at the start, so the first macro and the first light get identifier 1
// and later identifiers follow insertion order.
class RecordTables : public test::OpenStoreTest {};

// Builds a binding on profile 2, layer 0, key 4 whose numeric fields all differ, so a column
// written in the wrong place shows up in the row comparisons; tests copy it and change single
// fields.
KeyBinding sampleBinding() {
    return KeyBinding{.profile = 2,
                      .fn_layer = 0,
                      .key_code = 4,
                      .layout_value = 11,
                      .layout_desc = "layout",
                      .macro_type = 3,
                      .macro_value = 7,
                      .macro_value2 = 8,
                      .macro_value3 = 9,
                      .macro_desc = "Forward"};
}

// Case table: storeKeyBinding keeps a row only when macro_value or macro_value2 is nonzero, and a
// negative value counts as set. A nonzero macro_value3 on its own, as in the second case, still
// removes the existing row.
TEST_F(RecordTables, KeyBindingIsStoredOnlyWhenOneOfTheFirstTwoValuesIsSet) {
    struct Case {
        const char* name;
        int macroValue;
        int macroValue2;
        int macroValue3;
        bool stored;
    } cases[] = {
        {"both values zero removes the binding", 0, 0, 0, false},
        {"third value alone does not count", 0, 0, 5, false},
        {"second value alone", 0, 5, 0, true},
        {"first value alone", 5, 0, 0, true},
        {"negative value", -1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(store.storeKeyBinding(sampleBinding()), 0);  // an existing row to replace or remove
        KeyBinding binding = sampleBinding();
        binding.macro_value = c.macroValue;
        binding.macro_value2 = c.macroValue2;
        binding.macro_value3 = c.macroValue3;
        const int keyId = store.storeKeyBinding(binding);
        // A binding that is removed rather than stored reports an id of zero or less, so the sign
        // of keyId must agree with the row count.
        EXPECT_EQ(keyId > 0, c.stored);
        EXPECT_EQ(raw().number("SELECT count(*) FROM t_key_macro_data"), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(raw().number("SELECT key_id FROM t_key_macro_data"), keyId);
        }
        // Clearing profile 2 after each case means the next case's first store starts from an
        // empty table, which keeps the count of 0 or 1 exact.
        ASSERT_TRUE(store.deleteProfileBindings(2));
    }
}

// Storing the same profile and key again replaces the row rather than updating it in place: key_id
// grows (second > first), the count stays 1, and getKeyBinding reports the newer id together with
// the changed macro_value 42.
TEST_F(RecordTables, StoringTheSameButtonTwiceKeepsOneRowWithANewIdentifier) {
    const int first = store.storeKeyBinding(sampleBinding());
    KeyBinding changed = sampleBinding();
    changed.macro_value = 42;
    const int second = store.storeKeyBinding(changed);
    EXPECT_GT(second, first);
    KeyBinding read;
    ASSERT_TRUE(store.getKeyBinding(2, 4, read));
    EXPECT_EQ(read.key_id, second);
    EXPECT_EQ(read.macro_value, 42);
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_key_macro_data"), 1);
}

TEST_F(RecordTables, KeyBindingRoundTripsEveryField) {
    const KeyBinding stored = sampleBinding();
    const int keyId = store.storeKeyBinding(stored);
    // Parameter order as written to the table.
    EXPECT_EQ(raw().row("SELECT * FROM t_key_macro_data"),
              (std::vector<std::string>{std::to_string(keyId), "2", "0", "4", "11", "layout", "3", "7", "8",
                                        "9", "Forward"}));
    // getKeyBinding looks the row up by profile and key code and copies every column back into the
    // record, including the key_id that storeKeyBinding returned.
    KeyBinding read;
    ASSERT_TRUE(store.getKeyBinding(2, 4, read));
    EXPECT_EQ(read.key_id, keyId);
    EXPECT_EQ(read.profile, 2);
    EXPECT_EQ(read.key_code, 4);
    EXPECT_EQ(read.layout_value, 11);
    EXPECT_EQ(read.layout_desc, "layout");
    EXPECT_EQ(read.macro_type, 3);
    EXPECT_EQ(read.macro_value, 7);
    EXPECT_EQ(read.macro_value2, 8);
    EXPECT_EQ(read.macro_value3, 9);
    EXPECT_EQ(read.macro_desc, "Forward");

    // setKeyBindingDesc targets the same profile and key pair and changes macro_desc, which the
    // second read shows as "Back".
    ASSERT_TRUE(store.setKeyBindingDesc(2, 4, "Back"));
    ASSERT_TRUE(store.getKeyBinding(2, 4, read));
    EXPECT_EQ(read.macro_desc, "Back");
}

// Reads only see fn_layer 0: the binding stored for key 9 on layer 1 is invisible to
// getKeyBinding. A failed lookup leaves the caller's record as it was, including its default
// key_id of 0.
TEST_F(RecordTables, ReadsSeeOnlyLayerZeroAndLeaveTheRecordAloneWhenMissing) {
    KeyBinding otherLayer = sampleBinding();
    otherLayer.fn_layer = 1;
    otherLayer.key_code = 9;
    ASSERT_GT(store.storeKeyBinding(otherLayer), 0);
    ASSERT_GT(store.storeKeyBinding(sampleBinding()), 0);

    KeyBinding untouched = sampleBinding();
    untouched.macro_desc = "caller's";
    EXPECT_FALSE(store.getKeyBinding(2, 9, untouched));  // only on layer 1
    EXPECT_FALSE(store.getKeyBinding(3, 4, untouched));  // other profile
    EXPECT_EQ(untouched.macro_desc, "caller's");
    EXPECT_EQ(untouched.key_id, 0);

    // listKeyBindings returns the number of layer-0 rows and resizes the vector to match: four
    // preset slots shrink to one, and an unknown profile leaves it empty.
    std::vector<KeyBinding> list(4);
    EXPECT_EQ(store.listKeyBindings(2, list), 1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(store.listKeyBindings(7, list), 0);
    EXPECT_TRUE(list.empty());

    EXPECT_TRUE(store.setKeyBindingDesc(2, 99, "no row"));  // matched nothing: still success
    EXPECT_TRUE(store.deleteProfileBindings(2));
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_key_macro_data"), 0);  // both layers
}

// addMacro creates a named macro with default play settings (play_type 0, play_times 1, delay_type
// 1, delay_time 0), while insertMacro takes every setting from the record. Both return the new
// macro_id, and updateMacro rewrites a row selected by macro_id.
TEST_F(RecordTables, MacrosCarryTheirPlaySettings) {
    const int added = store.addMacro("Macro 1");
    ASSERT_EQ(added, 1);
    MacroRecord macro;
    ASSERT_TRUE(store.getMacro(added, macro));
    EXPECT_EQ(macro.name, "Macro 1");
    EXPECT_EQ(macro.play_type, 0);
    EXPECT_EQ(macro.play_times, 1);
    EXPECT_EQ(macro.delay_type, 1);
    EXPECT_EQ(macro.delay_time, 0);

    const int inserted = store.insertMacro(
        {.name = "Imported", .play_type = 2, .play_times = 5, .delay_type = 0, .delay_time = 30});
    ASSERT_EQ(inserted, 2);
    ASSERT_TRUE(store.updateMacro({.macro_id = inserted,
                                   .name = "Renamed",
                                   .play_type = 1,
                                   .play_times = 3,
                                   .delay_type = 2,
                                   .delay_time = 15}));
    // The expected strings follow the table's column order: macro_id, name, play_type, play_times,
    // delay_type, delay_time.
    EXPECT_EQ(raw().row("SELECT * FROM t_macro_data WHERE macro_id = 2"),
              (std::vector<std::string>{"2", "Renamed", "1", "3", "2", "15"}));
    ASSERT_TRUE(store.renameMacro(added, "First"));

    std::vector<MacroRecord> macros(2);
    // listMacros returns the row count and overwrites the two preset slots; in this test, entry 0
    // is macro 1, renamed to "First".
    ASSERT_EQ(store.listMacros(macros), 2);
    EXPECT_EQ(macros[0].name, "First");
    EXPECT_EQ(macros[1].name, "Renamed");

    // An unknown id returns false and leaves the passed record's name unchanged.
    MacroRecord missing{.name = "caller's"};
    EXPECT_FALSE(store.getMacro(99, missing));
    EXPECT_EQ(missing.name, "caller's");
}

// Steps are inserted in the order 3, 0, 2, 1 so that the result shows listMacroSteps sorting by
// record_index rather than by insertion. Each field is derived from the index, so any entry read
// back can be checked on its own.
TEST_F(RecordTables, MacroStepsComeBackSortedByIndex) {
    const int macroId = store.addMacro("m");
    const int other = store.addMacro("other");
    std::vector<MacroStep> steps;
    for (int index : {3, 0, 2, 1}) {
        // For index 3 this gives type 1, value 0x41 + 3 = 68, delay_time 30 and desc "step 3".
        // That step is inserted first and is the row checked by the raw SELECT below.
        steps.push_back({.macro_id = macroId,
                         .type = index % 2,
                         .record_index = index,
                         .value = 0x41 + index,
                         .delay_time = 10 * index,
                         .desc = "step " + std::to_string(index)});
    }
    store.insertMacroSteps(steps);
    // A single insertMacroStep returns a positive identifier. This step belongs to the other macro
    // and must survive the delete of macroId's steps further down.
    EXPECT_GT(store.insertMacroStep({.macro_id = other, .record_index = 0, .desc = "x"}), 0);
    // The explicit column list fixes the order of the expected strings; without ORDER BY, LIMIT 1
    // picks the first stored row here, which is the index-3 step.
    EXPECT_EQ(
        raw().row("SELECT macro_id, type, record_index, desc, value, delay_time FROM t_macrorecord LIMIT 1"),
        (std::vector<std::string>{"1", "1", "3", "step 3", "68", "30"}));

    std::vector<MacroStep> read(9);
    // The nine preset slots do not limit the result: the call returns 4, and entries 0 to 3 come
    // back in index order.
    ASSERT_EQ(store.listMacroSteps(macroId, read), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i].record_index, i);
        EXPECT_EQ(read[i].macro_id, macroId);
        EXPECT_EQ(read[i].value, 0x41 + i);
        EXPECT_EQ(read[i].delay_time, 10 * i);
        EXPECT_EQ(read[i].type, i % 2);
        EXPECT_EQ(read[i].desc, "step " + std::to_string(i));
        EXPECT_GT(read[i].record_id, 0);
    }
    EXPECT_EQ(read[0].record_id, 2);  // index 0 was inserted second

    // deleteMacroSteps clears only macroId's steps; the other macro still lists its one step
    // afterwards.
    ASSERT_TRUE(store.deleteMacroSteps(macroId));
    EXPECT_EQ(store.listMacroSteps(macroId, read), 0);
    EXPECT_EQ(store.listMacroSteps(other, read), 1);
    store.insertMacroSteps({});  // nothing to insert is fine
}

// deleteMacro removes the macro row together with its steps and returns true even for an id that
// matches nothing, leaving other macros and their steps alone. Because one row remains,
// group_concat returns just its id.
TEST_F(RecordTables, DeleteMacroRemovesItsStepsAndAcceptsUnknownIds) {
    const int keep = store.addMacro("keep");
    const int drop = store.addMacro("drop");
    store.insertMacroSteps({{.macro_id = keep, .record_index = 0},
                            {.macro_id = drop, .record_index = 0},
                            {.macro_id = drop, .record_index = 1}});
    EXPECT_TRUE(store.deleteMacro(drop));
    EXPECT_TRUE(store.deleteMacro(12345));  // both deletes run and touch nothing
    EXPECT_EQ(raw().text("SELECT group_concat(macro_id) FROM t_macro_data"), std::to_string(keep));
    EXPECT_EQ(raw().text("SELECT group_concat(macro_id) FROM t_macrorecord"), std::to_string(keep));
    // Identifiers are not reused after a delete.
    EXPECT_EQ(store.addMacro("new"), drop + 1);
}

// When the step table is dropped from another connection, deleteMacro cannot run its step delete
// and returns false.
TEST_F(RecordTables, DeleteMacroFailsWhenTheStepTableIsMissing) {
    const int macroId = store.addMacro("m");
    ASSERT_EQ(editFromOutside("DROP TABLE t_macrorecord"), SQLITE_OK);
    EXPECT_FALSE(store.deleteMacro(macroId));
}

// importMacro writes the macro and its steps as one unit. On success it returns the new macro_id
// and stamps it on every step, replacing the steps' own 999. Any refused insert makes it return 0
// and undo the macro row and any steps already written. Triggers added from outside force those
// refusals.
TEST_F(RecordTables, ImportMacroStoresTheMacroWithAllItsStepsOrNothing) {
    const MacroRecord macro{.name = "imported", .play_type = 2, .play_times = 1, .delay_type = 2, .delay_time = 40};
    // The steps' own macro_id is replaced by the new identifier.
    const std::vector<MacroStep> steps = {{.macro_id = 999, .type = 2, .record_index = 0, .value = 65, .delay_time = 7, .desc = "a"},
                                          {.macro_id = 999, .type = 99, .record_index = 1, .value = 3, .delay_time = 8, .desc = "b"},
                                          {.macro_id = 999, .type = 3, .record_index = 2, .value = 65, .delay_time = 7, .desc = "c"}};
    // Step types are stored exactly as given, including 99, the value the trigger refuses later
    // on.
    const int id = store.importMacro(macro, steps);
    ASSERT_GT(id, 0);
    EXPECT_EQ(raw().text("SELECT name || ',' || play_type || ',' || delay_time FROM t_macro_data"), "imported,2,40");
    EXPECT_EQ(raw().text("SELECT group_concat(macro_id || ':' || type || ':' || desc, ' ') FROM "
                         "(SELECT * FROM t_macrorecord ORDER BY record_index)"),
              std::to_string(id) + ":2:a " + std::to_string(id) + ":99:b " + std::to_string(id) + ":3:c");
    // A macro without steps is a macro all the same.
    EXPECT_GT(store.importMacro(macro, {}), id);

    // One step refused: the macro row and the steps before it are undone.
    ASSERT_EQ(editFromOutside("CREATE TRIGGER refuse BEFORE INSERT ON t_macrorecord WHEN NEW.type = 99 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
              SQLITE_OK);
    // The trigger refuses the second step (type 99). The counts stay at 2 macros and 3 steps,
    // which come from the first import with three steps and the second with none.
    EXPECT_EQ(store.importMacro(macro, steps), 0);
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_macro_data"), 2);
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_macrorecord"), 3);
    // The macro row itself refused: nothing, and the store writes on afterwards.
    ASSERT_EQ(editFromOutside("DROP TRIGGER refuse; CREATE TRIGGER refuse BEFORE INSERT ON t_macro_data "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
              SQLITE_OK);
    // Now the macro insert itself fails before any step is written. The rename that follows, read
    // back through another connection, shows that the store's later writes are committed rather
    // than held in a leftover transaction.
    EXPECT_EQ(store.importMacro(macro, steps), 0);
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_macrorecord"), 3);
    EXPECT_TRUE(store.renameMacro(id, "renamed"));
    EXPECT_EQ(raw().text("SELECT name FROM t_macro_data WHERE macro_id = " + std::to_string(id)), "renamed");

    // Without a database nothing is stored.
    ASSERT_TRUE(store.close());
    // Once the store is closed, importMacro has no connection and returns 0.
    EXPECT_EQ(store.importMacro(macro, steps), 0);
}

// Builds a light record from the given profile and mode, with fixed values for the other fields
// and status 0; the name is derived from the mode, for example "mode 2".
LightRecord sampleLight(int profile, int mode) {
    return LightRecord{.profile = profile,
                       .name = "mode " + std::to_string(mode),
                       .mode = mode,
                       .brightness = 3,
                       .speed = 2,
                       .direction = 1,
                       .colorful = 1,
                       .colorindex = 4,
                       .color_value1 = 255,
                       .color_value2 = 65280,
                       .color_value3 = 16711680,
                       .color_value4 = 4,
                       .color_value5 = 5,
                       .color_value6 = 6,
                       .color_value7 = 7,
                       .config_func = 8,
                       .reserved = 9,
                       .status = 0};
}

// addLight returns the new light_id, which is 1 in an empty table. The raw row fixes the column
// order from light_id through status, and getLight finds the record by profile and mode.
TEST_F(RecordTables, LightRecordsRoundTripInColumnOrder) {
    const int lightId = store.addLight(sampleLight(1, 2));
    ASSERT_EQ(lightId, 1);
    EXPECT_EQ(raw().row("SELECT * FROM t_light_data"),
              (std::vector<std::string>{"1", "1", "mode 2", "2", "3", "2", "1", "1", "4", "255", "65280",
                                        "16711680", "4", "5", "6", "7", "8", "9", "0"}));
    LightRecord read;
    ASSERT_TRUE(store.getLight(1, 2, read));
    EXPECT_EQ(read.light_id, 1);
    EXPECT_EQ(read.name, "mode 2");
    EXPECT_EQ(read.color_value3, 16711680);
    EXPECT_EQ(read.reserved, 9);
    // A miss on mode 5 returns false and leaves the caller's record untouched.
    LightRecord untouched{.name = "caller's"};
    EXPECT_FALSE(store.getLight(1, 5, untouched));
    EXPECT_EQ(untouched.name, "caller's");
}

// updateLight selects the row by the given mode and the record's profile, and writes the display
// and color values but keeps name and status. After setActiveLight(2, 2), status stays 1 even
// though the update carries 0, and the same mode on profile 1 is not touched.
TEST_F(RecordTables, UpdateLightChangesValuesButNeverNameOrStatus) {
    store.addLight(sampleLight(1, 2));
    store.addLight(sampleLight(2, 2));
    ASSERT_TRUE(store.setActiveLight(2, 2));

    LightRecord update = sampleLight(2, 2);  // the record names profile 2
    update.name = "new name";
    update.status = 0;
    update.brightness = 10;
    update.color_value7 = 777;
    update.reserved = 1;
    ASSERT_TRUE(store.updateLight(2, update));
    LightRecord read;
    ASSERT_TRUE(store.getLight(2, 2, read));
    EXPECT_EQ(read.brightness, 10);
    EXPECT_EQ(read.color_value7, 777);
    EXPECT_EQ(read.reserved, 1);
    EXPECT_EQ(read.name, "mode 2");
    EXPECT_EQ(read.status, 1);
    ASSERT_TRUE(store.getLight(1, 2, read));
    EXPECT_EQ(read.brightness, 3);              // profile 1 untouched
    EXPECT_TRUE(store.updateLight(9, update));  // no such mode: success, nothing changed
}

// setActiveLight marks one mode of a profile with status 1 and clears the other modes of that
// profile only. getActiveLightMode returns that mode, or 0 when the profile has no active row or
// no rows at all.
TEST_F(RecordTables, OneActiveLightingModePerProfile) {
    for (int mode = 1; mode <= 4; ++mode) ASSERT_GT(store.addLight(sampleLight(1, mode)), 0);
    ASSERT_GT(store.addLight(sampleLight(2, 1)), 0);
    ASSERT_TRUE(store.setActiveLight(2, 1));
    EXPECT_EQ(store.countLights(1), 4);
    EXPECT_EQ(store.countLights(3), 0);

    ASSERT_TRUE(store.setActiveLight(1, 1));
    ASSERT_TRUE(store.setActiveLight(1, 3));
    EXPECT_EQ(store.getActiveLightMode(1), 3);
    EXPECT_EQ(store.getActiveLightMode(2), 1);  // another profile keeps its own
    EXPECT_EQ(store.getActiveLightMode(3), 0);  // a profile without rows
    EXPECT_EQ(raw().number("SELECT count(*) FROM t_light_data WHERE profile = 1 AND status = 1"), 1);

    std::vector<LightRecord> lights(1);
    // The vector starts with one slot and afterwards holds all four lights in mode order, so
    // lights[2] is mode 3, the active one.
    ASSERT_EQ(store.listLights(1, lights), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lights[i].mode, i + 1);
    EXPECT_EQ(lights[2].status, 1);

    EXPECT_TRUE(store.setActiveLight(1, 9));  // unknown mode: no mode active any more
    EXPECT_EQ(store.getActiveLightMode(1), 0);
}

// Rows inserted from outside leave most columns NULL. Reads map a NULL integer to 0 and NULL text
// to an empty string, overwriting preset values in the caller's record such as play_times 4 and
// the sample's descriptions.
TEST_F(RecordTables, NullColumnsReadAsZeroAndEmptyText) {
    ASSERT_EQ(editFromOutside("INSERT INTO t_key_macro_data(profile, fn_layer, key_code) VALUES (1, 0, 3);"
                              "INSERT INTO t_macro_data(name) VALUES (NULL);"
                              "INSERT INTO t_macrorecord(macro_id) VALUES (1);"
                              "INSERT INTO t_light_data(profile, mode) VALUES (1, 2);"),
              SQLITE_OK);
    KeyBinding binding = sampleBinding();
    // The outside row sits on profile 1, layer 0, key 3, so the layer-0 lookup finds it.
    ASSERT_TRUE(store.getKeyBinding(1, 3, binding));
    EXPECT_EQ(binding.layout_desc, "");
    EXPECT_EQ(binding.macro_desc, "");
    EXPECT_EQ(binding.macro_value, 0);
    EXPECT_EQ(binding.macro_value3, 0);
    MacroRecord macro{.name = "x", .play_times = 4};
    ASSERT_TRUE(store.getMacro(1, macro));
    EXPECT_EQ(macro.name, "");
    EXPECT_EQ(macro.play_times, 0);
    std::vector<MacroStep> steps;
    ASSERT_EQ(store.listMacroSteps(1, steps), 1);
    EXPECT_EQ(steps[0].desc, "");
    EXPECT_EQ(steps[0].record_index, 0);
    LightRecord light = sampleLight(5, 5);
    ASSERT_TRUE(store.getLight(1, 2, light));
    EXPECT_EQ(light.name, "");
    EXPECT_EQ(light.color_value1, 0);
    EXPECT_EQ(light.status, 0);
}

// Text is written only up to the first NUL byte: the bytes after it are dropped, and a leading NUL
// stores empty text. hex() compares the stored bytes exactly, so stray trailing bytes would show.
TEST_F(RecordTables, TextFieldsStopAtAnEmbeddedNul) {
    KeyBinding binding = sampleBinding();
    binding.macro_desc = std::string("Ctrl+C") + '\0' + "tail";
    binding.layout_desc = std::string(1, '\0') + "all hidden";
    store.storeKeyBinding(binding);
    const int macroId = store.addMacro(std::string("M\xC3\xA4") + '\0' + "x");
    store.insertMacroStep({.macro_id = macroId, .desc = std::string("A") + '\0' + "B"});
    EXPECT_EQ(raw().row("SELECT hex(macro_desc), hex(layout_desc) FROM t_key_macro_data"),
              (std::vector<std::string>{"4374726C2B43", ""}));
    EXPECT_EQ(raw().text("SELECT hex(name) FROM t_macro_data"), "4DC3A4");
    EXPECT_EQ(raw().text("SELECT hex(desc) FROM t_macrorecord"), "41");
}

}  // namespace
}  // namespace quorvik
