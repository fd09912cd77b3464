// The two names that locate the program's files: the device name (caption of
// config.xml's software element; it names the user data folder, the settings
// file and the single-instance lock) and the skin theme (the folder of the
// pictures). Held here, below the toolkit, so that configuration needs no UI;
// the toolkit's Manager shows the same values. Safe from any thread.
#pragma once

#include <string>

namespace quorvik {

std::string programDeviceName();
void setProgramDeviceName(const std::string& name);

std::string programSkinTheme();
void setProgramSkinTheme(const std::string& theme);

}  // namespace quorvik
