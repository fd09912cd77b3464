// How a macro's stored name is shown: the macro list, the button page's macro
// group and the descriptions of macro bindings all use this one rule, so a
// generated name follows the language while the stored name never changes.
#pragma once

#include <string>

namespace quorvik {

// A leading "Custom" or "自定义" (or text 351 of any listed language) becomes
// the current language's word for it; then a trailing "Copy" or "复制" (or
// text 31 of any listed language) becomes "<text before the first occurrence
// of that word> <the language's copy word>".
std::string displayedMacroName(const std::string& stored);

}  // namespace quorvik
