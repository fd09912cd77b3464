// The default row set of a new profile. Colours are COLORREF order (red in the
// low byte) written as decimal text; the numbers are what "%d" gives.
#include "store/ConfigDefaults.h"

#include "store/ConfigKeys.h"

#include <array>

namespace quorvik {
namespace {

using namespace configkey;

constexpr std::array<ConfigDefault, 40> kConfigDefaults{{
    {kVersion, "1.0.1"},
    {kLightMode, "3"},
    {kSleepLight, "1"},
    {kMoveWakeup, "1"},
    {kMoveCloseLight, "1"},
    {kReportRate, "2"},
    {kReportRateWireless, "1"},
    {kReportCount, "4"},
    {kReportFlag, "127"},
    {kButtonRespondTime, "8"},
    {kSensorFlag, "53"},
    {kLiftOffHeight, "1"},
    {kScrollFlag, "1"},
    {kESportsFlag, "0"},
    {kLeftButtonLock, "1"},
    {kDpiFlag, "6"},
    {kDpiIndex, "1"},
    {kDpiCount, "6"},
    {kStageValueRows[0], "800"},
    {kStageValueRows[1], "1600"},
    {kStageValueRows[2], "2400"},
    {kStageValueRows[3], "3200"},
    {kStageValueRows[4], "6400"},
    {kStageValueRows[5], "26000"},
    {kStageValueRows[6], "26000"},
    {kStageValueRows[7], "0"},
    {kStageColorRows[0], "255"},       // 0x0000FF red
    {kStageColorRows[1], "16711680"},  // 0xFF0000 blue
    {kStageColorRows[2], "65280"},     // 0x00FF00 green
    {kStageColorRows[3], "65535"},     // 0x00FFFF yellow
    {kStageColorRows[4], "16711935"},  // 0xFF00FF magenta
    {kStageColorRows[5], "16776960"},  // 0xFFFF00 cyan
    {kStageColorRows[6], "16712191"},  // 0xFF01FF magenta with green 1
    {kStageColorRows[7], "16777215"},  // 0xFFFFFF white
    {kStageColorRows[8], "2139135"},   // 0x20A3FF orange
    {kMouseSpeed, "10"},
    {kMouseSensitivity, "1"},
    {kWheelScrollFlag, "0"},
    {kWheelScrollLines, "3"},
    {kDoubleClickTime, "550"},
}};

}  // namespace

std::span<const ConfigDefault> configDefaults() {
    return kConfigDefaults;
}

}  // namespace quorvik
