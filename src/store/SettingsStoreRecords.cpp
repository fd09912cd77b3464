// SettingsStore operations on the record tables: button bindings
// (t_key_macro_data), macros and their steps (t_macro_data, t_macrorecord) and
// lighting modes (t_light_data). Rows are read by column position in table order.
#include "store/SQLiteAutoTransaction.h"
#include "store/SQLiteStatement.h"
#include "store/SettingsStore.h"
#include "store/detail/StoreText.h"

#include <sqlite3.h>

namespace quorvik {

using detail::bindText;
using detail::fromUtf8;
using detail::isWriteSuccess;
using detail::toUtf8;

namespace {

// The indices 0 to 10 must follow the table's column order under SELECT *. A column added anywhere
// but the end would shift every later field.
KeyBinding readKeyBinding(const SQLiteStatement& row) {
    KeyBinding binding;
    binding.key_id = row.columnInt(0);
    binding.profile = row.columnInt(1);
    binding.fn_layer = row.columnInt(2);
    binding.key_code = row.columnInt(3);
    binding.layout_value = row.columnInt(4);
    // Text columns pass through fromUtf8, mirroring the toUtf8 that every write applies before
    // binding.
    binding.layout_desc = fromUtf8(row.columnText(5));
    binding.macro_type = row.columnInt(6);
    binding.macro_value = row.columnInt(7);
    binding.macro_value2 = row.columnInt(8);
    binding.macro_value3 = row.columnInt(9);
    binding.macro_desc = fromUtf8(row.columnText(10));
    return binding;
}

// macro_id comes first, then the five columns bindMacro binds at 1 to 5, in the same order.
MacroRecord readMacro(const SQLiteStatement& row) {
    MacroRecord macro;
    macro.macro_id = row.columnInt(0);
    macro.name = fromUtf8(row.columnText(1));
    macro.play_type = row.columnInt(2);
    macro.play_times = row.columnInt(3);
    macro.delay_type = row.columnInt(4);
    macro.delay_time = row.columnInt(5);
    return macro;
}

// Columns: record_id, macro_id, type, record_index, desc, value, delay_time.
MacroStep readMacroStep(const SQLiteStatement& row) {
    MacroStep step;
    step.record_id = row.columnInt(0);
    step.macro_id = row.columnInt(1);
    step.type = row.columnInt(2);
    step.record_index = row.columnInt(3);
    step.desc = fromUtf8(row.columnText(4));
    step.value = row.columnInt(5);
    step.delay_time = row.columnInt(6);
    return step;
}

// Nineteen columns: light_id, profile, name and mode, then the fourteen settings that
// bindLightSettings binds in the same order, then status at 18.
LightRecord readLight(const SQLiteStatement& row) {
    LightRecord light;
    light.light_id = row.columnInt(0);
    light.profile = row.columnInt(1);
    light.name = fromUtf8(row.columnText(2));
    light.mode = row.columnInt(3);
    light.brightness = row.columnInt(4);
    light.speed = row.columnInt(5);
    light.direction = row.columnInt(6);
    light.colorful = row.columnInt(7);
    light.colorindex = row.columnInt(8);
    light.color_value1 = row.columnInt(9);
    light.color_value2 = row.columnInt(10);
    light.color_value3 = row.columnInt(11);
    light.color_value4 = row.columnInt(12);
    light.color_value5 = row.columnInt(13);
    light.color_value6 = row.columnInt(14);
    light.color_value7 = row.columnInt(15);
    light.config_func = row.columnInt(16);
    light.reserved = row.columnInt(17);
    light.status = row.columnInt(18);
    return light;
}

// insertMacro and importMacro run this same insert text. The step insert below is shared by
// insertMacroStep, insertMacroSteps and importMacro.
constexpr const char* kInsertMacro =
    "INSERT INTO t_macro_data(name, play_type, play_times, delay_type, delay_time) VALUES (?, ?, ?, ?, ?);";
constexpr const char* kInsertMacroStep =
    "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) VALUES (?, ?, ?, ?, ?, "
    "?);";

// Name, play_type, play_times, delay_type and delay_time at 1 to 5, as both
// the insert and the update of a macro list them; `name` is the stored text.
void bindMacro(SQLiteStatement& statement, const MacroRecord& macro, const std::string& name) {
    bindText(statement, 1, name);
    statement.bindInt(2, macro.play_type);
    statement.bindInt(3, macro.play_times);
    statement.bindInt(4, macro.delay_type);
    statement.bindInt(5, macro.delay_time);
}

// The values of kInsertMacroStep; `desc` is the stored text of the step.
void bindMacroStep(SQLiteStatement& statement, const MacroStep& step, const std::string& desc) {
    statement.bindInt(1, step.macro_id);
    statement.bindInt(2, step.type);
    statement.bindInt(3, step.record_index);
    bindText(statement, 4, desc);
    statement.bindInt(5, step.value);
    statement.bindInt(6, step.delay_time);
}

// The fourteen lighting settings, brightness to reserved in table order, bound
// from index `first` on (the insert and the update place them differently).
void bindLightSettings(SQLiteStatement& statement, int first, const LightRecord& light) {
    // Example: addLight passes first = 4, filling indices 4 to 17, and binds status at 18.
    // updateLight passes 1, filling 1 to 14, and binds profile at 15 and mode at 16.
    const int values[] = {light.brightness,   light.speed,        light.direction,    light.colorful,
                          light.colorindex,   light.color_value1, light.color_value2, light.color_value3,
                          light.color_value4, light.color_value5, light.color_value6, light.color_value7,
                          light.config_func,  light.reserved};
    for (int value : values) statement.bindInt(first++, value);
}

// The first row of a query into `record`; false when there is none.
template <class Record>
bool readFirstRow(SQLiteStatement& statement, Record& record, Record (*read)(const SQLiteStatement&)) {
    // Only one step runs, so any later rows go unread. When there is no row or the step fails,
    // `record` keeps whatever the caller had in it.
    if (statement.step() != SQLITE_ROW) return false;
    record = read(statement);
    return true;
}

// Appends every row of a query to `list`; returns the list's size.
template <class Record>
int readAllRows(SQLiteStatement& statement, std::vector<Record>& list, Record (*read)(const SQLiteStatement&)) {
    while (statement.step() == SQLITE_ROW) list.push_back(read(statement));
    // The list is not cleared here, so the count includes entries already in it. Every list
    // operation clears its list first, so the result there is the row count.
    return static_cast<int>(list.size());
}

}  // namespace

// --- Key bindings -------------------------------------------------------------

int SettingsStore::storeKeyBinding(const KeyBinding& binding) {
    std::lock_guard lock(m_lock);
    const std::string layoutDesc = toUtf8(binding.layout_desc);
    const std::string macroDesc = toUtf8(binding.macro_desc);
    // Delete and insert commit together: a crash between them must not leave the
    // button without its binding.
    SQLiteAutoTransaction transaction(&m_db);
    int keyId = 0;
    {
        // The inner block ends the statement's life before commit() runs "END", so none of this
        // operation's statements is still alive at that point.
        SQLiteStatement statement;
        m_db.prepare(statement,
                     "DELETE FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?");
        statement.bindInt(1, binding.profile);
        statement.bindInt(2, binding.fn_layer);
        statement.bindInt(3, binding.key_code);
        // The delete's result is not checked: the insert still runs even when no old row was
        // removed or the delete failed.
        statement.step();
        // A binding with macro_value and macro_value2 both 0 clears the button. This return leaves
        // the transaction active, so its destructor commits the delete, and the result is 0.
        if (binding.macro_value == 0 && binding.macro_value2 == 0) return 0;

        // Preparing into the same `statement` replaces the delete with the insert, and all ten
        // values are bound afresh.
        m_db.prepare(statement,
                     "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc, "
                     "macro_type, macro_value, macro_value2, macro_value3, macro_desc) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
        statement.bindInt(1, binding.profile);
        statement.bindInt(2, binding.fn_layer);
        statement.bindInt(3, binding.key_code);
        statement.bindInt(4, binding.layout_value);
        bindText(statement, 5, layoutDesc);
        statement.bindInt(6, binding.macro_type);
        statement.bindInt(7, binding.macro_value);
        statement.bindInt(8, binding.macro_value2);
        statement.bindInt(9, binding.macro_value3);
        bindText(statement, 10, macroDesc);
        // lastInsertRowId is read while the store lock is still held, so no other store
        // operation's insert can change it first. A failed insert leaves keyId at 0.
        if (isWriteSuccess(statement.step())) keyId = static_cast<int>(m_db.lastInsertRowId());
    }
    // When "END" is refused, commit() rolls the transaction back, undoing the insert too. The id
    // would then name no row, so 0 is returned.
    if (!transaction.commit()) return 0;
    return keyId;
}

bool SettingsStore::getKeyBinding(int profile, int keyCode, KeyBinding& binding) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    m_db.prepare(statement,
                 "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?");
    statement.bindInt(1, profile);
    // fn_layer is bound to 0, so bindings that storeKeyBinding stored on any other layer are never
    // found here.
    statement.bindInt(2, 0);
    statement.bindInt(3, keyCode);
    return readFirstRow(statement, binding, readKeyBinding);
}

bool SettingsStore::setKeyBindingDesc(int profile, int keyCode, const std::string& description) {
    std::lock_guard lock(m_lock);
    const std::string descText = toUtf8(description);
    SQLiteStatement statement;
    m_db.prepare(
        statement,
        "UPDATE t_key_macro_data SET macro_desc = ? WHERE profile = ? and fn_layer = ? and key_code = ?");
    bindText(statement, 1, descText);
    statement.bindInt(2, profile);
    // Like the lookup above, only the layer-0 row of the key is updated.
    statement.bindInt(3, 0);
    statement.bindInt(4, keyCode);
    return isWriteSuccess(statement.step());
}

int SettingsStore::listKeyBindings(int profile, std::vector<KeyBinding>& list) {
    std::lock_guard lock(m_lock);
    list.clear();
    SQLiteStatement statement;
    // Layer 0 only. The query has no ORDER BY, so the list comes in whatever order SQLite returns.
    m_db.prepare(statement, "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?");
    statement.bindInt(1, profile);
    statement.bindInt(2, 0);
    return readAllRows(statement, list, readKeyBinding);
}

bool SettingsStore::deleteProfileBindings(int profile) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    // There is no fn_layer condition, so the profile's bindings on every layer are deleted.
    m_db.prepare(statement, "DELETE FROM t_key_macro_data WHERE profile = ?");
    statement.bindInt(1, profile);
    return isWriteSuccess(statement.step());
}

// --- Macros and their steps ---------------------------------------------------

int SettingsStore::addMacro(const std::string& name) {
    // No lock is taken here; insertMacro takes it. The record's macro_id is not bound by the
    // insert.
    MacroRecord macro;
    macro.name = name;
    macro.play_type = 0;
    macro.play_times = 1;
    macro.delay_type = 1;
    macro.delay_time = 0;
    return insertMacro(macro);
}

// A single statement with no transaction; the new row id is read under the same lock that guarded
// the insert.
int SettingsStore::insertMacro(const MacroRecord& macro) {
    std::lock_guard lock(m_lock);
    const std::string name = toUtf8(macro.name);
    SQLiteStatement statement;
    m_db.prepare(statement, kInsertMacro);
    bindMacro(statement, macro, name);
    if (!isWriteSuccess(statement.step())) return 0;
    return static_cast<int>(m_db.lastInsertRowId());
}

bool SettingsStore::renameMacro(int macroId, const std::string& name) {
    std::lock_guard lock(m_lock);
    const std::string nameText = toUtf8(name);
    SQLiteStatement statement;
    m_db.prepare(statement, "UPDATE t_macro_data SET name = ? WHERE macro_id = ?");
    bindText(statement, 1, nameText);
    statement.bindInt(2, macroId);
    return isWriteSuccess(statement.step());
}

bool SettingsStore::updateMacro(const MacroRecord& macro) {
    std::lock_guard lock(m_lock);
    const std::string name = toUtf8(macro.name);
    SQLiteStatement statement;
    // The macro_id bound at 6 only selects the row; it is not among the values set.
    m_db.prepare(
        statement,
        "UPDATE t_macro_data SET name = ?, play_type = ?, play_times = ?, delay_type = ?,delay_time = ? "
        "WHERE macro_id = ?");
    bindMacro(statement, macro, name);
    statement.bindInt(6, macro.macro_id);
    return isWriteSuccess(statement.step());
}

bool SettingsStore::getMacro(int macroId, MacroRecord& macro) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    // readFirstRow leaves `macro` as it was when no macro has this id.
    m_db.prepare(statement, "SELECT * FROM t_macro_data WHERE macro_id = ?");
    statement.bindInt(1, macroId);
    return readFirstRow(statement, macro, readMacro);
}

int SettingsStore::listMacros(std::vector<MacroRecord>& list) {
    std::lock_guard lock(m_lock);
    list.clear();
    SQLiteStatement statement;
    // No ORDER BY, so the macros come in whatever order SQLite returns.
    m_db.prepare(statement, "SELECT * FROM t_macro_data");
    return readAllRows(statement, list, readMacro);
}

bool SettingsStore::deleteMacro(int macroId) {
    std::lock_guard lock(m_lock);
    // Both deletes commit together, so a crash cannot leave steps behind whose
    // macro no longer exists.
    SQLiteAutoTransaction transaction(&m_db);
    bool deleted = false;
    {
        SQLiteStatement statement;
        m_db.prepare(statement, "DELETE FROM t_macro_data WHERE macro_id = ?");
        statement.bindInt(1, macroId);
        // The steps are deleted only after the macro delete ran, so a failed first delete leaves
        // both tables unchanged. A true result needs both deletes and the commit.
        if (isWriteSuccess(statement.step())) {
            m_db.prepare(statement, "DELETE FROM t_macrorecord WHERE macro_id = ?");
            statement.bindInt(1, macroId);
            deleted = isWriteSuccess(statement.step());
        }
    }
    return transaction.commit() && deleted;
}

int SettingsStore::insertMacroStep(const MacroStep& step) {
    std::lock_guard lock(m_lock);
    const std::string desc = toUtf8(step.desc);
    SQLiteStatement statement;
    // One step, committed on its own with no transaction. A batch through insertMacroSteps or
    // importMacro commits as a whole instead.
    m_db.prepare(statement, kInsertMacroStep);
    bindMacroStep(statement, step, desc);
    if (!isWriteSuccess(statement.step())) return 0;
    return static_cast<int>(m_db.lastInsertRowId());
}

void SettingsStore::insertMacroSteps(const std::vector<MacroStep>& steps) {
    std::lock_guard lock(m_lock);
    // The whole list commits at once. With an empty list the transaction begins and ends having
    // written nothing.
    SQLiteAutoTransaction transaction(&m_db);
    {
        SQLiteStatement statement;
        for (const MacroStep& step : steps) {
            const std::string desc = toUtf8(step.desc);
            // Re-prepared for every step. Each step keeps the macro_id it carries, unlike in
            // importMacro.
            m_db.prepare(statement, kInsertMacroStep);
            bindMacroStep(statement, step, desc);
            // Step results are ignored, as is the commit result: a failing row is skipped and the
            // commit keeps the rows that succeeded.
            statement.step();
        }
    }
    transaction.commit();
}

int SettingsStore::listMacroSteps(int macroId, std::vector<MacroStep>& list) {
    std::lock_guard lock(m_lock);
    list.clear();
    SQLiteStatement statement;
    // The list follows record_index, not the order the rows were inserted or their record_id.
    m_db.prepare(statement, "SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC");
    statement.bindInt(1, macroId);
    return readAllRows(statement, list, readMacroStep);
}

bool SettingsStore::deleteMacroSteps(int macroId) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    m_db.prepare(statement, "DELETE FROM t_macrorecord WHERE macro_id = ?");
    statement.bindInt(1, macroId);
    return isWriteSuccess(statement.step());
}

int SettingsStore::importMacro(const MacroRecord& macro, const std::vector<MacroStep>& steps) {
    std::lock_guard lock(m_lock);
    // A transaction already open on this connection could not be undone on
    // its own: refuse rather than roll back someone else's writes.
    if (!m_db.isOpen() || m_db.inTransaction()) return 0;
    SQLiteAutoTransaction transaction(&m_db);
    // Catches a "BEGIN" that did not take effect; nothing has been written when 0 is returned
    // here.
    if (!m_db.inTransaction()) return 0;
    int macroId = 0;
    bool stored = false;
    {
        const std::string name = toUtf8(macro.name);
        SQLiteStatement statement;
        m_db.prepare(statement, kInsertMacro);
        bindMacro(statement, macro, name);
        if (isWriteSuccess(statement.step())) {
            macroId = static_cast<int>(m_db.lastInsertRowId());
            // A row id of 0 or less counts as failure, since 0 is also this method's failure
            // result.
            stored = macroId > 0;
        }
        // Stops at the first failing step. Each step is a copy given the new macro id, so the
        // caller's vector is unchanged.
        for (std::size_t i = 0; stored && i < steps.size(); ++i) {
            MacroStep step = steps[i];
            step.macro_id = macroId;
            const std::string desc = toUtf8(step.desc);
            m_db.prepare(statement, kInsertMacroStep);
            bindMacroStep(statement, step, desc);
            stored = isWriteSuccess(statement.step());
        }
    }
    if (!stored) {
        // The rollback also undoes the macro row. Example: with three steps where the second
        // fails, neither the macro nor the first step remains.
        transaction.rollback();
        return 0;
    }
    // When the commit is refused, commit() has already rolled back the macro and its steps, so 0
    // is returned.
    return transaction.commit() ? macroId : 0;
}

// --- Lighting -----------------------------------------------------------------

int SettingsStore::countLights(int profile) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    // count(*) yields one row even with no lights, so 0 from a failed prepare or step looks the
    // same as a profile without lights.
    m_db.prepare(statement, "select count(*) FROM t_light_data WHERE profile = ?");
    statement.bindInt(1, profile);
    if (statement.step() != SQLITE_ROW) return 0;
    return statement.columnInt(0);
}

int SettingsStore::addLight(const LightRecord& light) {
    std::lock_guard lock(m_lock);
    const std::string name = toUtf8(light.name);
    SQLiteStatement statement;
    m_db.prepare(
        statement,
        "INSERT INTO t_light_data(profile, name, mode, brightness, speed, direction, colorful, colorindex, "
        "color_value1, color_value2, color_value3, color_value4, color_value5, color_value6, color_value7, "
        "config_func, reserved, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
    statement.bindInt(1, light.profile);
    bindText(statement, 2, name);
    statement.bindInt(3, light.mode);
    bindLightSettings(statement, 4, light);
    // status is set only here and by setActiveLight; updateLight never writes it.
    statement.bindInt(18, light.status);
    if (!isWriteSuccess(statement.step())) return 0;
    return static_cast<int>(m_db.lastInsertRowId());
}

// The row is chosen by the `mode` argument. light.mode is neither used to find it nor written, so
// a record can be saved onto another mode's row.
bool SettingsStore::updateLight(int mode, const LightRecord& light) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    m_db.prepare(
        statement,
        "UPDATE t_light_data SET brightness = ?, speed = ?, direction = ?, colorful = ?, colorindex = ?, "
        "color_value1 = ?, color_value2 = ?, color_value3 = ?, color_value4 = ?, color_value5 = ?, "
        "color_value6 = ?, color_value7 = ?, config_func = ?, reserved = ? WHERE profile = ? AND mode = ?");
    bindLightSettings(statement, 1, light);
    statement.bindInt(15, light.profile);
    statement.bindInt(16, mode);
    return isWriteSuccess(statement.step());
}

bool SettingsStore::setActiveLight(int profile, int mode) {
    std::lock_guard lock(m_lock);
    // Both updates commit together, so the profile always keeps an active mode.
    SQLiteAutoTransaction transaction(&m_db);
    bool activated = false;
    {
        SQLiteStatement statement;
        m_db.prepare(statement, "UPDATE t_light_data SET status = ? WHERE profile = ?");
        // Every mode of the profile is cleared first, so after the second update only rows of the
        // given mode hold status 1.
        statement.bindInt(1, 0);
        statement.bindInt(2, profile);
        statement.step();
        m_db.prepare(statement, "UPDATE t_light_data SET status = ? WHERE profile = ? and mode = ?");
        statement.bindInt(1, 1);
        statement.bindInt(2, profile);
        statement.bindInt(3, mode);
        // The result depends on the second update and the commit; the first update's result is not
        // checked.
        activated = isWriteSuccess(statement.step());
    }
    return transaction.commit() && activated;
}

int SettingsStore::getActiveLightMode(int profile) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    // Only the first matching row is read. 0 when no row of the profile has status 1 or the query
    // fails.
    m_db.prepare(statement, "SELECT mode FROM t_light_data WHERE profile = ? and status = ?");
    statement.bindInt(1, profile);
    statement.bindInt(2, 1);
    if (statement.step() != SQLITE_ROW) return 0;
    return statement.columnInt(0);
}

bool SettingsStore::getLight(int profile, int mode, LightRecord& light) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    m_db.prepare(statement, "SELECT * FROM t_light_data WHERE profile = ? AND mode = ?");
    statement.bindInt(1, profile);
    statement.bindInt(2, mode);
    return readFirstRow(statement, light, readLight);
}

int SettingsStore::listLights(int profile, std::vector<LightRecord>& list) {
    std::lock_guard lock(m_lock);
    list.clear();
    SQLiteStatement statement;
    // No ORDER BY, so the modes come in whatever order SQLite returns.
    m_db.prepare(statement, "SELECT * FROM t_light_data WHERE profile = ?");
    statement.bindInt(1, profile);
    return readAllRows(statement, list, readLight);
}

}  // namespace quorvik
