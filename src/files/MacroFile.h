// The two macro file formats as plain data: a single macro (`macro` >
// `macroinfo`, `macroitems` > `item`) and a collection of every macro
// (`macro` > `macro_item` > `record_item` > `item`). This is the document side
// only; what goes into and comes out of the settings store is the business of
// the macro import and export of the user interface.
// Reading follows the document forward only, as every reader of the
// program's files does: a `macroitems` standing before `macroinfo` is not seen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// One step (an `item`): its text, its position, type, value and timestamp.
struct MacroFileStep {
    std::string desc;
    int index = 0;
    int type = 0;
    int value = 0;
    int timestamp = 0;

    bool operator==(const MacroFileStep&) const = default;
};

// One macro (`macroinfo` or `macro_item`) with its steps. `macro_type` is the
// play type under the name the files give it.
struct MacroFileMacro {
    std::string macro_name;
    int macro_type = 0;
    int play_times = 0;
    int delay_type = 0;
    int delay_time = 0;
    std::vector<MacroFileStep> steps;

    bool operator==(const MacroFileMacro&) const = default;
};

// The file dialogs' filter name and pattern, for both formats.
inline constexpr const char* kMacroFileFilter = "Macro (*.xml)";
inline constexpr const char* kMacroFilePattern = "*.xml";

// Single macro: the declaration, then one element per line ending in CR LF,
// no indentation. `macroitems` is always written, self-closed when the macro
// has no steps.
std::string singleMacroFileText(const MacroFileMacro& macro);
// Writes singleMacroFileText to `path` as given. False when it could not be written.
bool writeSingleMacroFile(const std::string& path, const MacroFileMacro& macro);

// Reads a single-macro file. False, leaving `macro` empty, when the file
// cannot be read, is not well-formed or has no `macro` root. A missing
// `macroinfo` gives empty attributes (text "", numbers 0); steps are read
// from a `macroitems` after it. Numbers that are not numbers read as 0, a
// missing attribute as empty text or 0.
bool readSingleMacroFile(const std::string& path, MacroFileMacro& macro);
bool parseSingleMacroFile(std::string_view text, MacroFileMacro& macro);

// Collection: one `macro_item` per macro in the order given, each with a
// `record_item` only when it has steps.
std::string macroCollectionFileText(const std::vector<MacroFileMacro>& macros);
bool writeMacroCollectionFile(const std::string& path, const std::vector<MacroFileMacro>& macros);

// Reads a collection file: every `macro_item` under the root, in file order,
// with the steps of its first `record_item`. False, leaving `macros` empty,
// on the same conditions as the single-macro reader.
bool readMacroCollectionFile(const std::string& path, std::vector<MacroFileMacro>& macros);
bool parseMacroCollectionFile(std::string_view text, std::vector<MacroFileMacro>& macros);

}  // namespace quorvik
