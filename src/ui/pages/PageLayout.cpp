// The lookup shared by every page's layout.
#include "ui/pages/PageLayout.h"

namespace quorvik {

std::optional<DUI::Rect> PageLayout::rectOf(int id) const {
    for (const Place& place : places)
        if (place.id == id) return place.rect;
    return std::nullopt;
}

}  // namespace quorvik
