// Reading the description file of the model selected in the settings file
// ("DeviceType"): switches the settings database to that model, then reads the
// model picture, the lighting tab switch, the page switches, the firmware link,
// the button layout with the key defaults, and the lighting modes offered.
// Elements are searched forward only, so they count only in the file's order.
// Pure data: the main window applies what was read to its controls.
#pragma once

#include "model/DeviceDescription.h"
#include "model/ModelSources.h"

#include <string_view>

namespace quorvik {

CalloutLine parseCalloutRect(std::string_view text);

// Which parts the file held: a part the file lacks leaves the description
// (and so the controls showing it) as the previous model left it.
struct ModelSections {
    bool picture = false;   // image_file
    bool menu = false;      // menu: the lighting tab switch
    bool custom = false;    // custom: the page switches
    bool buttons = false;   // mouse_key: the button layout and key defaults
};

// A switch attribute is on only when it reads as the number 1.
bool descriptionFlag(std::string_view text);

// Switches sources.store (when set) to the database of the model that
// sources.deviceType selects, closing the previous one in the same step.
// False when there is no store or the model's file could not be opened.
bool openModelDatabase(const ModelSources& sources);

// Loads the description of the model that sources.deviceType selects into
// `description`, and which parts the file held into `sections` when given.
// The database is switched to the model first (when sources.store is set),
// whatever happens to the file. False when the file cannot be read, is not
// well formed or has no mouse root; the description keeps what the previous
// model set then.
bool loadModelDescription(DeviceDescription& description, const ModelSources& sources,
                          ModelSections* sections = nullptr);

}  // namespace quorvik
