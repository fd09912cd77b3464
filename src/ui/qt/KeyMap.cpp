// Key tables of the Qt backend (see KeyMap.h).
#include "ui/qt/KeyMap.h"

#include "base/Text.h"
#include "input/KeyNames.h"

#include <QChar>
#include <QString>
#include <Qt>

namespace DUI {
namespace {

// One row of the lookup from an evdev code to the NativeKey that fromEvdev returns.
struct EvdevEntry {
    int evdev;
    NativeKey key;
};

// Linux input event codes (linux/input-event-codes.h) to the raw record's
// fields. Codes 1 to 88 are the PC scan codes themselves.
constexpr EvdevEntry kEvdevTable[] = {
    {1, {27, 0x01}},     {2, {49, 0x02}},     {3, {50, 0x03}},     {4, {51, 0x04}},     {5, {52, 0x05}},
    {6, {53, 0x06}},     {7, {54, 0x07}},     {8, {55, 0x08}},     {9, {56, 0x09}},     {10, {57, 0x0A}},
    {11, {48, 0x0B}},    {12, {189, 0x0C}},   {13, {187, 0x0D}},   {14, {8, 0x0E}},     {15, {9, 0x0F}},
    {16, {81, 0x10}},    {17, {87, 0x11}},    {18, {69, 0x12}},    {19, {82, 0x13}},    {20, {84, 0x14}},
    {21, {89, 0x15}},    {22, {85, 0x16}},    {23, {73, 0x17}},    {24, {79, 0x18}},    {25, {80, 0x19}},
    {26, {219, 0x1A}},   {27, {221, 0x1B}},   {28, {13, 0x1C}},    {29, {17, 0x1D}},    {30, {65, 0x1E}},
    {31, {83, 0x1F}},    {32, {68, 0x20}},    {33, {70, 0x21}},    {34, {71, 0x22}},    {35, {72, 0x23}},
    {36, {74, 0x24}},    {37, {75, 0x25}},    {38, {76, 0x26}},    {39, {186, 0x27}},   {40, {222, 0x28}},
    {41, {192, 0x29}},   {42, {16, 0x2A}},    {43, {220, 0x2B}},   {44, {90, 0x2C}},    {45, {88, 0x2D}},
    {46, {67, 0x2E}},    {47, {86, 0x2F}},    {48, {66, 0x30}},    {49, {78, 0x31}},    {50, {77, 0x32}},
    {51, {188, 0x33}},   {52, {190, 0x34}},   {53, {191, 0x35}},   {54, {16, 0x36}},    {55, {106, 0x37}},
    {56, {18, 0x38}},    {57, {32, 0x39}},    {58, {20, 0x3A}},    {59, {112, 0x3B}},   {60, {113, 0x3C}},
    {61, {114, 0x3D}},   {62, {115, 0x3E}},   {63, {116, 0x3F}},   {64, {117, 0x40}},   {65, {118, 0x41}},
    {66, {119, 0x42}},   {67, {120, 0x43}},   {68, {121, 0x44}},   {69, {144, 0x45}},   {70, {145, 0x46}},
    {71, {36, 0x47, false, 103}},             {72, {38, 0x48, false, 104}},             {73, {33, 0x49, false, 105}},
    {74, {109, 0x4A}},                        {75, {37, 0x4B, false, 100}},             {76, {12, 0x4C, false, 101}},
    {77, {39, 0x4D, false, 102}},             {78, {107, 0x4E}},                        {79, {35, 0x4F, false, 97}},
    {80, {40, 0x50, false, 98}},              {81, {34, 0x51, false, 99}},              {82, {45, 0x52, false, 96}},
    {83, {46, 0x53, false, 110}},             {86, {226, 0x56}},   {87, {122, 0x57}},   {88, {123, 0x58}},
    {96, {13, 0x1C, true}},                   {97, {17, 0x1D, true}},                   {98, {111, 0x35, true}},
    {99, {44, 0x37, true}},                   {100, {18, 0x38, true}},                  {102, {36, 0x47, true}},
    {103, {38, 0x48, true}},                  {104, {33, 0x49, true}},                  {105, {37, 0x4B, true}},
    {106, {39, 0x4D, true}},                  {107, {35, 0x4F, true}},                  {108, {40, 0x50, true}},
    {109, {34, 0x51, true}},                  {110, {45, 0x52, true}},                  {111, {46, 0x53, true}},
    {113, {173, 0x20, true}},                 {114, {174, 0x2E, true}},                 {115, {175, 0x30, true}},
    {119, {19, 0x45}},                        {124, {255, 0x7D}},                       {125, {91, 0x5B, true}},
    {126, {92, 0x5C, true}},                  {127, {93, 0x5D, true}},                  {163, {176, 0x19, true}},
    {164, {179, 0x22, true}},                 {165, {177, 0x10, true}},                 {166, {178, 0x24, true}},
    {183, {124, 0x64}},  {184, {125, 0x65}},  {185, {126, 0x66}},  {186, {127, 0x67}},  {187, {128, 0x68}},
    {188, {129, 0x69}},  {189, {130, 0x6A}},  {190, {131, 0x6B}},  {191, {132, 0x6C}},  {192, {133, 0x6D}},
    {193, {134, 0x6E}},  {194, {135, 0x76}},
};

// One row of the fallback lookup from a Qt key to an evdev code, used by evdevOfQtKey when the
// native scan code is not known.
struct QtEntry {
    int qtKey;
    int evdev;        // on the main block
    int keypadEvdev;  // with the keypad modifier (0: the same key)
};

// Qt keys that are not letters, digits or F-keys, by their US place.
constexpr QtEntry kQtTable[] = {
    {Qt::Key_Escape, 1, 0},       {Qt::Key_Tab, 15, 0},          {Qt::Key_Backtab, 15, 0},
    {Qt::Key_Backspace, 14, 0},   {Qt::Key_Return, 28, 96},      {Qt::Key_Enter, 28, 96},
    {Qt::Key_Insert, 110, 82},    {Qt::Key_Delete, 111, 83},     {Qt::Key_Pause, 119, 0},
    {Qt::Key_Print, 99, 0},       {Qt::Key_Home, 102, 71},       {Qt::Key_End, 107, 79},
    {Qt::Key_Left, 105, 75},      {Qt::Key_Up, 103, 72},         {Qt::Key_Right, 106, 77},
    {Qt::Key_Down, 108, 80},      {Qt::Key_PageUp, 104, 73},     {Qt::Key_PageDown, 109, 81},
    {Qt::Key_Clear, 76, 76},      {Qt::Key_Shift, 42, 0},        {Qt::Key_Control, 29, 0},
    {Qt::Key_Meta, 125, 0},       {Qt::Key_Super_L, 125, 0},     {Qt::Key_Super_R, 126, 0},
    {Qt::Key_Alt, 56, 0},         {Qt::Key_AltGr, 100, 0},       {Qt::Key_CapsLock, 58, 0},
    {Qt::Key_NumLock, 69, 0},     {Qt::Key_ScrollLock, 70, 0},   {Qt::Key_Menu, 127, 0},
    {Qt::Key_Space, 57, 0},       {Qt::Key_Minus, 12, 74},       {Qt::Key_Equal, 13, 0},
    {Qt::Key_Plus, 13, 78},       {Qt::Key_Asterisk, 9, 55},     {Qt::Key_Slash, 53, 98},
    {Qt::Key_Period, 52, 83},     {Qt::Key_Comma, 51, 83},       {Qt::Key_BracketLeft, 26, 0},
    {Qt::Key_BracketRight, 27, 0}, {Qt::Key_Semicolon, 39, 0},   {Qt::Key_Apostrophe, 40, 0},
    {Qt::Key_QuoteLeft, 41, 0},   {Qt::Key_Backslash, 43, 0},    {Qt::Key_yen, 124, 0},
    {Qt::Key_VolumeMute, 113, 0}, {Qt::Key_VolumeDown, 114, 0},  {Qt::Key_VolumeUp, 115, 0},
    {Qt::Key_MediaNext, 163, 0},  {Qt::Key_MediaPrevious, 165, 0}, {Qt::Key_MediaStop, 166, 0},
    {Qt::Key_MediaTogglePlayPause, 164, 0}, {Qt::Key_MediaPlay, 164, 0},
};

// Evdev codes of the letters A..Z, of the digits 0..9 and of the keypad digits 0..9.
constexpr int kLetterEvdev[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Indexed by digit: index 0 is the 0 key at evdev 11, after the 1 to 9 keys at 2 to 10.
constexpr int kDigitEvdev[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Also indexed by digit; for example, keypad 7 gives evdev 71 and keypad 0 gives 82.
constexpr int kKeypadDigitEvdev[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// Dead keys print their accent on the key.
struct DeadKey {
    int qtKey;
    const char* label;
};
// These labels are consulted only when the key is typed without Shift, and they replace whatever
// text the layout produced.
constexpr DeadKey kDeadKeys[] = {{Qt::Key_Dead_Circumflex, "^"}, {Qt::Key_Dead_Acute, "\xC2\xB4"},
                                 {Qt::Key_Dead_Grave, "`"},      {Qt::Key_Dead_Diaeresis, "\xC2\xA8"},
                                 {Qt::Key_Dead_Tilde, "~"}};

// The label a character key shows, from what the layout typed; empty when
// the text does not name the key (control characters, several characters, a
// symbol typed with Shift or AltGr).
std::string layoutLabel(int qtKey, bool shifted, const std::string& text) {
    if (!shifted)
        for (const DeadKey& dead : kDeadKeys)
            if (dead.qtKey == qtKey) return dead.label;
    // The typed text counts only when it is valid UTF-8 holding exactly one code point. Several
    // characters or broken bytes fall through to the Qt key.
    if (quorvik::isValidUtf8(text) && quorvik::codePointCount(text) == 1) {
        const QString typed = QString::fromStdString(text);
        // A single code point outside the basic plane takes two UTF-16 units, so it also falls
        // through.
        if (typed.size() == 1) {
            const QChar c = typed.at(0);
            // Letters are upper-cased with or without Shift, so typed "a" shows "A". Other
            // printable non-space characters count only unshifted, because shifted text names a
            // symbol rather than the key.
            if (c.isLetter()) return QString(c.toUpper()).toStdString();
            if (c.isPrint() && !c.isSpace() && !shifted) return text;
        }
    }
    // With Ctrl held the text is a control character; the Qt key still names
    // the layout's letter.
    if (qtKey >= 0x41 && qtKey <= 0xFF) {
        // Qt key codes 0x41 to 0xFF equal their Latin-1 code points, so the code itself gives the
        // character. With Ctrl+A the text is a control character, but qtKey 0x41 still yields "A".
        const QChar c(static_cast<char16_t>(qtKey));
        if (c.isLetter()) return QString(c.toUpper()).toStdString();
    }
    // Example: a shifted 1 typing "!" is printable but shifted, and its Qt key 0x21 lies below
    // 0x41, so the label stays empty.
    return {};
}

}  // namespace

// Linear search of kEvdevTable. A code that is not listed returns NativeKey{}.
NativeKey KeyMap::fromEvdev(int evdevCode) {
    for (const EvdevEntry& e : kEvdevTable)
        if (e.evdev == evdevCode) return e.key;
    return {};
}

// Under X11 a key code is the evdev code plus 8, so keycode 38 looks up evdev 30. Codes below 8
// have no evdev counterpart and return an empty key.
NativeKey KeyMap::fromX11KeyCode(int keyCode) {
    if (keyCode < 8) return {};
    return fromEvdev(keyCode - 8);
}

// Qt::Key_A to Key_Z and Key_0 to Key_9 are consecutive, so they index the arrays directly. The
// keypad flag switches digits to kKeypadDigitEvdev.
int KeyMap::evdevOfQtKey(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kLetterEvdev[qtKey - Qt::Key_A];
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? kKeypadDigitEvdev[qtKey - Qt::Key_0] : kDigitEvdev[qtKey - Qt::Key_0];
    // F1 to F10 are evdev 59 to 68, so F3 gives 61. F11 and F12 sit apart at 87 and 88.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F10) return 59 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_F11) return 87;
    if (qtKey == Qt::Key_F12) return 88;
    // F13 to F24 continue from 183: F13 gives 183, and F24 gives 194, the last code in
    // kEvdevTable.
    if (qtKey >= Qt::Key_F13 && qtKey <= Qt::Key_F24) return 183 + (qtKey - Qt::Key_F13);
    for (const QtEntry& e : kQtTable) {
        if (e.qtKey != qtKey) continue;
        // For example, Key_Home gives 71 with the keypad flag and 102 without it. Keys whose
        // keypad code is 0 always use the main-block code.
        return keypad && e.keypadEvdev != 0 ? e.keypadEvdev : e.evdev;
    }
    // 0 appears nowhere in kEvdevTable, so toRaw's fromEvdev turns an unknown Qt key into an empty
    // key.
    return 0;
}

quorvik::RawInput KeyMap::toRaw(int nativeScanCode, int qtKey, bool keypad, bool shifted,
                                const std::string& layoutText, bool released) {
    // The scan code names the physical key and is tried first. The Qt key is only the fallback
    // when that code is not in the table.
    NativeKey key = fromX11KeyCode(nativeScanCode);
    if (key.vkey == 0) key = fromEvdev(evdevOfQtKey(qtKey, keypad));
    // With neither lookup giving a virtual key, the event becomes an empty RawInput.
    if (key.vkey == 0) return {};
    int vkey = key.vkey;
    // Only keypad rows carry a fourth value. For example, evdev 71 gives vkey 36, but 103 when the
    // Qt key is a digit.
    if (key.numLockVk != 0) {
        // Num Lock on: the keypad types digits (or the decimal key); without a
        // Qt key the digit is assumed.
        const bool digit = (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period ||
                           qtKey == Qt::Key_Comma || qtKey == 0;
        // A keypad key that Qt reports as Home, an arrow or the like keeps its main vkey, so only
        // the Qt key tells the Num Lock state apart.
        if (digit) vkey = key.numLockVk;
    }
    std::string label;
    // Only keys whose character depends on the layout get a label; all others pass an empty one.
    if (quorvik::isLayoutCharacterKey(vkey)) label = layoutLabel(qtKey, shifted, layoutText);
    // The make code and the extended flag come from the table row even when vkey was swapped for
    // the Num Lock one.
    return quorvik::rawKey(vkey, key.makeCode, key.e0, released, std::move(label));
}

}  // namespace DUI
