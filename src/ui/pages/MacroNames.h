// How a macro's stored name is shown: the macro list, the button page's macro
// group and the descriptions of macro bindings all use this one rule, so a
// generated name follows the language while the stored name never changes.
#pragma once

#include <string>

namespace quorvik {

// A leading "Custom" or "自定义" becomes the current language's word for it
// (text 351); then a trailing "Copy" or "复制" becomes "<text before the
// first occurrence of that word> <the language's copy word>" (text 31).
std::string displayedMacroName(const std::string& stored);

}  // namespace quorvik
