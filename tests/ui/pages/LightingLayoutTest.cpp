// The lighting page's layout as a table: which groups each mode's config_func
// places and where, groups moving up into the room of those a mode lacks, and
// every control inside its group.
#include "LayoutChecks.h"

#include "ui/pages/LightingLayout.h"
#include "ui/pages/LightingPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace quorvik {
namespace {

using test::inside;
using L = LightingPage;

TEST(LightingLayoutTest, GroupsOfEachModeStackWithoutGaps) {
    const DUI::Rect client{0, 0, 1300, 788};
    const struct {
        const char* mode;
        int configFunc;
        // The groups placed, top to bottom.
        std::vector<int> groups;
    } cases[] = {
        {"flow, neon, wave", 0x3, {L::kBrightnessGroupId, L::kSpeedGroupId}},
        {"breathing", 0x813, {L::kBrightnessGroupId, L::kSpeedGroupId, L::kSlotGroupId, L::kPickerGroupId}},
        {"steady", 0x11, {L::kBrightnessGroupId, L::kPickerGroupId}},
        {"off", 0x0, {}},
        {"speed and slots only", 0x802, {L::kSpeedGroupId, L::kSlotGroupId}},
    };
    const LightingLayout all = lightingLayout(client, 1.0f, 0x813);
    const int firstTop = all.rectOf(L::kBrightnessGroupId)->top;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const LightingLayout layout = lightingLayout(client, 1.0f, c.configFunc);
        // The mode list and the reset button are always there.
        EXPECT_TRUE(layout.rectOf(L::kModeListId));
        EXPECT_TRUE(layout.rectOf(L::kResetId));
        int top = firstTop;
        for (int group : c.groups) {
            const std::optional<DUI::Rect> rect = layout.rectOf(group);
            ASSERT_TRUE(rect) << group;
            EXPECT_EQ(rect->top, top) << group;  // right below the group before it
            top = rect->bottom + 12;
        }
        for (int group : {L::kBrightnessGroupId, L::kSpeedGroupId, L::kSlotGroupId, L::kPickerGroupId}) {
            if (std::find(c.groups.begin(), c.groups.end(), group) == c.groups.end()) {
                EXPECT_FALSE(layout.rectOf(group)) << group;
            }
        }
        // Everything fits above the window's bottom strip.
        for (const LightingLayout::Place& place : layout.places) EXPECT_LE(place.rect.bottom, client.bottom - 50);
    }
}

TEST(LightingLayoutTest, EveryControlSitsInsideItsGroup) {
    const LightingLayout layout = lightingLayout({0, 0, 1300, 788}, 1.0f, 0x813);
    const DUI::Rect picker = *layout.rectOf(L::kPickerGroupId);
    const DUI::Rect slots = *layout.rectOf(L::kSlotGroupId);
    for (int i = 0; i < L::kPresetCount; ++i) EXPECT_TRUE(inside(*layout.rectOf(L::kFirstPresetId + i), picker)) << i;
    for (int i = 0; i < L::kSlotCount; ++i) EXPECT_TRUE(inside(*layout.rectOf(L::kFirstSlotId + i), slots)) << i;
    for (int id : {L::kPaletteId, L::kPreviewId, L::kRedId, L::kGreenId, L::kBlueId, L::kRedCaptionId + 2})
        EXPECT_TRUE(inside(*layout.rectOf(id), picker)) << id;
    EXPECT_TRUE(inside(*layout.rectOf(L::kBrightnessSliderId), *layout.rectOf(L::kBrightnessGroupId)));
    EXPECT_TRUE(inside(*layout.rectOf(L::kSpeedTextId), *layout.rectOf(L::kSpeedGroupId)));
    // The column stays left of the frame's model picture (its left edge at R - 614).
    for (const LightingLayout::Place& place : layout.places) EXPECT_LE(place.rect.right, 1300 - 614) << place.id;
}

TEST(LightingLayoutTest, ScaleMovesOnlyTheColumnDown) {
    const LightingLayout one = lightingLayout({0, 0, 1300, 788}, 1.0f, 0x3);
    const LightingLayout big = lightingLayout({0, 0, 1920, 1040}, 1.32f, 0x3);
    const LightingLayout none = lightingLayout({0, 0, 1300, 788}, 0.0f, 0x3);
    EXPECT_EQ(none.places, one.places);  // 0 counts as 1
    const DUI::Rect a = *one.rectOf(L::kSpeedSliderId);
    const DUI::Rect b = *big.rectOf(L::kSpeedSliderId);
    EXPECT_EQ(b.top - a.top, static_cast<int>(30 * 1.32f) - 30);
    EXPECT_EQ(b.Width(), a.Width());
}

}  // namespace
}  // namespace quorvik
