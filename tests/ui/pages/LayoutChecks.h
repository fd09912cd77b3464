// Geometry checks shared by the page layout tests: whether one rectangle
// lies inside another or two overlap, and that every place of a layout is
// a real rectangle inside the page.
#pragma once

#include "ui/pages/PageLayout.h"
#include "ui/toolkit/Geometry.h"

#include <gtest/gtest.h>

namespace quorvik::test {

inline bool inside(const DUI::Rect& inner, const DUI::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool overlap(const DUI::Rect& a, const DUI::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every place of `layout` lies inside `page` and is neither empty nor turned over.
inline void expectPlacesInside(const PageLayout& layout, const DUI::Rect& page) {
    for (const PageLayout::Place& place : layout.places) {
        SCOPED_TRACE(place.id);
        EXPECT_TRUE(inside(place.rect, page));
        EXPECT_LT(place.rect.left, place.rect.right);
        EXPECT_LT(place.rect.top, place.rect.bottom);
    }
}

}  // namespace quorvik::test
