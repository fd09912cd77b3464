// Filling the "%d" marks of a language text with numbers. Language texts are
// never handed to printf: a translation with a wrong or missing mark must not
// make the program read arguments that are not there.
#pragma once

#include <vector>
#include <string>
#include <string_view>

namespace quorvik {

// `text` with its "%d" marks replaced in order by `numbers`; marks past the
// last number and every other "%" mark stay as written.
std::string fillNumberMarks(std::string_view text, const std::vector<long long>& numbers);

}  // namespace quorvik
