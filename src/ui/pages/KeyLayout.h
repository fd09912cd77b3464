// Where the button page's controls go: a pure function of the main window's
// client rectangle, the layout scale and the number of buttons, tested as a
// table; the page only applies it. The button list on the left, the function
// panel beside it, the mouse picture with its callouts over the frame's model
// picture, and the two editors over the picture while one is open.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

namespace quorvik {

struct KeyLayout : PageLayout {};

// A scale of 0 or below counts as 1; a negative count as none.
KeyLayout keyLayout(const DUI::Rect& client, float scale, int buttonCount);

}  // namespace quorvik
