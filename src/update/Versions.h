// Version texts of the update check: comparing the program's or the mouse's
// version with the server's, the lengths a server text may have, and the
// texts the settings page and the offer show.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

// Splits both at "." and compares part by part as decimal numbers (the
// leading digits of each part, 0 when none). 2 when the numbers of parts
// differ; otherwise -1 when `local` is higher at the first differing part,
// 1 when it is lower, 0 when every part is equal.
int CompareVersions(std::string_view local, std::string_view server);

// An update is offered when the comparison is 1 or more.
inline bool updateOffered(std::string_view local, std::string_view server) {
    return CompareVersions(local, server) >= 1;
}

// The longest server texts taken: the program's version, the firmware's.
inline constexpr std::size_t kMaxSoftwareVersionLength = 10;
inline constexpr std::size_t kMaxFirmwareVersionLength = 9;

// The server's version text as it will be used: the body without the line
// end a text file ends with; empty when it is empty, too long, or holds
// anything but the characters of a version (digits, letters, ".").
std::string serverVersionText(std::string_view body, std::size_t maxLength);

// A firmware version as the mouse reports it ("105") shown as "V1.05": the
// first character, a dot, the last two characters.
std::string firmwareVersionShown(std::string_view version);

// Package names on the server and in the update folder.
std::string softwarePackageName(std::string_view version);    // "Mouse-Setup-%s.zip"
std::string softwareInstallerName(std::string_view version);  // "Mouse-Setup-%s.run"
std::string firmwarePackageName(std::string_view version);    // "firmware-%s.zip"
std::string firmwareImageName(std::string_view version);      // "firmware-%s.bin"

}  // namespace quorvik
