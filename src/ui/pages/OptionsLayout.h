// Where the options page's controls go: a pure function of the main window's
// client rectangle, so it is tested as a table and the page only applies it.
// Two panels side by side under the return button: the program's options on
// the left (language, start-up, close button, restore), the versions with
// their update buttons, the second restore button and the web links on the
// right.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

namespace quorvik {

// Its places: every control of the page, in placing order, each panel
// before the controls inside it.
struct OptionsLayout : PageLayout {};

OptionsLayout optionsLayout(const DUI::Rect& client);

}  // namespace quorvik
