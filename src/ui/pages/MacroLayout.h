// Where the macro page's controls go: a pure function of the main window's
// client rectangle and the layout scale, tested as a table; the page only
// applies it. Three columns: the macro list, the steps, and the recording,
// delay, playback and step-editor settings.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

namespace quorvik {

struct MacroLayout : PageLayout {};

// A scale of 0 or below counts as 1.
MacroLayout macroLayout(const DUI::Rect& client, float scale);

}  // namespace quorvik
