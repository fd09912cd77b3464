// Where the program finds its data and keeps its per-user state: the program
// folder (config.xml, language/, device/, skins/), the skin folder, the user
// data folder and the settings file. Every folder path ends with '/'.
#pragma once

#include <string>

namespace quorvik {

// Folder of the running executable when it holds config.xml (a build tree or
// a portable copy), else the data folder of the prefix the executable was
// installed into (<exe folder>/../share/quorvik/) when that holds config.xml,
// else the data folder of the prefix the program was built for. An override
// set with setProgramFolderOverride takes precedence.
std::string ProgramFolder();

// The lookup behind ProgramFolder for a given executable folder and built-in
// data folder (both ending in '/'): the first of the three that holds
// config.xml, or `builtInDataFolder` when none does, so a missing data folder
// is reported by the files that cannot be read there.
std::string programFolderFor(const std::string& executableFolder, const std::string& builtInDataFolder);

// Points ProgramFolder at another folder (tests, portable runs). An empty text
// removes the override. A missing trailing '/' is added.
void setProgramFolderOverride(const std::string& folder);

// ProgramFolder + "skins/" + the toolkit's theme + "/".
std::string SkinFolder();

// $XDG_DATA_HOME (default ~/.local/share) + "/" + device name + " Files/".
std::string UserDataFolder();

// $XDG_CONFIG_HOME (default ~/.config) + "/" + device name + "/settings.conf":
// the file that holds the program's own values ("LCID", "exit_mode"...).
std::string settingsFilePath();

// The running program file (/proc/self/exe); empty when it cannot be read.
std::string programFilePath();

// $XDG_CONFIG_HOME (default ~/.config) + "/autostart/" + device name +
// ".desktop": the desktop's autostart entry that starts the program at log-in.
std::string autostartEntryPath();

// The device name made safe as one path component: '/' and NUL become '_',
// and a name that is empty, "." or ".." gets a leading '_' so it can never
// name the parent folder itself.
std::string devicePathComponent(const std::string& deviceName);

}  // namespace quorvik
