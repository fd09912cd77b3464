// The DPI stages of one profile as its configuration values hold them: how
// many are in use, which one is selected, and each stage's DPI and colour.
#pragma once

#include "protocol/SettingsCommands.h"

#include <array>

namespace quorvik {

struct DpiStages {
    int count = 0;                             // dpi_count: the stages in use, 1 to 6
    int current = 0;                           // dpi_index: the selected stage, from 0
    std::array<int, kDpiStageCount> dpi{};     // dpi_group<n>_value
    std::array<int, kDpiStageCount> colors{};  // dpi_group<n>_rgb: COLORREF, red in the low byte

    bool operator==(const DpiStages&) const = default;
};

}  // namespace quorvik
