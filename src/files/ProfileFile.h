// The profile file: one profile's button bindings, lighting modes, DPI stages
// and power, report-rate and sensor values as an XML document. This is the
// file format only, as plain data: what the settings store holds goes in and
// comes out through the profile import and export of the user interface.
// Reading follows the document forward only, as every reader of the
// program's files does: the parts of `profileinfo` are seen only in the order
// keyitems, Lightitems, Mouse_DPI, Mouse; a part standing before one already
// found is not seen, a missing one is skipped.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// One button binding (an `item` of `keyitems`).
struct ProfileKeyItem {
    int key_code = 0;
    int macro_type = 0;
    int macro_value = 0;
    int macro_value2 = 0;
    int macro_value3 = 0;
    std::string macro_desc;
};

// One lighting mode (an `item` of `Lightitems`).
struct ProfileLightItem {
    int light_mode = 0;
    int brightness = 0;
    int speed = 0;
    int direction = 0;
    int colorful = 0;
    int colorindex = 0;
    std::array<int, 7> color_value{};  // color_value1 .. color_value7
};

struct ProfileLighting {
    int lightmode = 0;  // the active mode
    std::vector<ProfileLightItem> items;
};

// DPI stage n (DPI1 .. DPI6): the texts of dpi_group(n-1)_value and _rgb.
struct ProfileDpiStage {
    std::string value;
    std::string color;
};

// Configuration values are kept as the text the store holds or the file has;
// a missing attribute reads as empty text.
struct ProfileDpi {
    std::string dpi_flag;
    std::string dpi_index;
    std::string dpi_count;
    std::array<std::optional<ProfileDpiStage>, 6> stages;  // missing in the file: nothing
};

// The elements under `Mouse`, in file order; each carries the configuration
// key of its name.
inline constexpr std::array<const char*, 9> kProfileMouseKeys = {
    "button_respondtime", "report_rate", "sensor_flag",   "liftoff_height",  "scroll_flag",
    "e-sports_flag",      "sleep_light", "move_wakeup",   "move_closelight"};

struct ProfileFile {
    std::string name;  // profileinfo's name: written, never read back
    std::optional<std::vector<ProfileKeyItem>> keyItems;
    std::optional<ProfileLighting> lighting;
    std::optional<ProfileDpi> dpi;
    // The value of each element of kProfileMouseKeys, nothing when missing.
    std::optional<std::array<std::optional<std::string>, 9>> mouse;
};

// The document text: the declaration, one element per line ending in CR LF,
// no indentation; parts that are nothing are left out (an empty binding list
// is a self-closed `keyitems`).
std::string profileFileText(const ProfileFile& file);
// Writes profileFileText to `path` as given. False when it could not be written.
bool writeProfileFile(const std::string& path, const ProfileFile& file);

// Reads a profile file. `withLighting` says whether the model has lighting: a
// `Lightitems` element is looked for only then (and, being looked for, moves
// the reading position on). False, leaving `file` empty, when the file cannot
// be read, is not well-formed or has no `profile` root; everything after the
// root is read as far as it goes. Numbers that are not numbers read as 0.
bool readProfileFile(const std::string& path, bool withLighting, ProfileFile& file);
// The same from the document text.
bool parseProfileFile(std::string_view text, bool withLighting, ProfileFile& file);

}  // namespace quorvik
