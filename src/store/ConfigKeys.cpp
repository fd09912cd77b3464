// The stage key names (see ConfigKeys.h): one pattern each, whatever the stage
// number, so a stage the mouse reports beyond the stored rows names no row.
#include "store/ConfigKeys.h"

#include "base/Text.h"

namespace quorvik::configkey {

std::string stageValueKey(int stage) {
    return format("dpi_group%d_value", stage);
}

std::string stageColorKey(int stage) {
    return format("dpi_group%d_rgb", stage);
}

}  // namespace quorvik::configkey
