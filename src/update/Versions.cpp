// Version comparison and the update texts derived from versions.
#include "update/Versions.h"

#include "base/Text.h"

#include <cctype>
#include <vector>

namespace quorvik {

namespace {

// Always returns at least one part: "" gives one empty part, "1..2" gives "1", "", "2", and a
// trailing dot adds an empty last part.
std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// The leading decimal digits as a number; 0 when there are none. Saturates
// rather than overflowing on a long run of digits.
long long leadingNumber(std::string_view part) {
    long long value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') break;
        // Once the value passes 100000000000 it stops growing, so the result stays well inside
        // long long; "12a" gives 12 and "a1" gives 0.
        value = value > 100000000000LL ? value : value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// For example, local "1.2.3" against server "1.10.0": the first parts tie at 1, then 2 < 10
// returns 1; "1.2" against "1.2.0" returns 2 before any number is compared.
int CompareVersions(std::string_view local, std::string_view server) {
    const std::vector<std::string_view> a = splitDots(local);
    const std::vector<std::string_view> b = splitDots(server);
    if (a.size() != b.size()) return 2;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const long long x = leadingNumber(a[i]);
        const long long y = leadingNumber(b[i]);
        if (x > y) return -1;
        if (x < y) return 1;
    }
    return 0;
}

std::string serverVersionText(std::string_view body, std::size_t maxLength) {
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    // Only trailing CR and LF were dropped, and any other whitespace fails the character check
    // below; the length is measured after trimming, so "1.05\r\n" has length 4.
    if (body.empty() || body.size() > maxLength) return {};
    for (char c : body)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') return {};
    return std::string(body);
}

std::string firmwareVersionShown(std::string_view version) {
    if (version.size() < 3) return format("V%s", std::string(version).c_str());
    // Takes the first and the last two characters, so "105" shows "V1.05" and "1234" shows
    // "V1.34"; shorter texts such as "12" show "V12".
    return format("V%c.%s", version.front(), std::string(version.substr(version.size() - 2)).c_str());
}

std::string softwarePackageName(std::string_view version) {
    return format("Mouse-Setup-%s.zip", std::string(version).c_str());
}
std::string softwareInstallerName(std::string_view version) {
    return format("Mouse-Setup-%s.run", std::string(version).c_str());
}
std::string firmwarePackageName(std::string_view version) {
    return format("firmware-%s.zip", std::string(version).c_str());
}
std::string firmwareImageName(std::string_view version) {
    return format("firmware-%s.bin", std::string(version).c_str());
}

}  // namespace quorvik
