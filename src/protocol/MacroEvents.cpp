// The macro step encoder.
#include "protocol/MacroEvents.h"

#include <algorithm>

#include "protocol/KeyCodes.h"

namespace quorvik {
namespace {

// The largest value the 16-bit delay field holds.
constexpr std::int64_t kMaxDelay = 0xFFFF;

// 70000 becomes 65535, and a negative sum becomes 0.
std::uint16_t delayOf(std::int64_t sum) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(sum, 0, kMaxDelay));
}

// The delay stays at its default of 1 until encodeMacroEvents sets it. Modifiers put their bit in
// `key`, and other keys put their HID usage cut to 8 bits. The default branch stands for mouse
// releases, because callers filter with makesMacroEvent first.
MacroEvent eventOf(const MacroEncodeStep& step) {
    MacroEvent e;
    switch (step.type) {
        case kStepKeyPress:
        case kStepKeyRelease: {
            const bool press = step.type == kStepKeyPress;
            if (isModifierVk(step.value)) {
                e.code = press ? kEventModifierPress : kEventModifierRelease;
                e.key = static_cast<std::uint8_t>(modifierBit(step.value));
            } else {
                e.code = press ? kEventKeyPress : kEventKeyRelease;
                e.key = static_cast<std::uint8_t>(vkToHidUsage(step.value));
            }
            break;
        }
        case kStepMousePress:
            e.code = kEventMousePress;
            e.key = static_cast<std::uint8_t>(step.value & 0xFF);
            break;
        default:
            e.code = kEventMouseRelease;
            e.key = static_cast<std::uint8_t>(step.value & 0xFF);
            break;
    }
    return e;
}

}  // namespace

bool makesMacroEvent(int type) {
    return type == kStepKeyPress || type == kStepKeyRelease || type == kStepMousePress ||
           type == kStepMouseRelease;
}

// Trace: Delay 50, Press A, Delay 20, Delay 30, Release A. The leading 50 stays in `sum`, because
// there is no event yet to take it. Release A then gives Press A a delay of 50 + 20 + 30 = 100,
// and Release A keeps 1.
std::vector<MacroEvent> encodeMacroEvents(std::span<const MacroEncodeStep> steps) {
    std::vector<MacroEvent> events;
    std::int64_t sum = 0;
    bool delaysPending = false;  // delay steps seen since the last event was completed
    for (const MacroEncodeStep& step : steps) {
        if (step.type == kStepDelay) {
            sum += std::max(step.value, 0);
            delaysPending = true;
            continue;
        }
        if (!makesMacroEvent(step.type)) continue;
        if (!events.empty()) {
            // Events with no delay between them get 1 ms, not 0.
            events.back().delay = sum == 0 ? 1 : delayOf(sum);
            sum = 0;
            delaysPending = false;
        }
        // The 255th event's delay is set before the stop, so it counts the delays up to the
        // dropped step.
        if (events.size() == kMaxMacroEvents) return events;
        events.push_back(eventOf(step));
        delaysPending = false;
    }
    // Delays after the last event: their sum is that event's delay, as the steps say.
    if (delaysPending && !events.empty()) events.back().delay = delayOf(sum);
    return events;
}

// A delay of 300 is sent as 0x2C, 0x01.
void appendEventBytes(std::vector<std::uint8_t>& out, const MacroEvent& event) {
    out.push_back(event.code);
    out.push_back(static_cast<std::uint8_t>(event.delay & 0xFF));
    out.push_back(static_cast<std::uint8_t>(event.delay >> 8));
    out.push_back(event.key);
}

}  // namespace quorvik
