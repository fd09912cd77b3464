// Macro steps to device events, and the upload data split into 0x08 requests.
#include "protocol/MacroEvents.h"
#include "protocol/MacroUpload.h"

#include <gtest/gtest.h>

#include "ProtocolTestHelpers.h"

namespace quorvik {
namespace {

using testing::hexText;

// 160 is the sided left Shift that the table treats as a modifier, unlike the plain code 16.
constexpr int kVkA = 65;
constexpr int kVkLeftShift = 160;

// The step builders carry milliseconds for a delay and a key code for a press or release.
MacroEncodeStep delay(int ms) {
    return {kStepDelay, ms};
}
MacroEncodeStep press(int vk) {
    return {kStepKeyPress, vk};
}
MacroEncodeStep release(int vk) {
    return {kStepKeyRelease, vk};
}

// Joins the four bytes appendEventBytes writes for each event into hex text comparable with the
// table.
std::string eventBytes(const std::vector<MacroEvent>& events) {
    std::vector<std::uint8_t> bytes;
    for (const auto& e : events) appendEventBytes(bytes, e);
    return hexText(bytes);
}

// Each event is code, delay low byte, delay high byte, usage: "30 2C 01 04" is a key press with
// 300 ms (0x012C) and usage 4. A leading delay adds to the first event's delay, so 50 + 100 gives
// 0x96; a delay of 0 between events becomes 1, and a sum above 65535 stays at FF FF.
TEST(EncodeMacroEvents, Table) {
    struct Case {
        const char* name;
        std::vector<MacroEncodeStep> steps;
        const char* bytes;
        // clang-format off
    } cases[] = {
        {"press A, 100 ms, release A", {press(kVkA), delay(100), release(kVkA)}, "30 64 00 04 B0 01 00 04"},
        {"leading delay adds to the first event's delay",
         {delay(50), press(kVkA), delay(100), release(kVkA)}, "30 96 00 04 B0 01 00 04"},
        {"left Shift is a modifier", {press(kVkLeftShift), release(kVkLeftShift)}, "20 01 00 02 A0 01 00 02"},
        {"Windows keys are modifiers", {press(91), release(92)}, "20 01 00 08 A0 01 00 80"},
        {"generic Shift 16 is no modifier key", {press(16)}, "30 01 00 00"},
        {"mouse buttons", {{kStepMousePress, 1}, delay(20), {kStepMouseRelease, 0x110}}, "10 14 00 01 90 01 00 10"},
        {"trailing delay is the last event's delay", {press(kVkA), release(kVkA), delay(300)},
         "30 01 00 04 B0 2C 01 04"},
        {"trailing delays add up", {press(kVkA), delay(200), delay(100)}, "30 2C 01 04"},
        {"trailing zero delay gives 0", {press(kVkA), delay(0)}, "30 00 00 04"},
        {"zero delay between events gives 1", {press(kVkA), delay(0), release(kVkA)}, "30 01 00 04 B0 01 00 04"},
        {"delays between events add up", {press(kVkA), delay(100), delay(200), release(kVkA)},
         "30 2C 01 04 B0 01 00 04"},
        {"a delay sum past 16 bits stays at 65535", {press(kVkA), delay(40000), delay(40000), release(kVkA)},
         "30 FF FF 04 B0 01 00 04"},
        {"negative delays count as 0", {press(kVkA), delay(-50), delay(100), release(kVkA)},
         "30 64 00 04 B0 01 00 04"},
        {"unknown step types do not drop the delay", {press(kVkA), delay(100), {9, 5}, release(kVkA)},
         "30 64 00 04 B0 01 00 04"},
        {"unknown step at the end", {press(kVkA), delay(70), {0, 0}}, "30 46 00 04"},
        {"only delays", {delay(10), delay(20)}, ""},
        {"no steps", {}, ""},
        {"delay before a single event stays off", {delay(50), press(kVkA)}, "30 01 00 04"},
        {"key without a usage", {press(250)}, "30 01 00 00"},
        {"keypad 1", {press(97), release(97)}, "30 01 00 59 B0 01 00 59"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(eventBytes(encodeMacroEvents(c.steps)), c.bytes) << c.name;
}

// Builds 300 alternating presses and releases, each followed by 10 ms; only kMaxMacroEvents (255)
// are kept, and index 254 is even, so the last one is the 128th press.
TEST(EncodeMacroEvents, StopsAt255Events) {
    std::vector<MacroEncodeStep> steps;
    for (int i = 0; i < 300; ++i) {
        steps.push_back(i % 2 ? release(kVkA) : press(kVkA));
        steps.push_back(delay(10));
    }
    const auto events = encodeMacroEvents(steps);
    ASSERT_EQ(events.size(), kMaxMacroEvents);
    for (const auto& e : events) ASSERT_EQ(e.delay, 10);
    EXPECT_EQ(events.back().code, kEventKeyPress);  // the 255th event is the 128th press
}

// Gives each event a different delay (1, 2, ...) and usages cycling 4 to 29, so bytes placed in
// the wrong chunk or order change the data.
std::vector<MacroEvent> someEvents(std::size_t count) {
    std::vector<MacroEvent> events;
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(
            {kEventKeyPress, static_cast<std::uint16_t>(i + 1), static_cast<std::uint8_t>(4 + i % 26)});
    return events;
}

// Upload data is one byte of key code, then four bytes per event; key code 0x12C keeps only its
// low byte, 2C.
TEST(MacroUpload, DataIsKeyCodeThenEvents) {
    const std::vector<MacroEvent> events = {{0x30, 0x64, 0x04}, {0xB0, 1, 0x04}};
    EXPECT_EQ(hexText(macroUploadData(3, events)), "03 30 64 00 04 B0 01 00 04");
    EXPECT_EQ(hexText(macroUploadData(0x12C, {})), "2C");
}

// Data length L is 1 + 4 × events and is sent in chunks of up to 27 bytes. One request has flags
// 0x01; with several, the high nibble is the chunk index and the low nibble the count: 7 events
// give L = 29, split into 27 and 2 with flags 0x02 and 0x12.
TEST(MacroUpload, RequestsByLength) {
    struct Case {
        const char* name;
        std::size_t events;
        std::vector<std::pair<int, int>> flagsAndLength;  // byte 3, byte 4 of each request
        // clang-format off
    } cases[] = {
        {"no events", 0, {{0x01, 1}}},
        {"6 events, L = 25: one request", 6, {{0x01, 25}}},
        {"7 events, L = 29: two chunks", 7, {{0x02, 27}, {0x12, 2}}},
        {"20 events, L = 81: three full chunks", 20, {{0x03, 27}, {0x13, 27}, {0x23, 27}}},
        {"13 events, L = 53", 13, {{0x02, 27}, {0x12, 26}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto data = macroUploadData(5, someEvents(c.events));
        const auto packets = macroUploadPackets(data);
        ASSERT_EQ(packets.size(), c.flagsAndLength.size()) << c.name;
        for (std::size_t i = 0; i < packets.size(); ++i) {
            // Every upload request is command 0x08 in a 33-byte packet, whatever its length byte.
            EXPECT_EQ(packets[i].command(), 0x08) << c.name;
            EXPECT_EQ(packets[i].flags(), c.flagsAndLength[i].first) << c.name << " request " << i;
            EXPECT_EQ(packets[i].lengthByte(), c.flagsAndLength[i].second) << c.name << " request " << i;
            EXPECT_EQ(packets[i].size(), 33u);
        }
    }
}

// Chunk numbering of byte 3 has four bits each for the chunk and the count, so an upload is
// never more than 15 chunks: 101 events. Longer macros are cut, never numbered past 15.
TEST(MacroUpload, LongMacrosAreCutToFifteenChunks) {
    // 101 events fill 1 + 404 = 405 bytes, exactly 15 × 27, so counts from 102 up are cut to 101
    // events before chunking.
    for (std::size_t count : {100u, 101u, 102u, 200u, 255u}) {
        const auto data = macroUploadData(1, someEvents(count));
        const std::size_t kept = std::min(count, kMaxUploadEvents);
        ASSERT_EQ(data.size(), 1 + 4 * kept) << count;
        const auto packets = macroUploadPackets(data);
        ASSERT_LE(packets.size(), kMaxMacroChunks);
        EXPECT_EQ(packets.back().flags() & 0x0F, packets.size()) << count;
        EXPECT_EQ(packets.back().flags() >> 4, packets.size() - 1) << count;
    }
    EXPECT_EQ(kMaxUploadEvents, 101u);
    // Even 1000 raw bytes yield 15 requests; the last has flags 0xEF (chunk 14 of 15) and a full
    // 27 bytes.
    const std::vector<std::uint8_t> raw(1000, 0xAB);  // data longer than any upload
    const auto packets = macroUploadPackets(raw);
    ASSERT_EQ(packets.size(), 15u);
    EXPECT_EQ(packets.back().flags(), 0xEF);
    EXPECT_EQ(packets.back().lengthByte(), 27);
}

// Counts the steps covered before the first event left out: with press, delay, delay, release,
// delay and one event sent, the press and both following delays give 3.
TEST(MacroUpload, StepsReachedEndBeforeTheFirstEventLeftOut) {
    const MacroEncodeStep unknown{9, 1};
    const MacroEncodeStep mouse{kStepMousePress, 1};
    struct Case {
        const char* name;
        std::vector<MacroEncodeStep> steps;
        std::size_t eventsSent;
        std::size_t reached;
    } cases[] = {
        {"everything sent", {press(kVkA), delay(5), release(kVkA)}, 2, 3},
        {"more room than events", {press(kVkA), delay(5)}, 101, 2},
        {"no steps", {}, 0, 0},
        {"delays before the cut still arrive", {press(kVkA), delay(5), delay(6), release(kVkA), delay(7)}, 1, 3},
        {"a leading delay is part of the first event", {delay(50), mouse, mouse, mouse}, 2, 3},
        {"unknown steps count like delays", {press(kVkA), unknown, release(kVkA), unknown}, 1, 2},
        {"only delays and unknown steps", {delay(1), unknown, delay(2)}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(macroStepsReached(c.steps, c.eventsSent), c.reached);
    }
}

// For 0 to 120 events, past the 101-event cut, joining each request's first lengthByte payload
// bytes in order must rebuild the data, and every byte after them must be zero.
TEST(MacroUpload, ChunksReassembleToTheData) {
    for (std::size_t count = 0; count <= 120; ++count) {
        const auto data = macroUploadData(7, someEvents(count));
        std::vector<std::uint8_t> joined;
        std::size_t expectedChunk = 0;
        const auto packets = macroUploadPackets(data);
        for (const auto& p : packets) {
            // A single request carries flags 0x01, checked in RequestsByLength, so chunk numbering
            // is checked only when there are several.
            if (packets.size() > 1) {
                ASSERT_EQ(p.flags() >> 4, expectedChunk++);
                ASSERT_EQ(p.flags() & 0x0F, packets.size());
            }
            ASSERT_LE(p.lengthByte(), kMacroChunkSize);
            const auto payload = p.payloadArea();
            joined.insert(joined.end(), payload.begin(), payload.begin() + p.lengthByte());
            for (std::size_t i = p.lengthByte(); i < payload.size(); ++i) ASSERT_EQ(payload[i], 0);
        }
        ASSERT_EQ(joined, data) << count;
    }
}

}  // namespace
}  // namespace quorvik
