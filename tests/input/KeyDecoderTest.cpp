// Raw keyboard records to KeyEvents: sides of the modifier keys on press and
// release, the keypad with Num Lock off, the keypad Enter, the yen key, fixed
// and layout names, and records that are not keys.
#include "input/KeyDecoder.h"
#include "input/KeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quorvik {
namespace {

// Physical keys held as a test says.
class HeldKeys final : public PhysicalKeys {
public:
    bool isDown(int sidedVk) const override { return held.count(sidedVk) != 0; }
    std::set<int> held;
};

struct Step {
    RawInput raw;
    int vk;
    const char* name;
    int released;
    std::uint32_t maskAfter;
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

// Records as the keyboard sends them, decoded in order by one decoder that
// follows the physical keys from the records themselves.
const Sequence kSequences[] = {
    {"right Ctrl pressed and released",
     {{rawKey(17, 0x1D, true, false), 163, "RCtrl", 0, 0x10}, {rawKey(17, 0x1D, true, true), 163, "RCtrl", 1, 0}}},
    {"left Ctrl",
     {{rawKey(17, 0x1D, false, false), 162, "Ctrl", 0, 0x01}, {rawKey(17, 0x1D, false, true), 162, "Ctrl", 1, 0}}},
    {"left Shift, then right Shift while it is held, released in turn",
     {{rawKey(16, 0x2A, false, false), 160, "Shift", 0, 0x02},
      {rawKey(16, 0x36, false, false), 160, "Shift", 0, 0x02},  // the left one is still down
      {rawKey(16, 0x2A, false, true), 160, "Shift", 1, 0x00},
      {rawKey(16, 0x36, false, true), 161, "RShift", 1, 0x00}}},
    {"right Alt",
     {{rawKey(18, 0x38, true, false), 165, "RAlt", 0, 0x40}, {rawKey(18, 0x38, true, true), 165, "RAlt", 1, 0}}},
    {"left Alt through the system messages",
     {{[] {
           RawInput r = rawKey(18, 0x38, false, false);
           r.message = kMsgSysKeyDown;
           return r;
       }(),
       164, "Alt", 0, 0x04},
      {[] {
           RawInput r = rawKey(18, 0x38, false, true);
           r.message = kMsgSysKeyUp;
           return r;
       }(),
       164, "Alt", 1, 0}}},
    {"left Windows key",
     {{rawKey(91, 0x5B, true, false), 91, "Windows", 0, 0x08}, {rawKey(91, 0x5B, true, true), 91, "Windows", 1, 0}}},
    {"right Windows key",
     {{rawKey(92, 0x5C, true, false), 92, "RWindows", 0, 0x08},
      {rawKey(92, 0x5C, true, true), 92, "RWindows", 1, 0}}},
    {"released without its press: the mask decides the right side",
     {{rawKey(16, 0x2A, false, true), 161, "RShift", 1, 0}, {rawKey(17, 0x1D, false, true), 163, "RCtrl", 1, 0}}},
    {"keypad 7 with Num Lock off is keypad 7 under the key's own name",
     {{rawKey(36, 0x47, false, false), 103, "Home", 0, 0}, {rawKey(36, 0x47, false, true), 103, "Home", 1, 0}}},
    {"the Home key of the main block stays Home",
     {{rawKey(36, 0x47, true, false), 36, "Home", 0, 0}, {rawKey(36, 0x47, true, true), 36, "Home", 1, 0}}},
    {"keypad keys with Num Lock off",
     {{rawKey(12, 0x4C, false, false), 101, "Num 5", 0, 0},
      {rawKey(33, 0x49, false, false), 105, "Page Up", 0, 0},
      {rawKey(34, 0x51, false, false), 99, "Page Down", 0, 0},
      {rawKey(35, 0x4F, false, false), 97, "End", 0, 0},
      {rawKey(37, 0x4B, false, false), 100, "Left", 0, 0},
      {rawKey(38, 0x48, false, false), 104, "Up", 0, 0},
      {rawKey(39, 0x4D, false, false), 102, "Right", 0, 0},
      {rawKey(40, 0x50, false, false), 98, "Down", 0, 0},
      {rawKey(45, 0x52, false, false), 96, "Insert", 0, 0},
      {rawKey(46, 0x53, false, false), 110, "Delete", 0, 0}}},
    {"keypad 7 with Num Lock on", {{rawKey(103, 0x47, false, false), 103, "Num 7", 0, 0}}},
    {"keypad Enter and main Enter",
     {{rawKey(13, 0x1C, true, false), 108, "Num Enter", 0, 0},
      {rawKey(13, 0x1C, true, true), 108, "Num Enter", 1, 0},
      {rawKey(13, 0x1C, false, false), 13, "Enter", 0, 0}}},
    {"yen key", {{rawKey(255, 0x7D, false, false), 137, "\xEF\xBF\xA5", 0, 0}}},
    {"fixed names",
     {{rawKey(19, 0x45, false, false), 19, "Pause", 0, 0},
      {rawKey(44, 0x37, true, false), 44, "Print Screen", 0, 0},
      {rawKey(93, 0x5D, true, false), 93, "Application", 0, 0},
      {rawKey(144, 0x45, false, false), 144, "Num Lock", 0, 0}}},
    {"names from the key's place, or the layout's label on character keys",
     {{rawKey(65, 0x1E, false, false), 65, "A", 0, 0},
      {rawKey(89, 0x15, false, false, "Z"), 89, "Z", 0, 0},
      {rawKey(219, 0x1A, false, false, "\xC3\x9C"), 219, "\xC3\x9C", 0, 0},
      {rawKey(112, 0x3B, false, false, "x"), 112, "F1", 0, 0},
      {rawKey(111, 0x35, true, false), 111, "Num /", 0, 0},
      {rawKey(32, 0x39, false, false), 32, "Space", 0, 0}}},
};

TEST(KeyDecoderTest, KeySequences) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.what);
        KeyDecoder decoder;
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = sequence.steps[i];
            const KeyEvent event = decoder.decode(step.raw);
            EXPECT_EQ(event.kind, kKeyEventKeyboard);
            EXPECT_EQ(event.vk, step.vk);
            EXPECT_EQ(event.name, step.name);
            EXPECT_EQ(event.released, step.released);
            EXPECT_EQ(decoder.modifierMask(), step.maskAfter);
        }
    }
}

TEST(KeyDecoderTest, SidesFollowThePhysicalKeysAndTheMask) {
    HeldKeys keys;
    KeyDecoder decoder(keys);
    // Shift reported without a key down keeps its plain code and sets no bit.
    EXPECT_EQ(decoder.decode(rawKey(16, 0, false, false)).vk, 16);
    EXPECT_EQ(decoder.modifierMask(), 0u);
    // Both Ctrl keys down: the left one wins on the press.
    keys.held = {162, 163};
    EXPECT_EQ(decoder.decode(rawKey(17, 0, false, false)).vk, 162);
    // Released while the left one is still held: the right one went up.
    EXPECT_EQ(decoder.decode(rawKey(17, 0, false, true)).vk, 163);
    EXPECT_EQ(decoder.modifierMask(), 0x01u);
    keys.held.clear();
    EXPECT_EQ(decoder.decode(rawKey(17, 0, false, true)).vk, 162);
    EXPECT_EQ(decoder.modifierMask(), 0u);
    // Key 91 with only the right Windows key down is the right one; the bit is the same.
    keys.held = {92};
    EXPECT_EQ(decoder.decode(rawKey(91, 0, false, false)).vk, 92);
    EXPECT_EQ(decoder.modifierMask(), 0x08u);
    // Its release reads the shared bit: set, and the left key is up, so it
    // counts as the left one; with the bit already clear it is the right one.
    EXPECT_EQ(decoder.decode(rawKey(91, 0, false, true)).vk, 91);
    EXPECT_EQ(decoder.modifierMask(), 0u);
    EXPECT_EQ(decoder.decode(rawKey(91, 0, false, true)).vk, 92);
    // Sided codes that arrive as such set and clear their own bits.
    EXPECT_EQ(decoder.decode(rawKey(165, 0, false, false)).vk, 165);
    EXPECT_EQ(decoder.modifierMask(), 0x40u);
    EXPECT_EQ(decoder.decode(rawKey(165, 0, false, true)).vk, 165);
    EXPECT_EQ(decoder.modifierMask(), 0u);
}

TEST(KeyDecoderTest, RecordsThatAreNotKeys) {
    KeyDecoder decoder;
    RawInput mouse;
    mouse.type = kRawMouse;
    RawInput hid;
    hid.type = kRawHid;
    const struct {
        const char* what;
        RawInput raw;
        int kind;
    } cases[] = {{"nothing read", RawInput{}, kKeyEventNone},
                 {"mouse", mouse, kKeyEventNone},
                 {"other HID device", hid, kKeyEventOtherHid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyEvent event = decoder.decode(c.raw);
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.vk, 0);
        EXPECT_TRUE(event.name.empty());
    }
    // A key the keyboard has no name for decodes with an empty name.
    EXPECT_TRUE(decoder.decode(rawKey(7, 0, false, false)).name.empty());
}

TEST(KeyDecoderTest, EveryScanCodeOfAVirtualKeyHasAName) {
    for (int vk = 1; vk < 256; ++vk) {
        const int scan = scanCodeOfVk(vk);
        if (scan == 0) continue;
        SCOPED_TRACE(vk);
        EXPECT_FALSE(scanCodeName(scan).empty());
    }
}

}  // namespace
}  // namespace quorvik
