// "%d" marks of language texts filled by hand (see NumberMarks.h).
#include "base/NumberMarks.h"

namespace quorvik {

// Example: "%d of %d" with {3} gives "3 of %d". Extra numbers are ignored.
std::string fillNumberMarks(std::string_view text, const std::vector<long long>& numbers) {
    constexpr std::string_view kMark = "%d";
    std::string out;
    auto next = numbers.begin();
    std::size_t from = 0;
    for (std::size_t at = text.find(kMark); at != std::string_view::npos && next != numbers.end();
         at = text.find(kMark, from)) {
        out.append(text.substr(from, at - from));
        out += std::to_string(*next++);
        from = at + kMark.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace quorvik
