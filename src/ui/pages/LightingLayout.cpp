// The lighting page's geometry (see LightingLayout.h), in pixels at scale 1
// except the distance of the mode list from the top of the page, which grows
// with the scale as the other pages' first rows do.
#include "ui/pages/LightingLayout.h"

#include "ui/pages/LightingPage.h"

namespace quorvik {
namespace {

using L = LightingPage;

constexpr int kLeft = 230;         // the page container starts at 200
constexpr int kPageTop = 80;
constexpr int kGroupWidth = 420;   // leaves the frame's model picture free at the design width
constexpr int kPad = 16;
constexpr int kGap = 12;           // between two groups
constexpr int kRowHeight = 32;
constexpr int kTextHeight = 22;
constexpr int kSliderGroupHeight = 72;
constexpr int kSliderWidth = 300;
constexpr int kSlotGroupHeight = 84;
constexpr int kSlotSize = 30;
constexpr int kSlotStep = 40;
constexpr int kPickerHeight = 222;
constexpr int kPresetSize = 27;
constexpr int kPresetStep = 37;
constexpr int kPaletteWidth = 200;
constexpr int kPaletteHeight = 150;
constexpr int kPreviewWidth = 90;
constexpr int kPreviewHeight = 50;
constexpr int kFieldStep = 30;

// Truncates toward zero: 30 at scale 1.25 gives 37, not 38.
int scaled(int k, float s) {
    return static_cast<int>(static_cast<float>(k) * s);
}

}  // namespace

LightingLayout lightingLayout(const DUI::Rect& client, float scale, int configFunc) {
    if (scale <= 0.0f) scale = 1.0f;
    LightingLayout out;
    auto place = [&out](int id, DUI::Rect rect) { out.places.push_back({id, rect}); };
    const int left = client.left + kLeft;
    const int right = left + kGroupWidth;
    const int inner = left + kPad;

    // Only this offset grows with the scale. With client top 0 it puts the caption at 80 + 30 =
    // 110 at scale 1 and at 80 + 60 = 140 at scale 2, while every width, height and gap below
    // stays at its scale-1 pixels.
    int y = client.top + kPageTop + scaled(30, scale);
    place(L::kModeCaptionId, {left, y, right, y + kTextHeight});
    y += kTextHeight + 8;
    place(L::kModeListId, {left, y, left + 220, y + kRowHeight});
    // The reset button starts 16 past the list's right edge and ends at the groups' right edge:
    // with client.left 0 the list spans 230..450 and the button 466..650.
    place(L::kResetId, {left + 236, y, right, y + kRowHeight});
    // y is the running top of the next group. Each group placed advances it by its height plus
    // kGap, so a group the mode does not offer leaves its room to the next one.
    y += kRowHeight + 2 * kGap;

    // Captures y by reference, so each call moves the shared cursor down for the groups after it.
    const auto sliderGroup = [&](int groupId, int textId, int sliderId) {
        place(groupId, {left, y, right, y + kSliderGroupHeight});
        place(textId, {inner, y + 10, right - kPad, y + 10 + kTextHeight});
        place(sliderId, {inner, y + 40, inner + kSliderWidth, y + 62});
        y += kSliderGroupHeight + kGap;
    };
    // For config_func 0x11, brightness is placed at y, speed is skipped, and the picker starts 84
    // lower than brightness.
    if (configFunc & kLightBrightnessBit) sliderGroup(L::kBrightnessGroupId, L::kBrightnessTextId, L::kBrightnessSliderId);
    if (configFunc & kLightSpeedBit) sliderGroup(L::kSpeedGroupId, L::kSpeedTextId, L::kSpeedSliderId);

    if (configFunc & kLightSlotsBit) {
        place(L::kSlotGroupId, {left, y, right, y + kSlotGroupHeight});
        place(L::kSlotCaptionId, {inner, y + 10, right - kPad, y + 10 + kTextHeight});
        for (int i = 0; i < L::kSlotCount; ++i) {
            // Seven slots, 40 apart and 30 wide: with inner 246 the last spans 486..516.
            const int x = inner + i * kSlotStep;
            place(L::kFirstSlotId + i, {x, y + 42, x + kSlotSize, y + 42 + kSlotSize});
        }
        y += kSlotGroupHeight + kGap;
    }

    if (configFunc & kLightPickerBit) {
        place(L::kPickerGroupId, {left, y, right, y + kPickerHeight});
        for (int i = 0; i < L::kPresetCount; ++i) {
            const int x = inner + i * kPresetStep;
            place(L::kFirstPresetId + i, {x, y + 14, x + kPresetSize, y + 14 + kPresetSize});
        }
        const int paletteTop = y + 56;
        place(L::kPaletteId, {inner, paletteTop, inner + kPaletteWidth, paletteTop + kPaletteHeight});
        const int side = inner + kPaletteWidth + 20;
        place(L::kPreviewId, {side, paletteTop, side + kPreviewWidth, paletteTop + kPreviewHeight});
        for (int i = 0; i < 3; ++i) {
            // The three rows stack under the preview at paletteTop + 62, + 92 and + 122, each 24
            // high. Channel i uses kRedCaptionId + i and kRedId + i, so both id runs must stay
            // consecutive in red, green, blue order.
            const int top = paletteTop + kPreviewHeight + 12 + i * kFieldStep;
            place(L::kRedCaptionId + i, {side, top, side + 25, top + 24});
            place(L::kRedId + i, {side + 30, top, side + kPreviewWidth, top + 24});
        }
    }
    // The picker is the last group, so y is not advanced past it.
    return out;
}

}  // namespace quorvik
