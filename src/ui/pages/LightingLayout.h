// Where the lighting page's controls go: a pure function of the main window's
// client rectangle, the layout scale and the shown mode's controls (its
// config_func bits), tested as a table; the page only applies it. The mode
// list and the reset button at the top, then the brightness, speed, colour
// slot and colour picker groups of the mode, each moving up into the room of
// a group above it that the mode does not offer.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

namespace quorvik {

// Its places: the mode list's controls and the groups the mode offers; a
// group the mode does not offer has no place.
struct LightingLayout : PageLayout {};

// The config_func bits of a mode, naming the groups it offers.
inline constexpr int kLightBrightnessBit = 0x1;
inline constexpr int kLightSpeedBit = 0x2;
inline constexpr int kLightPickerBit = 0x10;
inline constexpr int kLightSlotsBit = 0x800;

// A scale of 0 or below counts as 1.
LightingLayout lightingLayout(const DUI::Rect& client, float scale, int configFunc);

}  // namespace quorvik
