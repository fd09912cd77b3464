// Reading the identity block and the per-capability numbers derived from it.
#include "protocol/DeviceInfoBlock.h"

#include <algorithm>

#include "base/Text.h"
#include "protocol/CommandReply.h"
#include "protocol/SettingsCommands.h"

namespace quorvik {
namespace {

// A capability byte and the number of report rates it offers.
struct RateCapability {
    std::uint8_t capability;
    int rateCount;
};
// A capability of 0x20 gives 6 rates; any value not listed gives kBasicReportRateCount.
constexpr std::array<RateCapability, 3> kRateCapabilities = {{{0x10, 5}, {0x20, 6}, {0x40, 7}}};

}  // namespace

// Copies at most replyByte::kSize bytes. A shorter reply fills only the front, and the rest of
// m_bytes keeps its initial contents.
DeviceInfoBlock DeviceInfoBlock::fromReply(std::span<const std::uint8_t> replyBytes) {
    DeviceInfoBlock block;
    std::copy_n(replyBytes.begin(), std::min(replyBytes.size(), replyByte::kSize), block.m_bytes.begin());
    return block;
}

// Stops at the first zero byte or after kDevIdLength bytes. Bytes below 0x80 stay as they are;
// others become U+FF00 | b, so 0xC1 is appended as U+FFC1 in UTF-8.
std::string DeviceInfoBlock::devId() const {
    std::string text;
    for (std::size_t i = 0; i < infoByte::kDevIdLength; ++i) {
        const std::uint8_t b = m_bytes[infoByte::kDevId + i];
        if (b == 0) break;
        appendUtf8(text, b < 0x80 ? char32_t{b} : char32_t{0xFF00u | b});
    }
    return text;
}

// Low byte first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t DeviceInfoBlock::keptValue() const {
    return static_cast<std::uint16_t>(m_bytes[infoByte::kKept16] | (m_bytes[infoByte::kKept16 + 1] << 8));
}

// A read of the Identify command, with length 0 and no payload.
CommandPacket identifyRequest() {
    return CommandPacket::make(Command::Identify, kFlagRead, 0, {});
}

int reportRateCount(std::uint8_t capability) {
    for (const auto& r : kRateCapabilities)
        if (r.capability == capability) return r.rateCount;
    return kBasicReportRateCount;
}

DpiLimits dpiLimitsForSensor(int sensorId) {
    return sensorProfile(sensorId).limits;
}

}  // namespace quorvik
