// The macro page's geometry (see MacroLayout.h): pixel columns at scale 1,
// rows that grow with the scale, the lists filling the height above their
// buttons.
#include "ui/pages/MacroLayout.h"

#include "ui/pages/MacroPage.h"

#include <algorithm>

namespace quorvik {
namespace {

using M = MacroPage;

constexpr int kPageTop = 100;          // below the tabs
constexpr int kPageBottomMargin = 62;  // above the bottom strip
constexpr int kListLeft = 230;
constexpr int kListRight = 450;
constexpr int kStepsLeft = 470;
constexpr int kStepsRight = 830;
constexpr int kSettingsLeft = 850;
constexpr int kSettingsRightMargin = 40;
constexpr int kMinSettingsWidth = 300;
constexpr int kLabelWidth = 110;
constexpr int kFieldWidth = 170;
constexpr int kGap = 8;
constexpr int kPanelPadding = 14;

int scaled(int k, float s) { return static_cast<int>(static_cast<float>(k) * s); }

}  // namespace

MacroLayout macroLayout(const DUI::Rect& client, float scale) {
    if (scale <= 0.0f) scale = 1.0f;
    MacroLayout out;
    auto place = [&out](int id, DUI::Rect rect) { out.places.push_back({id, rect}); };
    const int caption = scaled(24, scale);
    const int row = scaled(30, scale);
    const int button = scaled(32, scale);
    const int bottom = std::max(client.bottom - kPageBottomMargin, kPageTop + caption + 4 * button);
    const int listTop = kPageTop + caption + kGap;
    const int listBottom = bottom - button - kGap;
    const int buttonTop = bottom - button;

    // One plate under all three columns: the model's picture behind the
    // pages never shows between them.
    const int plateRight = std::max(client.right - kSettingsRightMargin, kSettingsLeft + kMinSettingsWidth);
    place(M::kPanelId, {kListLeft - kPanelPadding, kPageTop - kGap, plateRight + kPanelPadding, bottom + kGap});

    // The macros, with add and delete below.
    place(M::kListCaptionId, {kListLeft, kPageTop, kListRight, kPageTop + caption});
    place(M::kMacroListId, {kListLeft, listTop, kListRight, listBottom});
    const int listMiddle = (kListLeft + kListRight) / 2;
    place(M::kAddId, {kListLeft, buttonTop, listMiddle - kGap / 2, bottom});
    place(M::kDeleteId, {listMiddle + kGap / 2, buttonTop, kListRight, bottom});

    // The steps, with the move buttons beside their caption and the insert
    // and delete buttons below.
    const int arrow = scaled(28, scale);
    place(M::kStepsCaptionId, {kStepsLeft, kPageTop, kStepsRight - 2 * arrow - 2 * kGap, kPageTop + caption});
    place(M::kUpId, {kStepsRight - 2 * arrow - kGap, kPageTop, kStepsRight - arrow - kGap, kPageTop + caption});
    place(M::kDownId, {kStepsRight - arrow, kPageTop, kStepsRight, kPageTop + caption});
    place(M::kStepListId, {kStepsLeft, listTop, kStepsRight, listBottom});
    const int third = (kStepsRight - kStepsLeft - 2 * kGap) / 3;
    for (int i = 0; i < 3; ++i) {
        const int left = kStepsLeft + i * (third + kGap);
        place(M::kInsertId + i, {left, buttonTop, left + third, bottom});
    }

    // The settings column: recording, delays, playback, the step editor.
    const int left = kSettingsLeft;
    const int right = std::max(client.right - kSettingsRightMargin, left + kMinSettingsWidth);
    const int valueLeft = left + kLabelWidth;
    int y = kPageTop;
    auto next = [&y](int height) {
        const int top = y;
        y += height + kGap;
        return top;
    };
    int top = next(caption);
    place(M::kRecordingCaptionId, {left, top, right, top + caption});
    top = next(scaled(36, scale));
    place(M::kRecordId, {left, top, std::min(right, left + 220), top + scaled(36, scale)});

    top = next(caption);
    place(M::kDelaySettingsCaptionId, {left, top, right, top + caption});
    for (int id : {M::kNoDelayId, M::kRealDelayId, M::kFixedDelayId}) {
        top = next(row);
        if (id == M::kNoDelayId) place(M::kDelayCaptionId, {left, top, valueLeft - kGap, top + row});
        place(id, {valueLeft, top, right, top + row});
    }
    top = next(row);
    place(M::kFixedDelayFieldId, {valueLeft + 24, top, valueLeft + 24 + 90, top + row});
    place(M::kMsId, {valueLeft + 24 + 90 + kGap, top, valueLeft + 24 + 90 + kGap + 40, top + row});

    top = next(caption);
    place(M::kLoopSettingsCaptionId, {left, top, right, top + caption});
    for (int id : {M::kWhileHeldId, M::kUntilPressedId, M::kTimesId}) {
        top = next(row);
        if (id == M::kWhileHeldId) place(M::kPlayCaptionId, {left, top, valueLeft - kGap, top + row});
        place(id, {valueLeft, top, right, top + row});
    }
    top = next(row);
    place(M::kTimesFieldId, {valueLeft + 24, top, valueLeft + 24 + 90, top + row});

    top = next(caption);
    place(M::kEditCaptionId, {left, top, right, top + caption});
    top = next(row);
    place(M::kKindCaptionId, {left, top, valueLeft - kGap, top + row});
    place(M::kKindListId, {valueLeft, top, std::min(right, valueLeft + kFieldWidth), top + row});
    top = next(row);
    // The key or delay field and the mouse-button list share one place: the
    // editor shows one of them.
    place(M::kMouseButtonCaptionId, {left, top, valueLeft - kGap, top + row});
    place(M::kStepFieldId, {valueLeft, top, std::min(right, valueLeft + kFieldWidth), top + row});
    place(M::kMouseButtonListId, {valueLeft, top, std::min(right, valueLeft + kFieldWidth), top + row});
    return out;
}

}  // namespace quorvik
