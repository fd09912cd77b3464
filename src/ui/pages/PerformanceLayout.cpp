// The performance page's geometry (see PerformanceLayout.h), in pixels at
// scale 1; only the gaps between the right column's panels grow with the scale.
#include "ui/pages/PerformanceLayout.h"

#include "ui/pages/PerformancePage.h"

#include <algorithm>

namespace quorvik {
namespace {

using P = PerformancePage;

// The page's origin is fixed, and only the right edge follows the client rectangle, so a narrower
// window narrows both columns.
constexpr int kPageLeft = 200;     // the page container of the main window
constexpr int kPageTop = 80;
constexpr int kPageRightMargin = 20;
constexpr int kPad = 16;           // inside a panel
constexpr int kColumnGap = 20;     // between the two columns
constexpr int kTitleHeight = 30;   // a panel's title row
constexpr int kRowHeight = 32;     // a combo box, field or button
constexpr int kCheckHeight = 26;   // a check box or radio button
constexpr int kStageRow = 38;      // one DPI stage of the list
constexpr int kSliderHeight = 46;  // track and range labels
constexpr int kButtonWidth = 140;
constexpr int kPanelGap = 14;
constexpr int kRateListHeight = 36;

}  // namespace

PerformanceLayout performanceLayout(const DUI::Rect& client, float scale, bool showLiftOff, bool showSensor) {
    if (scale <= 0.0f) scale = 1.0f;
    PerformanceLayout out;
    out.liftOffShown = showLiftOff;
    out.sensorShown = showSensor;
    auto place = [&out](int id, const DUI::Rect& rect) { out.places.push_back({id, rect}); };

    const int left = kPageLeft;
    const int top = kPageTop;
    const int right = client.right - kPageRightMargin;
    const int width = std::max(0, right - left);
    // The gap between stacked panels scales but never falls below 6. At scale 0.3, 14 × 0.3 = 4.2
    // truncates to 4, so 6 is used; at scale 1.5 the gap is 21.
    const int gap = std::max(6, static_cast<int>(kPanelGap * scale));
    // The left column takes 46% of the width left after the column gap, in integer steps. With
    // client.right = 1000: right = 980, width = 780, leftWidth = 760 × 46 / 100 = 349, and the
    // right column starts at 200 + 349 + 20 = 569.
    const int leftWidth = (width - kColumnGap) * 46 / 100;
    const int rightLeft = left + leftWidth + kColumnGap;

    // DPI column: title with the stage count beside it, the six stages, the
    // slider for the selected stage, apply and reset.
    {
        const int x0 = left + kPad;
        const int x1 = left + leftWidth - kPad;
        int y = top + kPad;
        // The title stops 200 px short of the inner edge to leave room for the stage-count label
        // and box, which sit at fixed offsets from x1.
        place(P::kDpiTitleId, {x0, y, x1 - 200, y + kTitleHeight});
        place(P::kStageCountLabelId, {x1 - 190, y, x1 - 90, y + kTitleHeight});
        place(P::kStageCountId, {x1 - 80, y - 1, x1, y + kRowHeight - 1});
        y += kTitleHeight + 12;
        place(P::kStageListId, {x0, y, x1, y + kStageRow * P::kMaxStages});
        y += kStageRow * P::kMaxStages + 10;
        place(P::kSliderLabelId, {x0, y, x1, y + 22});
        y += 24;
        place(P::kSliderId, {x0, y, x1, y + kSliderHeight});
        y += kSliderHeight + 16;
        place(P::kApplyId, {x0, y, x0 + kButtonWidth, y + kRowHeight + 4});
        place(P::kDpiResetId, {x1 - kButtonWidth, y, x1, y + kRowHeight + 4});
        y += kRowHeight + 4 + kPad;
        // The panel is placed last because its height is known only once y has passed its
        // contents; it spans the column's full width, without padding.
        place(P::kDpiPanelId, {left, top, left + leftWidth, y});
    }

    // Right column.
    const int x0 = rightLeft + kPad;
    const int x1 = right - kPad;
    const int innerWidth = std::max(0, x1 - x0);
    int y = top;
    // Each right-hand title sits kPad − 2 below its panel's top. The lambda returns the first
    // content row, 52 px below the top (14 + 30 + 8).
    auto titleRow = [&](int titleId, int panelTop, int titleRight) {
        place(titleId, {x0, panelTop + kPad - 2, titleRight, panelTop + kPad - 2 + kTitleHeight});
        return panelTop + kPad - 2 + kTitleHeight + 8;
    };
    {
        const int panelTop = y;
        int row = titleRow(P::kRateTitleId, panelTop, x1 - kButtonWidth - 10);
        place(P::kRateResetId, {x1 - kButtonWidth, panelTop + kPad - 3, x1, panelTop + kPad - 3 + kRowHeight});
        place(P::kRateListId, {x0, row, x1, row + kRateListHeight});
        row += kRateListHeight + kPad;
        // Example with the panel top at 80: the title spans 94–124, the list 132–168 and the panel
        // 80–184. The next panel starts at 184 + gap, which is 198 at scale 1.
        place(P::kRatePanelId, {rightLeft, panelTop, right, row});
        y = row + gap;
    }
    // A hidden group adds no places and does not advance y, so the next panel takes its slot.
    if (showLiftOff) {
        const int panelTop = y;
        int row = titleRow(P::kLiftOffTitleId, panelTop, x1);
        place(P::kLiftOff1Id, {x0, row, x0 + 140, row + kCheckHeight});
        place(P::kLiftOff2Id, {x0 + 160, row, x0 + 300, row + kCheckHeight});
        row += kCheckHeight + kPad;
        place(P::kLiftOffPanelId, {rightLeft, panelTop, right, row});
        y = row + gap;
    }
    if (showSensor) {
        const int panelTop = y;
        int row = titleRow(P::kSensorTitleId, panelTop, x1);
        // The three boxes share the inner width evenly, each ending 8 px before the next starts.
        // With innerWidth 379, boxWidth is 126 and each box is 118 px wide.
        const int boxWidth = innerWidth / 3;
        const int boxes[] = {P::kSensor1Id, P::kSensor2Id, P::kSensor3Id};
        for (int i = 0; i < 3; ++i)
            place(boxes[i], {x0 + i * boxWidth, row, x0 + (i + 1) * boxWidth - 8, row + kCheckHeight});
        row += kCheckHeight + kPad;
        place(P::kSensorPanelId, {rightLeft, panelTop, right, row});
        y = row + gap;
    }
    {
        const int panelTop = y;
        int row = titleRow(P::kPowerTitleId, panelTop, x1);
        // Fields start halfway across the panel, but never more than 260 px in, so labels get a
        // fixed column on wide windows. With innerWidth 379, fieldLeft is x0 + 189.
        const int fieldLeft = x0 + std::min(260, innerWidth / 2);
        place(P::kSleepLabelId, {x0, row, fieldLeft - 10, row + kRowHeight});
        place(P::kSleepId, {fieldLeft, row, std::min(x1, fieldLeft + 160), row + kRowHeight});
        row += kRowHeight + 10;
        place(P::kWakeUpId, {x0, row, x0 + innerWidth / 2 - 8, row + kCheckHeight});
        place(P::kLightOffId, {x0 + innerWidth / 2, row, x1, row + kCheckHeight});
        row += kCheckHeight + 12;
        place(P::kResponseLabelId, {x0, row, fieldLeft - 10, row + kRowHeight});
        place(P::kResponseId, {fieldLeft, row, fieldLeft + 80, row + kRowHeight});
        place(P::kResponseUnitId, {fieldLeft + 90, row, std::min(x1, fieldLeft + 160), row + kRowHeight});
        row += kRowHeight + kPad;
        place(P::kPowerPanelId, {rightLeft, panelTop, right, row});
    }
    return out;
}

}  // namespace quorvik
