// Scan codes and key names of a PC keyboard (see KeyNames.h).
#include "input/KeyNames.h"

#include <array>
#include <utility>

namespace quorvik {
namespace {

// Pairs a virtual-key code with its scan code; `scan` carries kExtendedScan for extended keys, so
// {111, 0x135} is the extended 0x35 that scanCodeName calls "Num /".
struct VkScan {
    int vk;
    int scan;
};

// Virtual keys that are not letters or digits, at their US places.
constexpr VkScan kVkScans[] = {
    {8, 0x0E},    {9, 0x0F},    {12, 0x4C},   {13, 0x1C},   {16, 0x2A},   {17, 0x1D},   {18, 0x38},
    {19, 0x45},   {20, 0x3A},   {27, 0x01},   {32, 0x39},   {33, 0x49},   {34, 0x51},   {35, 0x4F},
    {36, 0x47},   {37, 0x4B},   {38, 0x48},   {39, 0x4D},   {40, 0x50},   {44, 0x137},  {45, 0x52},
    {46, 0x53},   {91, 0x15B},  {92, 0x15C},  {93, 0x15D},  {106, 0x37},  {107, 0x4E},  {108, 0x11C},
    {109, 0x4A},  {110, 0x53},  {111, 0x135}, {122, 0x57},  {123, 0x58},  {135, 0x76},  {144, 0x145},
    {145, 0x46},  {160, 0x2A},  {161, 0x36},  {162, 0x1D},  {163, 0x11D}, {164, 0x38},  {165, 0x138},
    {186, 0x27},  {187, 0x0D},  {188, 0x33},  {189, 0x0C},  {190, 0x34},  {191, 0x35},  {192, 0x29},
    {219, 0x1A},  {220, 0x2B},  {221, 0x1B},  {222, 0x28},  {226, 0x56},
    // Media keys, all extended.
    {173, 0x120}, {174, 0x12E}, {175, 0x130}, {176, 0x119}, {177, 0x110}, {178, 0x124}, {179, 0x122},
};

// Scan codes of the letters A..Z and of the keypad digits 0..9.
constexpr std::array<int, 26> kLetterScans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by vk - 96, so vk 96 gives 0x52 ("Num 0") and vk 105 gives 0x49 ("Num 9").
constexpr std::array<int, 10> kKeypadScans = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// Pairs a scan code (with kExtendedScan for extended keys) with its English name; the name is a
// string literal that scanCodeName copies into a std::string.
struct ScanName {
    int scan;
    const char* name;
};

// Names of the keys that are not letters, digits or function keys.
constexpr ScanName kScanNames[] = {
    {0x01, "Esc"},         {0x0C, "-"},           {0x0D, "="},           {0x0E, "Backspace"},
    {0x0F, "Tab"},         {0x1A, "["},           {0x1B, "]"},           {0x1C, "Enter"},
    {0x1D, "Ctrl"},        {0x27, ";"},           {0x28, "'"},           {0x29, "`"},
    {0x2A, "Shift"},       {0x2B, "\\"},          {0x33, ","},           {0x34, "."},
    {0x35, "/"},           {0x36, "Right Shift"}, {0x37, "Num *"},       {0x38, "Alt"},
    {0x39, "Space"},       {0x3A, "Caps Lock"},   {0x45, "Pause"},       {0x46, "Scroll Lock"},
    {0x47, "Num 7"},       {0x48, "Num 8"},       {0x49, "Num 9"},       {0x4A, "Num -"},
    {0x4B, "Num 4"},       {0x4C, "Num 5"},       {0x4D, "Num 6"},       {0x4E, "Num +"},
    {0x4F, "Num 1"},       {0x50, "Num 2"},       {0x51, "Num 3"},       {0x52, "Num 0"},
    {0x53, "Num Del"},     {0x56, "\\"},          {0x57, "F11"},         {0x58, "F12"},
    {0x11C, "Num Enter"},  {0x11D, "Right Ctrl"}, {0x135, "Num /"},      {0x137, "Prnt Scrn"},
    {0x138, "Right Alt"},  {0x145, "Num Lock"},   {0x147, "Home"},       {0x148, "Up"},
    {0x149, "Page Up"},    {0x14B, "Left"},       {0x14D, "Right"},      {0x14F, "End"},
    {0x150, "Down"},       {0x151, "Page Down"},  {0x152, "Insert"},     {0x153, "Delete"},
    {0x15B, "Left Windows"}, {0x15C, "Right Windows"}, {0x15D, "Application"},
    {0x110, "Previous Track"}, {0x119, "Next Track"}, {0x120, "Mute"}, {0x122, "Play/Pause"},
    {0x124, "Stop"},       {0x12E, "Volume Down"}, {0x130, "Volume Up"},
};

// F13..F23 sit at 0x64..0x6E, F24 at 0x76.
constexpr int kF13Scan = 0x64;

}  // namespace

// Contiguous ranges are computed first, and only the other keys fall through to a linear search of
// kVkScans; 0 for unknown codes. Navigation keys such as vk 33 give the non-extended 0x49, which
// names as "Num 9"; only 0x149 names as "Page Up".
int scanCodeOfVk(int vk) {
    if (vk >= 'A' && vk <= 'Z') return kLetterScans[static_cast<std::size_t>(vk - 'A')];
    // Digits 1..9 sit in a row, so vk '5' gives 0x02 + 4 = 0x06.
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    if (vk == '0') return 0x0B;
    if (vk >= 96 && vk <= 105) return kKeypadScans[static_cast<std::size_t>(vk - 96)];
    if (vk >= 112 && vk <= 121) return 0x3B + (vk - 112);  // F1..F10
    // F13..F23 follow kF13Scan: vk 124 gives 0x64 and vk 134 gives 0x6E. F11, F12 and F24 come
    // from the table.
    if (vk >= 124 && vk <= 134) return kF13Scan + (vk - 124);
    for (const VkScan& entry : kVkScans)
        if (entry.vk == vk) return entry.scan;
    return 0;
}

// The inverse of scanCodeOfVk, in the same order: letters, digits and function keys are computed,
// then kScanNames is searched. Letters always come out as the US labels "A".."Z". An unknown code
// gives an empty string.
std::string scanCodeName(int scanCode) {
    for (int i = 0; i < 26; ++i)
        if (kLetterScans[static_cast<std::size_t>(i)] == scanCode) return std::string(1, static_cast<char>('A' + i));
    // 0x06 gives '1' + 4, that is "5".
    if (scanCode >= 0x02 && scanCode <= 0x0A) return std::string(1, static_cast<char>('1' + scanCode - 0x02));
    if (scanCode == 0x0B) return "0";
    // 0x44 gives 0x44 - 0x3B + 1 = 10, so "F10".
    if (scanCode >= 0x3B && scanCode <= 0x44) return "F" + std::to_string(scanCode - 0x3B + 1);
    // 0x6E gives 0x6E - 0x64 + 13 = 23, so "F23".
    if (scanCode >= kF13Scan && scanCode <= kF13Scan + 10) return "F" + std::to_string(scanCode - kF13Scan + 13);
    if (scanCode == 0x76) return "F24";
    for (const ScanName& entry : kScanNames)
        if (entry.scan == scanCode) return entry.name;
    return {};
}

// Letters, the digit row and the codes 186..192, 219..222 and 226 count; 226 is scan 0x56, named
// "\\". The keypad digits 96..105 are not included, so they keep their fixed "Num n" names.
bool isLayoutCharacterKey(int vk) {
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 186 && vk <= 192) ||
           (vk >= 219 && vk <= 222) || vk == 226;
}

}  // namespace quorvik
