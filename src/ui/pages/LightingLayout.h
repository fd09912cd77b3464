// Where the lighting page's controls go: a pure function of the main window's
// client rectangle, the layout scale and the shown mode's controls (its
// config_func bits), tested as a table; the page only applies it. The mode
// list and the reset button at the top, then the brightness, speed, colour
// slot and colour picker groups of the mode, each moving up into the room of
// a group above it that the mode does not offer.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <optional>
#include <vector>

namespace quorvik {

struct LightingLayout {
    struct Place {
        int id;          // a control of the page
        DUI::Rect rect;  // in the main window's client coordinates
        bool operator==(const Place&) const = default;
    };
    // The mode list's controls and the groups the mode offers; a group the
    // mode does not offer has no place.
    std::vector<Place> places;

    // The place of control `id`; nothing when it was not placed.
    std::optional<DUI::Rect> rectOf(int id) const;
};

// The config_func bits of a mode, naming the groups it offers.
inline constexpr int kLightBrightnessBit = 0x1;
inline constexpr int kLightSpeedBit = 0x2;
inline constexpr int kLightPickerBit = 0x10;
inline constexpr int kLightSlotsBit = 0x800;

// A scale of 0 or below counts as 1.
LightingLayout lightingLayout(const DUI::Rect& client, float scale, int configFunc);

}  // namespace quorvik
