// Keyboard records of the Qt backend: a key event of one of the program's own
// windows (native X11 key code = evdev code + 8, or only the Qt key off
// screen) becomes the raw record the platform would give: the PC scan code
// of the physical key with its E0 prefix, the virtual key of that place on a
// US keyboard (Shift, Ctrl and Alt without a side; keypad keys by Num Lock),
// and the label the active layout prints on a character key. Decoding the
// record (sides, keypad, names) is the input layer's (input/KeyDecoder.h).
//
// The virtual key follows the key's place, not its label: the mouse replays a
// key by its HID usage, which names a place, so a key assigned on a German
// keyboard types on that keyboard what its label says.
#pragma once

#include "input/RawInput.h"

#include <string>

namespace DUI {

// One physical key: its raw virtual key, scan code and prefix, and for a
// keypad key the code it reports while Num Lock is on.
struct NativeKey {
    int vkey = 0;  // 0: no key the program knows
    int makeCode = 0;
    bool e0 = false;
    int numLockVk = 0;
};

class KeyMap {
public:
    // By Linux input event code (KEY_A = 30, KEY_KP7 = 71, KEY_RIGHTCTRL = 97...).
    static NativeKey fromEvdev(int evdevCode);
    // By X11 key code as Qt reports it in nativeScanCode (evdev + 8); codes below 8 give nothing.
    static NativeKey fromX11KeyCode(int keyCode);
    // The evdev code of the key a Qt::Key value stands for on a US keyboard,
    // used when no native code is known (off screen); `keypad` is
    // Qt::KeypadModifier. Modifiers map to their left key. 0 when none.
    static int evdevOfQtKey(int qtKey, bool keypad);

    // One key event of the program's own windows. `shifted`: Shift or AltGr
    // was held, so `layoutText` (QKeyEvent::text()) is not the key's own label
    // unless it is a letter. A keypad key reports its Num Lock code when the
    // Qt key is a digit or the decimal key, its navigation code otherwise.
    // type is kRawNone for a key the program does not know.
    static quorvik::RawInput toRaw(int nativeScanCode, int qtKey, bool keypad, bool shifted,
                                   const std::string& layoutText, bool released);
};

}  // namespace DUI
