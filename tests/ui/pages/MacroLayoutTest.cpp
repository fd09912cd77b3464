// The macro page's geometry as a table of window sizes and scales: every
// control inside the page, the three columns apart, the lists above their
// buttons, the step editor's field and mouse-button list on one place.
#include "LayoutChecks.h"

#include "ui/pages/MacroLayout.h"
#include "ui/pages/MacroPage.h"

#include <gtest/gtest.h>

namespace quorvik {
namespace {

using M = MacroPage;

TEST(MacroLayoutTest, ColumnsListsAndEditor) {
    const struct {
        const char* name;
        DUI::Rect client;
        float scale;
    } cases[] = {
        {"design size", {0, 0, 1300, 788}, 1.0f},
        {"maximised on 1080 lines", {0, 0, 1920, 1080}, 1080.0f / 788.0f},
        {"scale 0 counts as 1", {0, 0, 1300, 788}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MacroLayout places = macroLayout(c.client, c.scale);
        const DUI::Rect page{200, 80, c.client.right - 20, c.client.bottom - 50};
        test::expectPlacesInside(places, page);
        const DUI::Rect macros = *places.rectOf(M::kMacroListId);
        const DUI::Rect steps = *places.rectOf(M::kStepListId);
        const DUI::Rect record = *places.rectOf(M::kRecordId);
        EXPECT_LT(macros.right, steps.left);
        EXPECT_LT(steps.right, record.left);
        EXPECT_LT(macros.bottom, places.rectOf(M::kAddId)->top);
        EXPECT_LT(steps.bottom, places.rectOf(M::kInsertId)->top);
        EXPECT_EQ(*places.rectOf(M::kStepFieldId), *places.rectOf(M::kMouseButtonListId));
        // The settings column reads top to bottom without overlaps.
        const int order[] = {M::kRecordId, M::kNoDelayId, M::kRealDelayId, M::kFixedDelayId, M::kFixedDelayFieldId,
                             M::kWhileHeldId, M::kUntilPressedId, M::kTimesId, M::kTimesFieldId, M::kKindListId,
                             M::kStepFieldId};
        for (std::size_t i = 1; i < std::size(order); ++i)
            EXPECT_LE(places.rectOf(order[i - 1])->bottom, places.rectOf(order[i])->top) << order[i];
        // Every control stands on the page's plate.
        const DUI::Rect panel = *places.rectOf(M::kPanelId);
        for (const auto& [id, r] : places.places) {
            EXPECT_TRUE(r.left >= panel.left && r.right <= panel.right && r.top >= panel.top && r.bottom <= panel.bottom)
                << id;
        }
        // Every control the page makes has a place.
        for (int id : {M::kListCaptionId, M::kStepsCaptionId, M::kDeleteId, M::kRecordingCaptionId,
                       M::kDelaySettingsCaptionId, M::kLoopSettingsCaptionId, M::kEditCaptionId, M::kDeleteStepId,
                       M::kDeleteAllId, M::kDelayCaptionId, M::kMsId, M::kPlayCaptionId, M::kKindCaptionId,
                       M::kMouseButtonCaptionId, M::kUpId, M::kDownId})
            EXPECT_TRUE(places.rectOf(id).has_value()) << id;
    }
}

}  // namespace
}  // namespace quorvik
