// The macro list's file commands: import and export of one macro or of all
// macros as XML files. The macro page runs them from its context menu.
#pragma once

#include "ui/pages/PageContext.h"

#include <string>
#include <vector>

namespace quorvik {

// A macro that an import added to the store: its id and its name as stored.
struct ImportedMacro {
    int id = 0;
    std::string name;
};

// Runs one command of the macro list's context menu (101 import one, 102 export the selected one,
// 105 import a collection, 106 export all). `selectedMacroId` is 0 when no macro is selected;
// `selectedName` is the selected entry's text as the list shows it. Returns the macros an import
// added, in order, so the caller adds them to the macro list and the key page's macro group.
std::vector<ImportedMacro> runMacroFileCommand(PageContext& context, int command, int selectedMacroId,
                                               const std::string& selectedName);

}  // namespace quorvik
