// Export and import of profile files, started from the profile pop-up: the
// export writes one profile's bindings with the current profile's name,
// lighting and configuration values to a file the user names; the import
// reads a file into the current profile and has the worker write everything
// to the mouse (task 5). Nothing is shown to the user in either direction.
#pragma once

#include "ui/pages/Profiles.h"

#include <string>

namespace quorvik {

struct ProfileFile;

enum class ProfileImport {
    Cancelled,   // no file chosen, or the chosen path does not exist
    Unreadable,  // unreadable, not well-formed or without a `profile` root: nothing changed
    Imported,    // the current profile took what the file has
};

// The file dialogs' filter names and pattern.
inline constexpr const char* kExportFilter = "Profile (*.xml)";
inline constexpr const char* kImportFilter = "MouseKey (*.xml)";
inline constexpr const char* kProfilePattern = "*.xml";

// Asks for a file name (save dialog) and writes the profile file: the
// bindings of `profile`, the name, lighting (only for a model with lighting)
// and configuration values of the current profile. False when the dialog was
// cancelled or the file could not be written.
bool exportProfile(ProfileHost& host, int profile);
// The file's content as exportProfile writes it, without the dialog.
ProfileFile profileFileOf(ProfileHost& host, int profile);

// Asks for a file (open dialog) and imports it into the current profile.
ProfileImport importProfile(ProfileHost& host);
// Imports the file at `path` into the current profile, without the dialog.
// `title` is the file's name without its folder: the profile is named after
// it without its last four characters (".xml"). Once the file's root was
// found the profile changes step by step: renamed, every binding replaced by
// the file's, the file's values of existing lighting modes and the
// configuration values it has, as read; then task 5 is queued.
ProfileImport importProfileFile(ProfileHost& host, const std::string& path, const std::string& title);

// The main window's handling of the profile pop-up's message (1705): a chosen
// profile, an import (wParam 1) or an export of profile lParam (wParam 2).
void onProfileDialogMessage(ProfileHost& host, DUI::WPARAM request, DUI::LPARAM profile);

}  // namespace quorvik
