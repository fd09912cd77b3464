// Decoding raw keyboard records into KeyEvents: Shift, Ctrl, Alt and the
// Windows keys told apart by side (from which physical key is down on a
// press, and from the modifier mask on a release), keypad keys told from the
// navigation keys by the E0 prefix, the keypad Enter and the yen key, and the
// key's display name. The modifier mask lives as long as the decoder; the
// program decodes through one process-wide decoder (decodeRawInput).
#pragma once

#include "input/KeyEvent.h"
#include "input/RawInput.h"

#include <cstdint>

namespace quorvik {

// Bits of the modifier mask.
inline constexpr std::uint32_t kMaskLeftCtrl = 0x01;
inline constexpr std::uint32_t kMaskLeftShift = 0x02;
inline constexpr std::uint32_t kMaskLeftAlt = 0x04;
inline constexpr std::uint32_t kMaskWindows = 0x08;
inline constexpr std::uint32_t kMaskRightCtrl = 0x10;
inline constexpr std::uint32_t kMaskRightShift = 0x20;
inline constexpr std::uint32_t kMaskRightAlt = 0x40;

// Which sided modifier keys (160..165, 91, 92) are physically down now.
class PhysicalKeys {
public:
    virtual ~PhysicalKeys() = default;
    virtual bool isDown(int sidedVk) const = 0;
};

// The physical state as the program's own keyboard records tell it: each
// record of a modifier key (known by its scan code and E0 prefix) marks that
// key down or up. Keys pressed while another program had the keyboard are
// not seen.
class RecordedKeys final : public PhysicalKeys {
public:
    void note(const RawInput& raw);
    bool isDown(int sidedVk) const override;

private:
    std::uint32_t m_down = 0;  // one bit per sided key, see the .cpp
};

class KeyDecoder {
public:
    // Decodes with the physical state its own records give.
    KeyDecoder() = default;
    // Decodes with `keys` as the physical state (tests); it must outlive the decoder.
    explicit KeyDecoder(const PhysicalKeys& keys) : m_keys(&keys) {}

    // One record to one event (kind 0 for mouse input or nothing read, 3 for
    // other HID input, 2 for a key). Updates the modifier mask.
    KeyEvent decode(const RawInput& raw);
    std::uint32_t modifierMask() const { return m_mask; }

    // The program's decoder. UI thread only.
    static KeyDecoder& process();

private:
    int sidedOnPress(int vk);
    int sidedOnRelease(int vk);

    RecordedKeys m_recorded;
    const PhysicalKeys* m_keys = nullptr;
    std::uint32_t m_mask = 0;
};

// KeyDecoder::process().decode(raw).
KeyEvent decodeRawInput(const RawInput& raw);

}  // namespace quorvik
