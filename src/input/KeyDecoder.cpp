// Raw keyboard records to KeyEvents (see KeyDecoder.h).
#include "input/KeyDecoder.h"

#include "input/KeyNames.h"

#include <algorithm>
#include <array>

namespace quorvik {
namespace {

constexpr int kShift = 16, kCtrl = 17, kAlt = 18;
constexpr int kLeftWin = 91, kRightWin = 92;
constexpr int kLeftShift = 160, kRightShift = 161, kLeftCtrl = 162, kRightCtrl = 163, kLeftAlt = 164,
              kRightAlt = 165;
// A record with virtual-key code 255 and this make code is reported as code 137.
constexpr int kYenVk = 137;
constexpr int kYenMakeCode = 0x7D;
constexpr int kKeypadEnter = 108;

// The sided modifier keys by scan code and prefix, with their bit in RecordedKeys.
struct SidedKey {
    int vk;
    int makeCode;
    bool e0;
};
// Entry i is bit i of RecordedKeys' m_down. Left Ctrl (0x1D, no E0) is index 2, bit 0x04; right
// Ctrl (0x1D with E0) is index 3, bit 0x08. No two entries share a make code and prefix, so one
// record changes at most one bit.
constexpr std::array<SidedKey, 8> kSidedKeys = {{{kLeftShift, 0x2A, false},
                                                  {kRightShift, 0x36, false},
                                                  {kLeftCtrl, 0x1D, false},
                                                  {kRightCtrl, 0x1D, true},
                                                  {kLeftAlt, 0x38, false},
                                                  {kRightAlt, 0x38, true},
                                                  {kLeftWin, 0x5B, true},
                                                  {kRightWin, 0x5C, true}}};

// A key without a side, its left and right keys and their mask bits.
struct ModifierPair {
    int unsided;
    int left;
    int right;
    std::uint32_t leftBit;
    std::uint32_t rightBit;
};
constexpr std::array<ModifierPair, 3> kPairs = {{{kShift, kLeftShift, kRightShift, kMaskLeftShift, kMaskRightShift},
                                                 {kCtrl, kLeftCtrl, kRightCtrl, kMaskLeftCtrl, kMaskRightCtrl},
                                                 {kAlt, kLeftAlt, kRightAlt, kMaskLeftAlt, kMaskRightAlt}}};

// Both Windows keys share kMaskWindows, and any other code gives 0, so setting or clearing with it
// changes nothing.
std::uint32_t bitOfSided(int vk) {
    for (const ModifierPair& p : kPairs) {
        if (vk == p.left) return p.leftBit;
        if (vk == p.right) return p.rightBit;
    }
    if (vk == kLeftWin || vk == kRightWin) return kMaskWindows;
    return 0;
}

struct FixedName {
    int vk;
    const char* name;
};
// Checked before any other naming, so these keys keep these names whatever the layout reports.
constexpr FixedName kFixedNames[] = {{19, "Pause"},       {44, "Print Screen"}, {91, "Windows"},
                                     {92, "RWindows"},    {93, "Application"},  {144, "Num Lock"},
                                     {160, "Shift"},      {161, "RShift"},      {162, "Ctrl"},
                                     {163, "RCtrl"},      {164, "Alt"},         {165, "RAlt"}};

// Navigation codes a keypad key reports while Num Lock is off, and the keypad
// code each one stands for.
struct KeypadCode {
    int navigation;
    int keypad;
};
// For example, 36 arriving without the E0 prefix becomes 103.
constexpr KeypadCode kKeypadCodes[] = {{12, 101}, {33, 105}, {34, 99},  {35, 97},  {36, 103}, {37, 100},
                                       {38, 104}, {39, 102}, {40, 98},  {45, 96},  {46, 110}};

std::string nameOf(int vk, const RawInput& raw) {
    for (const FixedName& entry : kFixedNames)
        if (entry.vk == vk) return entry.name;
    // Character keys take the text the layout produced for the record when there is any; otherwise
    // the name comes from the scan code.
    if (isLayoutCharacterKey(vk) && !raw.layoutText.empty()) return raw.layoutText;
    int scan = scanCodeOfVk(vk);
    // The navigation keys are named as the extended keys they are on the
    // main block (a keypad key with Num Lock off keeps this name).
    if ((vk >= 33 && vk <= 40) || vk == 45 || vk == 46) scan |= kExtendedScan;
    return scanCodeName(scan);
}

}  // namespace

// --- RecordedKeys -----------------------------------------------------------

void RecordedKeys::note(const RawInput& raw) {
    // Only keyboard records count; a release clears the key's bit and any other record sets it.
    if (raw.type != kRawKeyboard) return;
    const bool e0 = (raw.flags & kRawE0) != 0;
    const bool released = (raw.flags & kRawBreak) != 0;
    for (std::size_t i = 0; i < kSidedKeys.size(); ++i) {
        if (kSidedKeys[i].makeCode != raw.makeCode || kSidedKeys[i].e0 != e0) continue;
        const std::uint32_t bit = 1u << i;
        m_down = released ? (m_down & ~bit) : (m_down | bit);
    }
}

bool RecordedKeys::isDown(int sidedVk) const {
    for (std::size_t i = 0; i < kSidedKeys.size(); ++i)
        if (kSidedKeys[i].vk == sidedVk) return (m_down & (1u << i)) != 0;
    return false;
}

// --- KeyDecoder ---------------------------------------------------------------

KeyDecoder& KeyDecoder::process() {
    static KeyDecoder decoder;
    return decoder;
}

int KeyDecoder::sidedOnPress(int vk) {
    const PhysicalKeys& keys = m_keys != nullptr ? *m_keys : m_recorded;
    for (const ModifierPair& p : kPairs) {
        if (vk != p.unsided) continue;
        // Left is checked first, so with both sides down a press reports the left key. With
        // neither down the unsided code comes back and no mask bit is set.
        if (keys.isDown(p.left)) {
            m_mask |= p.leftBit;
            return p.left;
        }
        if (keys.isDown(p.right)) {
            m_mask |= p.rightBit;
            return p.right;
        }
        return vk;
    }
    if (vk == kLeftWin) {
        m_mask |= kMaskWindows;
        // Code 91 is reported as the right key only when the right key alone is down; either way
        // the shared Windows bit is set.
        if (!keys.isDown(kLeftWin) && keys.isDown(kRightWin)) return kRightWin;
        return kLeftWin;
    }
    // Codes that already name a side set their own bit; other codes set nothing.
    m_mask |= bitOfSided(vk);
    return vk;
}

int KeyDecoder::sidedOnRelease(int vk) {
    const PhysicalKeys& keys = m_keys != nullptr ? *m_keys : m_recorded;
    for (const ModifierPair& p : kPairs) {
        if (vk != p.unsided) continue;
        // Left is chosen when its bit is set and the key is physically up again; otherwise the
        // release goes to the right side. Example: a left Ctrl press sets 0x01; when 17 is
        // released with left up, 162 is returned and 0x01 is cleared.
        if ((m_mask & p.leftBit) != 0 && !keys.isDown(p.left)) {
            m_mask &= ~p.leftBit;
            return p.left;
        }
        m_mask &= ~p.rightBit;
        return p.right;
    }
    if (vk == kLeftWin) {
        // Left is reported only if the shared bit was set and the left key is up; the bit is
        // cleared either way.
        const bool left = (m_mask & kMaskWindows) != 0 && !keys.isDown(kLeftWin);
        m_mask &= ~kMaskWindows;
        return left ? kLeftWin : kRightWin;
    }
    m_mask &= ~bitOfSided(vk);
    return vk;
}

KeyEvent KeyDecoder::decode(const RawInput& raw) {
    KeyEvent event;
    if (raw.type == kRawMouse || raw.type == kRawNone) return event;
    if (raw.type == kRawHid) {
        event.kind = kKeyEventOtherHid;
        return event;
    }
    if (raw.type != kRawKeyboard) return event;
    event.kind = kKeyEventKeyboard;
    // Noted before the side lookup, so a modifier's own press already shows as down to
    // sidedOnPress.
    m_recorded.note(raw);

    bool released = (raw.flags & kRawBreak) != 0;
    // When the message names a press or a release, it overrides the break flag.
    if (raw.message == kMsgKeyDown || raw.message == kMsgSysKeyDown) released = false;
    if (raw.message == kMsgKeyUp || raw.message == kMsgSysKeyUp) released = true;
    event.released = released ? 1 : 0;

    int vk = released ? sidedOnRelease(raw.vkey) : sidedOnPress(raw.vkey);
    // Named before the keypad correction, so a keypad key without the E0 prefix keeps its
    // navigation name while its code changes.
    event.name = nameOf(vk, raw);

    // Flags below kRawE0 are taken as a record without the E0 prefix, so the navigation code is
    // swapped for the keypad code it stands for.
    if (raw.flags < kRawE0) {
        for (const KeypadCode& code : kKeypadCodes)
            if (code.navigation == vk) {
                vk = code.keypad;
                break;
            }
    }
    // Enter with flags above kRawBreak becomes the keypad Enter, 108, under its own name.
    if (vk == 13 && raw.flags > kRawBreak) {
        vk = kKeypadEnter;
        event.name = "Num Enter";
    }
    if (vk == 255 && raw.makeCode == kYenMakeCode) {
        vk = kYenVk;
        event.name = "\xEF\xBF\xA5";  // U+FFE5
    }
    event.vk = vk;
    return event;
}

KeyEvent decodeRawInput(const RawInput& raw) {
    // Uses the process-wide decoder, so its modifier mask is shared with every other caller of
    // process().
    return KeyDecoder::process().decode(raw);
}

}  // namespace quorvik
