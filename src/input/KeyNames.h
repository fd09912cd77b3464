// Names of keys as the program shows them: the scan code of a virtual key on
// a PC keyboard, and the English name of a scan code (0x100 marks the
// extended keys, the ones sent with the E0 prefix). Character keys may carry
// the label of the active keyboard layout instead (KeyDecoder).
#pragma once

#include <string>

namespace quorvik {

inline constexpr int kExtendedScan = 0x100;

// The scan code of a virtual-key code at its place on a US PC keyboard, with
// kExtendedScan for the keys that only exist as extended keys (Num /, Num
// Enter...); 0 for a code without a key.
int scanCodeOfVk(int vk);

// The name of a scan code (with kExtendedScan for an extended key); empty
// for a code without a name.
std::string scanCodeName(int scanCode);

// Whether the key of `vk` prints a character whose label depends on the
// keyboard layout (letters, digits, punctuation, the ISO key left of Z).
bool isLayoutCharacterKey(int vk);

}  // namespace quorvik
