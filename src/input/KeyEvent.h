// One decoded keyboard event: what key capture, the combination editor and
// macro recording work with.
#pragma once

#include <string>

namespace quorvik {

// Kinds of a KeyEvent.
inline constexpr int kKeyEventNone = 0;      // nothing usable (mouse input, nothing read)
inline constexpr int kKeyEventKeyboard = 2;  // a key press or release
inline constexpr int kKeyEventOtherHid = 3;  // input of another HID device

struct KeyEvent {
    int kind = kKeyEventNone;
    int released = 0;  // 0 press, 1 release
    int vk = 0;        // virtual-key code after the side and keypad corrections; 137 for the yen key
    std::string name;  // display name; empty when nothing was decoded
};

}  // namespace quorvik
