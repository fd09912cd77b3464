// Starting the program at log-in: the desktop's autostart entry, a Desktop
// Entry file named after the device name in $XDG_CONFIG_HOME/autostart/,
// whose Exec line runs this program with " -autorun". Autostart is on exactly
// when that file exists; what it holds is not checked.
#pragma once

#include <string>

namespace quorvik {

// The Exec value that runs `programPath` with the autostart switch:
// "<path> -autorun". A path holding a character the Exec rules reserve
// (blanks, quotes, '$', '\\', ...) is put in double quotes with '"', '`', '$'
// and '\\' escaped inside them; a '%' is doubled so it is no field code.
std::string autostartExecValue(const std::string& programPath);

// The whole entry file for `deviceName` and `programPath` (lines end in LF).
// Values are escaped as Desktop Entry strings (a backslash doubled, a line
// break written as \n), so any name or path gives one line per key.
std::string autostartEntryText(const std::string& deviceName, const std::string& programPath);

// Whether the entry at autostartEntryPath() exists.
bool autostartEnabled();

// Writes the entry for the running program (programFilePath()), creating
// the autostart folder when needed; the file is replaced atomically. False
// when the program path is unknown or the file cannot be written.
bool enableAutostart();

// Removes the entry. True when no entry remains (also when there was none).
bool disableAutostart();

}  // namespace quorvik
