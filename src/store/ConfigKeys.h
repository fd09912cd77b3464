// The names of a profile's configuration values (the key column of
// t_configdata). Code that reads or writes a configuration value names its key
// from here, so a key's spelling lives in one place.
#pragma once

#include <array>
#include <string>

namespace quorvik::configkey {

inline constexpr char kVersion[] = "version";
inline constexpr char kLightMode[] = "lightmode";
inline constexpr char kSleepLight[] = "sleep_light";          // sleep time, in units of 10 seconds
inline constexpr char kMoveWakeup[] = "move_wakeup";          // motion wake-up, 1 when on
inline constexpr char kMoveCloseLight[] = "move_closelight";  // motion light-off, 1 when on
inline constexpr char kReportRate[] = "report_rate";          // device code of the report rate
inline constexpr char kReportRateWireless[] = "report_rate_wireless";
inline constexpr char kReportCount[] = "report_count";
inline constexpr char kReportFlag[] = "report_flag";
inline constexpr char kButtonRespondTime[] = "button_respondtime";  // button response time
inline constexpr char kSensorFlag[] = "sensor_flag";                // sensor option bits
inline constexpr char kLiftOffHeight[] = "liftoff_height";          // 1 or 2 (mm)
inline constexpr char kScrollFlag[] = "scroll_flag";
inline constexpr char kESportsFlag[] = "e-sports_flag";
inline constexpr char kLeftButtonLock[] = "leftbtn_lock";
inline constexpr char kDpiFlag[] = "dpi_flag";    // the stage count the mouse or the model description gave
inline constexpr char kDpiIndex[] = "dpi_index";  // the selected stage, from 0
inline constexpr char kDpiCount[] = "dpi_count";  // the stages in use
inline constexpr char kMouseSpeed[] = "mouse_speed";
inline constexpr char kMouseSensitivity[] = "mouse_sensitivity";
inline constexpr char kWheelScrollFlag[] = "wheel_scrollflag";
inline constexpr char kWheelScrollLines[] = "wheel_scrolllines";
inline constexpr char kDoubleClickTime[] = "doubleclick_time";

// "dpi_group<stage>_value" (the stage's DPI) and "dpi_group<stage>_rgb" (its
// colour), for any stage number: a stage the profile has no row for reads as
// empty text.
std::string stageValueKey(int stage);
std::string stageColorKey(int stage);

// The stage rows a new profile receives: a value for stages 0-7 and a colour
// for stages 0-8, two and three more than the mice's six stages. Entry n is
// stageValueKey(n) and stageColorKey(n).
inline constexpr std::array<const char*, 8> kStageValueRows = {
    "dpi_group0_value", "dpi_group1_value", "dpi_group2_value", "dpi_group3_value",
    "dpi_group4_value", "dpi_group5_value", "dpi_group6_value", "dpi_group7_value"};
inline constexpr std::array<const char*, 9> kStageColorRows = {
    "dpi_group0_rgb", "dpi_group1_rgb", "dpi_group2_rgb", "dpi_group3_rgb", "dpi_group4_rgb",
    "dpi_group5_rgb", "dpi_group6_rgb", "dpi_group7_rgb", "dpi_group8_rgb"};

}  // namespace quorvik::configkey
