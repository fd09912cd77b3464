// One keyboard event as a backend hands it to the program: the raw record of
// a key of one of the program's own windows (scan code, prefix, virtual key
// without the side corrections, the layout's label). Windows receive it as
// WM_INPUT (MWindow::GetKeyInput); decodeRawInput (input/KeyDecoder.h) turns
// it into a KeyEvent.
#pragma once

#include "input/RawInput.h"

namespace DUI {

using KeyInput = quorvik::RawInput;

}  // namespace DUI
