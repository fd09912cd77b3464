// Keys of the program's own windows as the Qt backend hands them on: native
// X11/evdev codes and Qt keys become raw records, which decode to the
// virtual-key codes and names key capture expects. Every key of a US and of
// a German keyboard: the code the mouse is given replays that physical key,
// and the name is what the layout prints on it.
#include "input/KeyDecoder.h"
#include "protocol/KeyCodes.h"
#include "ui/qt/KeyMap.h"

#include <gtest/gtest.h>

#include <Qt>

#include <map>
#include <string>

namespace DUI {
namespace {

using quorvik::KeyDecoder;
using quorvik::KeyEvent;

// A key event through the backend and a fresh decoder.
KeyEvent decodeKey(int x11KeyCode, int qtKey, bool keypad, const std::string& text, bool released = false,
                   bool shifted = false) {
    KeyDecoder decoder;
    return decoder.decode(KeyMap::toRaw(x11KeyCode, qtKey, keypad, shifted, text, released));
}

struct NativeCase {
    const char* what;
    int x11KeyCode;
    int vk;
    const char* name;
};

// X11 key codes as Qt reports them in nativeScanCode (evdev + 8).
const NativeCase kNativeCases[] = {
    {"left shift", 50, 160, "Shift"},
    {"right shift", 62, 161, "RShift"},
    {"left ctrl", 37, 162, "Ctrl"},
    {"right ctrl", 105, 163, "RCtrl"},
    {"left alt", 64, 164, "Alt"},
    {"right alt", 108, 165, "RAlt"},
    {"left super", 133, 91, "Windows"},
    {"right super", 134, 92, "RWindows"},
    {"menu key", 135, 93, "Application"},
    {"letter A", 38, 65, "A"},
    {"digit 1", 10, 49, "1"},
    {"main enter", 36, 13, "Enter"},
    {"keypad enter", 104, 108, "Num Enter"},
    {"keypad 7", 79, 103, "Num 7"},
    {"keypad 0", 90, 96, "Num 0"},
    {"keypad decimal", 91, 110, "Num Del"},
    {"keypad divide", 106, 111, "Num /"},
    {"keypad multiply", 63, 106, "Num *"},
    {"keypad minus", 82, 109, "Num -"},
    {"keypad plus", 86, 107, "Num +"},
    {"home (not keypad)", 110, 36, "Home"},
    {"up arrow", 111, 38, "Up"},
    {"delete", 119, 46, "Delete"},
    {"insert", 118, 45, "Insert"},
    {"page down", 117, 34, "Page Down"},
    {"num lock", 77, 144, "Num Lock"},
    {"pause", 127, 19, "Pause"},
    {"print screen", 107, 44, "Print Screen"},
    {"F1", 67, 112, "F1"},
    {"F12", 96, 123, "F12"},
    {"F13", 191, 124, "F13"},
    {"ISO key left of Z", 94, 226, "\\"},
    {"yen", 132, 137, "\xEF\xBF\xA5"},
    {"space", 65, 32, "Space"},
    {"escape", 9, 27, "Esc"},
};

TEST(KeyMapTest, NativeCodesGiveSidedAndKeypadCodes) {
    for (const NativeCase& c : kNativeCases) {
        SCOPED_TRACE(c.what);
        const KeyEvent in = decodeKey(c.x11KeyCode, 0, false, "");
        EXPECT_EQ(in.kind, quorvik::kKeyEventKeyboard);
        EXPECT_EQ(in.vk, c.vk);
        EXPECT_EQ(in.name, c.name);
    }
}

TEST(KeyMapTest, UnknownOrMissingCodesGiveNothing) {
    for (int code : {0, 3, 7, 255, 100000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyMap::fromX11KeyCode(code).vkey, 0);
        EXPECT_EQ(KeyMap::toRaw(code, 0, false, false, "", true).type, quorvik::kRawNone);
    }
}

TEST(KeyMapTest, EveryMappedNativeCodeHasAByteCodeAndAName) {
    // The device tables index by one byte; an empty name would leave the
    // capture field blank and the key dropped.
    for (int evdev = 0; evdev < 256; ++evdev) {
        const NativeKey key = KeyMap::fromEvdev(evdev);
        if (key.vkey == 0) continue;
        SCOPED_TRACE(evdev);
        const KeyEvent in = decodeKey(evdev + 8, 0, false, "");
        EXPECT_GT(in.vk, 0);
        EXPECT_LT(in.vk, 256);
        EXPECT_FALSE(in.name.empty());
    }
}

struct QtCase {
    const char* what;
    int qtKey;
    bool keypad;
    int vk;
    const char* name;
};

// Without a native code (off-screen, other platforms) the Qt key decides;
// the keypad modifier with a navigation key means Num Lock is off.
const QtCase kQtCases[] = {
    {"letter", Qt::Key_Q, false, 81, "Q"},
    {"digit", Qt::Key_5, false, 53, "5"},
    {"keypad digit", Qt::Key_5, true, 101, "Num 5"},
    {"keypad home is keypad 7, named Home", Qt::Key_Home, true, 103, "Home"},
    {"home", Qt::Key_Home, false, 36, "Home"},
    {"keypad enter", Qt::Key_Enter, true, 108, "Num Enter"},
    {"return", Qt::Key_Return, false, 13, "Enter"},
    {"keypad delete", Qt::Key_Delete, true, 110, "Delete"},
    {"keypad insert", Qt::Key_Insert, true, 96, "Insert"},
    {"keypad decimal with Num Lock", Qt::Key_Period, true, 110, "Num Del"},
    {"keypad plus", Qt::Key_Plus, true, 107, "Num +"},
    {"keypad slash", Qt::Key_Slash, true, 111, "Num /"},
    {"shift without side is the left one", Qt::Key_Shift, false, 160, "Shift"},
    {"F24", Qt::Key_F24, false, 135, "F24"},
    {"yen", Qt::Key_yen, false, 137, "\xEF\xBF\xA5"},
};

TEST(KeyMapTest, QtKeysWhenNoNativeCode) {
    for (const QtCase& c : kQtCases) {
        SCOPED_TRACE(c.what);
        const KeyEvent in = decodeKey(0, c.qtKey, c.keypad, "");
        EXPECT_EQ(in.vk, c.vk);
        EXPECT_EQ(in.name, c.name);
    }
    EXPECT_EQ(KeyMap::toRaw(0, Qt::Key_unknown, false, false, "", false).type, quorvik::kRawNone);
}

TEST(KeyMapTest, LayoutNamesCharacterKeysButNotModifiersOrKeypad) {
    struct Case {
        const char* what;
        int x11;
        int qtKey;
        bool keypad;
        bool shifted;
        const char* text;
        int vk;
        const char* name;
    };
    const Case cases[] = {
        // AZERTY: the key at US "Q" types "a": it is named A and keeps Q's place.
        {"azerty a", 24, Qt::Key_A, false, false, "a", 81, "A"},
        {"german umlaut", 34, Qt::Key_Udiaeresis, false, false, "\xC3\xBC", 219, "\xC3\x9C"},
        // A symbol typed with Shift is not the key's label.
        {"shifted symbol", 10, Qt::Key_Exclam, false, true, "!", 49, "1"},
        // With Ctrl the text is a control character; the Qt key names the letter.
        {"ctrl letter", 29, Qt::Key_Z, false, false, "\x1A", 89, "Z"},
        {"fixed name ignores text", 105, Qt::Key_Control, false, false, "x", 163, "RCtrl"},
        {"keypad ignores text", 79, Qt::Key_7, true, false, "7", 103, "Num 7"},
        {"dead key shows its accent", 49, Qt::Key_Dead_Circumflex, false, false, "", 192, "^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyEvent in = decodeKey(c.x11, c.qtKey, c.keypad, c.text, false, c.shifted);
        EXPECT_EQ(in.vk, c.vk);
        EXPECT_EQ(in.name, c.name);
    }
}

TEST(KeyMapTest, BrokenLayoutTextIsIgnored) {
    for (const char* text : {"\xC3", "\xFF\xFE", "ab", "\x01", " "}) {
        SCOPED_TRACE(text);
        const KeyEvent in = decodeKey(38, 0, false, text);
        EXPECT_EQ(in.vk, 65);
        EXPECT_EQ(in.name, "A");
    }
}

// HID keyboard usages of the keys by evdev code, as the kernel's USB HID
// keyboard driver maps them (the inverse of its usage table): the place of
// each key, whatever the layout prints on it.
const std::map<int, int> kUsageOfEvdev = {
    {1, 41},   {2, 30},   {3, 31},   {4, 32},   {5, 33},   {6, 34},   {7, 35},   {8, 36},   {9, 37},
    {10, 38},  {11, 39},  {12, 45},  {13, 46},  {14, 42},  {15, 43},  {16, 20},  {17, 26},  {18, 8},
    {19, 21},  {20, 23},  {21, 28},  {22, 24},  {23, 12},  {24, 18},  {25, 19},  {26, 47},  {27, 48},
    {28, 40},  {29, 224}, {30, 4},   {31, 22},  {32, 7},   {33, 9},   {34, 10},  {35, 11},  {36, 13},
    {37, 14},  {38, 15},  {39, 51},  {40, 52},  {41, 53},  {42, 225}, {43, 49},  {44, 29},  {45, 27},
    {46, 6},   {47, 25},  {48, 5},   {49, 17},  {50, 16},  {51, 54},  {52, 55},  {53, 56},  {54, 229},
    {55, 85},  {56, 226}, {57, 44},  {58, 57},  {59, 58},  {60, 59},  {61, 60},  {62, 61},  {63, 62},
    {64, 63},  {65, 64},  {66, 65},  {67, 66},  {68, 67},  {69, 83},  {70, 71},  {71, 95},  {72, 96},
    {73, 97},  {74, 86},  {75, 92},  {76, 93},  {77, 94},  {78, 87},  {79, 89},  {80, 90},  {81, 91},
    {82, 98},  {83, 99},  {86, 100}, {87, 68},  {88, 69},  {96, 88},  {97, 228}, {98, 84},  {99, 70},
    {100, 230}, {102, 74}, {103, 82}, {104, 75}, {105, 80}, {106, 79}, {107, 77}, {108, 81}, {109, 78},
    {110, 73}, {111, 76}, {119, 72}, {125, 227}, {126, 231}, {127, 101},
};

// What each layout prints on the character keys (unshifted), by evdev code.
// Keys not listed print no character (or the same as everywhere: F-keys,
// Enter, the keypad...).
const std::map<int, std::string> kUsLabels = {
    {2, "1"},  {3, "2"},  {4, "3"},  {5, "4"},  {6, "5"},  {7, "6"},  {8, "7"},  {9, "8"},  {10, "9"},
    {11, "0"}, {12, "-"}, {13, "="}, {16, "q"}, {17, "w"}, {18, "e"}, {19, "r"}, {20, "t"}, {21, "y"},
    {22, "u"}, {23, "i"}, {24, "o"}, {25, "p"}, {26, "["}, {27, "]"}, {30, "a"}, {31, "s"}, {32, "d"},
    {33, "f"}, {34, "g"}, {35, "h"}, {36, "j"}, {37, "k"}, {38, "l"}, {39, ";"}, {40, "'"}, {41, "`"},
    {43, "\\"}, {44, "z"}, {45, "x"}, {46, "c"}, {47, "v"}, {48, "b"}, {49, "n"}, {50, "m"}, {51, ","},
    {52, "."}, {53, "/"}, {86, "\\"},
};
const std::map<int, std::string> kGermanLabels = {
    {2, "1"},  {3, "2"},  {4, "3"},  {5, "4"},  {6, "5"},  {7, "6"},  {8, "7"},  {9, "8"},  {10, "9"},
    {11, "0"}, {12, "\xC3\x9F"}, {16, "q"}, {17, "w"}, {18, "e"}, {19, "r"}, {20, "t"}, {21, "z"},
    {22, "u"}, {23, "i"}, {24, "o"}, {25, "p"}, {26, "\xC3\xBC"}, {27, "+"}, {30, "a"}, {31, "s"},
    {32, "d"}, {33, "f"}, {34, "g"}, {35, "h"}, {36, "j"}, {37, "k"}, {38, "l"}, {39, "\xC3\xB6"},
    {40, "\xC3\xA4"}, {43, "#"}, {44, "y"}, {45, "x"}, {46, "c"}, {47, "v"}, {48, "b"}, {49, "n"},
    {50, "m"}, {51, ","}, {52, "."}, {53, "-"}, {86, "<"},
};
// The German layout's dead keys: the key left of 1 and the key left of Backspace.
const std::map<int, std::pair<int, std::string>> kGermanDeadKeys = {
    {41, {Qt::Key_Dead_Circumflex, "^"}},
    {13, {Qt::Key_Dead_Acute, "\xC2\xB4"}},
};

// The name a label gives a key: letters upper case (ß has none), anything else as printed.
std::string shownLabel(const std::string& label) {
    static const std::map<std::string, std::string> kUpper = {
        {"\xC3\xBC", "\xC3\x9C"}, {"\xC3\xB6", "\xC3\x96"}, {"\xC3\xA4", "\xC3\x84"}};
    if (auto it = kUpper.find(label); it != kUpper.end()) return it->second;
    if (label.size() == 1 && label[0] >= 'a' && label[0] <= 'z') return std::string(1, static_cast<char>(label[0] - 32));
    return label;
}

void checkLayout(const std::map<int, std::string>& labels, const std::map<int, std::pair<int, std::string>>& dead) {
    for (const auto& [evdev, usage] : kUsageOfEvdev) {
        SCOPED_TRACE("evdev " + std::to_string(evdev));
        std::string text;
        int qtKey = 0;
        std::string expectedName;
        if (auto it = labels.find(evdev); it != labels.end()) {
            text = it->second;
            expectedName = shownLabel(text);
        }
        if (auto it = dead.find(evdev); it != dead.end()) {
            qtKey = it->second.first;
            expectedName = it->second.second;
        }
        // Pressed and let go, as typed.
        KeyDecoder decoder;
        for (bool released : {false, true}) {
            const KeyEvent in = decoder.decode(KeyMap::toRaw(evdev + 8, qtKey, false, false, text, released));
            ASSERT_EQ(in.kind, quorvik::kKeyEventKeyboard);
            EXPECT_EQ(in.released, released ? 1 : 0);
            // The mouse replays this very key.
            EXPECT_EQ(quorvik::vkToHidUsage(in.vk), usage) << "vk " << in.vk;
            if (!expectedName.empty()) EXPECT_EQ(in.name, expectedName);
            else EXPECT_FALSE(in.name.empty());
        }
    }
}

TEST(KeyMapTest, EveryKeyOfAUsKeyboardReplaysItselfUnderItsLabel) {
    checkLayout(kUsLabels, {});
}

TEST(KeyMapTest, EveryKeyOfAGermanKeyboardReplaysItselfUnderItsLabel) {
    checkLayout(kGermanLabels, kGermanDeadKeys);
}

}  // namespace
}  // namespace DUI
