// Export and import of macro files, started from the macro list's context
// menu: one macro or every macro of the model's store, in the two formats of
// files/MacroFile. Imports always add new macros and change nothing that
// exists; each imported macro is stored whole or not at all. Nothing is shown
// to the user in either direction.
#pragma once

#include "ui/pages/PageContext.h"

#include <string>
#include <vector>

namespace quorvik {

class SettingsStore;

// A macro that an import added to the store: its id and its name as stored.
struct ImportedMacro {
    int id = 0;
    std::string name;
};

// The commands of the macro list's context menu (message 1709).
inline constexpr int kMacroImportOne = 101;
inline constexpr int kMacroExportOne = 102;
inline constexpr int kMacroImportAll = 105;
inline constexpr int kMacroExportAll = 106;

// Runs one command of the macro list's context menu (101 import one, 102 export the selected one,
// 105 import a collection, 106 export all). `selectedMacroId` is 0 when no macro is selected;
// `selectedName` is the selected entry's text as the list shows it. Returns the macros an import
// added, in order, so the caller adds them to the macro list and the key page's macro group.
std::vector<ImportedMacro> runMacroFileCommand(PageContext& context, int command,
                                               int selectedMacroId, const std::string& selectedName);

// The same operations without the dialogs.
// Writes the macro `macroId` under the name the list shows (`displayedName`).
// False when the macro does not exist (no file is written) or the file could
// not be written.
bool exportSingleMacroFile(SettingsStore& store, const std::string& path, int macroId,
                           const std::string& displayedName);
// Writes every macro of the store with its stored name. False when the file
// could not be written.
bool exportMacroCollectionFile(SettingsStore& store, const std::string& path);
// Adds the file's macro (at most one) to the store. Nothing for a file that
// is missing, unreadable, not well-formed or without a `macro` root.
std::vector<ImportedMacro> importSingleMacroFile(SettingsStore& store, const std::string& path);
// Adds every macro of a collection file, in file order; one that the store
// refuses is left out with its steps and the others still go in.
std::vector<ImportedMacro> importMacroCollectionFile(SettingsStore& store, const std::string& path);

}  // namespace quorvik
