// Macro export and import (see MacroFiles.h): between the settings store and
// the file formats of files/MacroFile.
#include "ui/pages/MacroFiles.h"

#include "base/FileIo.h"
#include "files/MacroFile.h"
#include "store/SettingsStore.h"
#include "ui/toolkit/FileDialog.h"

#include <algorithm>

namespace quorvik {
namespace {

constexpr const char* kDefaultExtension = "*.*";

// The ranges the macro page gives its settings.
constexpr int kPlayTimesMin = 1;
constexpr int kPlayTimesMax = 999;
constexpr int kFixedDelayMin = 1;
constexpr int kFixedDelayMax = 10000;
constexpr int kPlayCount = 0;         // play_type: play play_times times
constexpr int kPlayTypeLikeOne = 3;   // played as play type 1 by the mouse
constexpr int kDelayRecorded = 1;     // delay_type of a new macro: the real delays
constexpr int kDelayFixed = 2;

DUI::FileDialogRequest dialogRequest(PageContext& context) {
    DUI::FileDialogRequest request;
    request.owner = context.ownerWindow();
    request.filterName = kMacroFileFilter;
    request.pattern = kMacroFilePattern;
    request.defaultExtension = kDefaultExtension;
    request.overwritePrompt = true;
    return request;
}

MacroFileMacro fileMacroOf(SettingsStore& store, const MacroRecord& record, const std::string& name) {
    MacroFileMacro macro;
    macro.macro_name = name;
    macro.macro_type = record.play_type;
    macro.play_times = record.play_times;
    macro.delay_type = record.delay_type;
    macro.delay_time = record.delay_time;
    std::vector<MacroStep> steps;
    store.listMacroSteps(record.macro_id, steps);
    for (const MacroStep& step : steps)
        macro.steps.push_back({step.desc, step.record_index, step.type, step.value, step.delay_time});
    return macro;
}

// The file's settings made ones the macro page can show and the mouse plays
// as meant: a play type the page has no choice for plays the count (3, which
// the mouse plays like 1, becomes 1), the count and the fixed delay are held
// to the page's ranges and are 1 and 0 where their mode does not use them, an
// unknown recording mode becomes the real delays. Without this a count of
// 1000 would reach the mouse as its low byte (232). Steps are kept as read:
// the page shows any step and the mouse's encoding copes with any value.
MacroRecord storedRecordOf(const MacroFileMacro& macro) {
    MacroRecord record;
    record.name = macro.macro_name;
    record.play_type = macro.macro_type;
    if (record.play_type == kPlayTypeLikeOne) record.play_type = 1;
    if (record.play_type < 0 || record.play_type > 2) record.play_type = kPlayCount;
    record.play_times =
        record.play_type == kPlayCount ? std::clamp(macro.play_times, kPlayTimesMin, kPlayTimesMax) : 1;
    record.delay_type = macro.delay_type >= 0 && macro.delay_type <= 2 ? macro.delay_type : kDelayRecorded;
    record.delay_time =
        record.delay_type == kDelayFixed ? std::clamp(macro.delay_time, kFixedDelayMin, kFixedDelayMax) : 0;
    return record;
}

// One macro with all its steps, or nothing: a store failure part-way leaves
// no half-imported macro behind.
bool importOne(SettingsStore& store, const MacroFileMacro& macro, std::vector<ImportedMacro>& added) {
    std::vector<MacroStep> steps;
    steps.reserve(macro.steps.size());
    for (const MacroFileStep& item : macro.steps) {
        MacroStep step;
        step.type = item.type;
        step.record_index = item.index;
        step.value = item.value;
        step.delay_time = item.timestamp;  // the column holds the timestamp
        step.desc = item.desc;
        steps.push_back(std::move(step));
    }
    const MacroRecord record = storedRecordOf(macro);
    const int id = store.importMacro(record, steps);
    if (id <= 0) return false;
    added.push_back({id, record.name});
    return true;
}

}  // namespace

bool exportSingleMacroFile(SettingsStore& store, const std::string& path, int macroId,
                           const std::string& displayedName) {
    MacroRecord record;
    if (macroId <= 0 || !store.getMacro(macroId, record)) return false;
    return writeSingleMacroFile(path, fileMacroOf(store, record, displayedName));
}

bool exportMacroCollectionFile(SettingsStore& store, const std::string& path) {
    std::vector<MacroRecord> records;
    store.listMacros(records);
    std::vector<MacroFileMacro> macros;
    macros.reserve(records.size());
    for (const MacroRecord& record : records) macros.push_back(fileMacroOf(store, record, record.name));
    return writeMacroCollectionFile(path, macros);
}

std::vector<ImportedMacro> importSingleMacroFile(SettingsStore& store, const std::string& path) {
    std::vector<ImportedMacro> added;
    MacroFileMacro macro;
    if (!readSingleMacroFile(path, macro)) return added;
    importOne(store, macro, added);
    return added;
}

std::vector<ImportedMacro> importMacroCollectionFile(SettingsStore& store, const std::string& path) {
    std::vector<ImportedMacro> added;
    std::vector<MacroFileMacro> macros;
    if (!readMacroCollectionFile(path, macros)) return added;
    for (const MacroFileMacro& macro : macros) importOne(store, macro, added);
    return added;
}

std::vector<ImportedMacro> runMacroFileCommand(PageContext& context, int command, int selectedMacroId,
                                               const std::string& selectedName) {
    SettingsStore& store = context.store();
    switch (command) {
        case kMacroImportOne:
        case kMacroImportAll: {
            const DUI::FileDialogResult chosen = DUI::FileDialog::GetOpenFileName(dialogRequest(context));
            if (!chosen.accepted || !fileExists(chosen.path)) return {};
            return command == kMacroImportOne ? importSingleMacroFile(store, chosen.path)
                                              : importMacroCollectionFile(store, chosen.path);
        }
        case kMacroExportOne:
        case kMacroExportAll: {
            // Both exports are offered only while a macro is selected.
            if (selectedMacroId <= 0) return {};
            const DUI::FileDialogResult chosen = DUI::FileDialog::GetSaveFileName(dialogRequest(context));
            if (!chosen.accepted) return {};
            // The path exactly as chosen; a failed write is not reported.
            if (command == kMacroExportOne) exportSingleMacroFile(store, chosen.path, selectedMacroId, selectedName);
            else exportMacroCollectionFile(store, chosen.path);
            return {};
        }
        default:
            return {};
    }
}

}  // namespace quorvik
