// Macro upload data and its chunking.
#include "protocol/MacroUpload.h"

#include <algorithm>

namespace quorvik {

// The low byte of keyCode, then 4 bytes per event, up to kMaxUploadEvents: 3 events make 13 bytes.
std::vector<std::uint8_t> macroUploadData(int keyCode, std::span<const MacroEvent> events) {
    const std::size_t count = std::min(events.size(), kMaxUploadEvents);
    std::vector<std::uint8_t> data;
    data.reserve(1 + kMacroEventSize * count);
    data.push_back(static_cast<std::uint8_t>(keyCode & 0xFF));
    for (std::size_t i = 0; i < count; ++i) appendEventBytes(data, events[i]);
    return data;
}

// Returns the index of the step that would make event number `eventsSent` (counting from 0), so
// the steps before it are covered. With Delay, Press, Release, Press and eventsSent 2, the result
// is 3. If every event was sent, the result is steps.size().
std::size_t macroStepsReached(std::span<const MacroEncodeStep> steps, std::size_t eventsSent) {
    std::size_t events = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!makesMacroEvent(steps[i].type)) continue;
        if (events == eventsSent) return i;
        ++events;
    }
    return steps.size();
}

std::vector<CommandPacket> macroUploadPackets(std::span<const std::uint8_t> data) {
    std::vector<CommandPacket> packets;
    // Small data goes in one write packet whose length byte is the whole size.
    if (data.size() <= kSingleMacroPacketLimit) {
        packets.push_back(
            CommandPacket::make(Command::Macro, kFlagWrite, static_cast<std::uint8_t>(data.size()), data));
        return packets;
    }
    // Bytes beyond kMaxMacroChunks * kMacroChunkSize are dropped, and the count is rounded up so a
    // short tail gets its own chunk.
    const std::size_t carried = std::min(data.size(), kMaxMacroChunks * kMacroChunkSize);
    const std::size_t chunks = (carried + kMacroChunkSize - 1) / kMacroChunkSize;
    for (std::size_t i = 0; i < chunks; ++i) {
        const std::size_t from = i * kMacroChunkSize;
        // Only the last chunk can be shorter than kMacroChunkSize.
        const std::size_t length = std::min(kMacroChunkSize, carried - from);
        // The chunk index is shifted into the high nibble and the chunk count is in the low bits:
        // chunk 1 of 3 gives 0x13.
        const auto flags = static_cast<std::uint8_t>((i << 4) | chunks);
        packets.push_back(CommandPacket::make(Command::Macro, flags, static_cast<std::uint8_t>(length),
                                              data.subspan(from, length)));
    }
    return packets;
}

}  // namespace quorvik
