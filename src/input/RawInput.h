// One keyboard record as the platform hands it to the program, before any
// decoding: which device kind sent it, the PC scan code with its prefix
// flags, the virtual key the platform reports (Shift, Ctrl and Alt without a
// side, keypad keys by the Num Lock state) and the window message. The
// backend fills it from its own windows' key events; decodeRawInput (KeyDecoder.h)
// turns it into a KeyEvent.
#pragma once

#include <string>

namespace quorvik {

// Device kinds of a record.
inline constexpr int kRawNone = -1;  // nothing could be read
inline constexpr int kRawMouse = 0;
inline constexpr int kRawKeyboard = 1;
inline constexpr int kRawHid = 2;

// Flags of a keyboard record.
inline constexpr int kRawBreak = 0x01;  // the key was released
inline constexpr int kRawE0 = 0x02;     // the scan code came with the E0 prefix
inline constexpr int kRawE1 = 0x04;     // the scan code came with the E1 prefix (Pause)

// Window messages a keyboard record carries.
inline constexpr unsigned kMsgKeyDown = 256;
inline constexpr unsigned kMsgKeyUp = 257;
inline constexpr unsigned kMsgSysKeyDown = 260;
inline constexpr unsigned kMsgSysKeyUp = 261;

struct RawInput {
    int type = kRawNone;
    int makeCode = 0;  // PC scan code set 1, without the prefix
    int flags = 0;     // kRawBreak, kRawE0, kRawE1
    int vkey = 0;      // virtual-key code as the platform reports it
    unsigned message = 0;
    // What the keyboard layout prints on the key, for character keys whose
    // label differs by layout ("Z", "Ü", "#"); empty when the platform gave none.
    std::string layoutText;
};

// A keyboard record for a key press or release: the message follows `released`,
// the break flag is set on a release, `extended` sets the E0 flag.
RawInput rawKey(int vkey, int makeCode, bool extended, bool released, std::string layoutText = {});

}  // namespace quorvik
