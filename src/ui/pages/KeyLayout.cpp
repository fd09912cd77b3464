// The button page's geometry (see KeyLayout.h), in pixels at scale 1 except
// the button list, whose rows and margins grow with the scale.
#include "ui/pages/KeyLayout.h"

#include "ui/pages/KeyPage.h"

#include <algorithm>
#include <climits>

namespace quorvik {
namespace {

using K = KeyPage;

constexpr int kPageTop = 80;           // the page container of the main window
constexpr int kPageBottomMargin = 50;  // above the bottom strip
constexpr int kPictureRightMargin = 150;  // the frame's model picture ends here
constexpr int kPictureWidth = 464;     // the models' pictures
constexpr int kPictureTop = 135;
constexpr int kPictureHeight = 560;
constexpr int kPad = 12;
constexpr int kRowHeight = 30;
constexpr int kCaptionHeight = 20;
constexpr int kGroupGap = 6;
constexpr int kMinPanelWidth = 180;

// k * s cut toward zero.
int scaled(int k, float s) {
    return static_cast<int>(static_cast<float>(k) * s);
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

KeyLayout keyLayout(const DUI::Rect& client, float scale, int buttonCount) {
    if (scale <= 0.0f) scale = 1.0f;
    buttonCount = std::max(buttonCount, 0);
    KeyLayout out;
    auto place = [&out](int id, DUI::Rect rect) { out.places.push_back({id, rect}); };
    const int R = client.right;
    const int B = client.bottom;

    // The button list: one row per button, its height grown for 200 more
    // pixels of room below the rows.
    const int listLeft = 230 + scaled(15, scale) + scaled(10, scale);
    const int listTop = kPageTop + scaled(50, scale) + scaled(40, scale);
    const int listRight = 230 + scaled(15, scale) + scaled(220, scale);
    const long long rowHeight = 15LL + scaled(30, scale);
    const long long listBottom = listTop + scaled(10, scale) + static_cast<long long>(buttonCount) * rowHeight + 200;
    const int restoreTop = B - kPageBottomMargin - kPad - kRowHeight;
    place(K::kButtonListId, {listLeft, listTop, listRight, clampToInt(std::min<long long>(listBottom, restoreTop - kPad))});
    place(K::kRestoreAllId, {listLeft, restoreTop, listRight, restoreTop + kRowHeight});

    // The mouse picture sits on the frame's model picture, so the callouts
    // point at the buttons drawn there.
    const int pictureLeft = R - kPictureRightMargin - kPictureWidth;
    const DUI::Rect picture{pictureLeft, kPictureTop, R - kPictureRightMargin, kPictureTop + kPictureHeight};
    place(K::kMousePictureId, picture);

    // The function panel between the list and the picture.
    const int panelLeft = listRight + kPad;
    const int panelRight = std::max(pictureLeft - kPad, panelLeft + kMinPanelWidth);
    const int panelTop = listTop;
    const int panelBottom = B - kPageBottomMargin - kPad;
    place(K::kFunctionPanelId, {panelLeft, panelTop, panelRight, panelBottom});
    const int innerLeft = panelLeft + kPad;
    const int innerRight = panelRight - kPad;
    int y = panelTop + kPad;
    place(K::kKeyNameId, {innerLeft, y, innerRight - kRowHeight - 4, y + kRowHeight});
    place(K::kResetId, {innerRight - kRowHeight, y, innerRight, y + kRowHeight});
    y += kRowHeight + kGroupGap;
    for (int caption = K::kFirstCaptionId; caption <= K::kLastCaptionId; caption += 2) {
        place(caption, {innerLeft, y, innerRight, y + kCaptionHeight});
        y += kCaptionHeight;
        place(caption + 1, {innerLeft, y, innerRight, y + kRowHeight});
        y += kRowHeight + kGroupGap;
    }

    // The editors, centred over the picture.
    const int editorWidth = 340;
    const int comboHeight = 190;
    const int left = pictureLeft + (kPictureWidth - editorWidth) / 2;
    const int top = kPictureTop + 120;
    place(K::kComboEditorId, {left, top, left + editorWidth, top + comboHeight});
    place(K::kComboCloseId, {left + editorWidth - 34, top + 8, left + editorWidth - 8, top + 34});
    place(K::kComboCaptionId, {left + kPad, top + 8, left + editorWidth - 40, top + 34});
    place(K::kComboFieldId, {left + kPad, top + 44, left + editorWidth - kPad, top + 44 + kRowHeight});
    const int toggleWidth = (editorWidth - 2 * kPad - 3 * 8) / 4;
    for (int i = 0; i < 4; ++i) {
        const int x = left + kPad + i * (toggleWidth + 8);
        place(K::kCtrlToggleId + i, {x, top + 88, x + toggleWidth, top + 88 + kRowHeight});
    }
    place(K::kComboApplyId, {left + editorWidth - kPad - 120, top + 138, left + editorWidth - kPad, top + 138 + kRowHeight});

    const int repeatHeight = 190;
    place(K::kRepeatEditorId, {left, top, left + editorWidth, top + repeatHeight});
    place(K::kRepeatCaptionId, {left + kPad, top + 8, left + editorWidth - 40, top + 34});
    place(K::kRepeatCloseId, {left + editorWidth - 34, top + 8, left + editorWidth - 8, top + 34});
    const int labelRight = left + 130;
    place(K::kShotsLabelId, {left + kPad, top + 44, labelRight, top + 44 + kRowHeight});
    place(K::kShotsFieldId, {labelRight + 8, top + 44, labelRight + 108, top + 44 + kRowHeight});
    place(K::kIntervalLabelId, {left + kPad, top + 88, labelRight, top + 88 + kRowHeight});
    place(K::kIntervalFieldId, {labelRight + 8, top + 88, labelRight + 108, top + 88 + kRowHeight});
    place(K::kIntervalUnitId, {labelRight + 116, top + 88, labelRight + 170, top + 88 + kRowHeight});
    place(K::kRepeatApplyId, {left + editorWidth - kPad - 120, top + 138, left + editorWidth - kPad, top + 138 + kRowHeight});
    return out;
}

}  // namespace quorvik
