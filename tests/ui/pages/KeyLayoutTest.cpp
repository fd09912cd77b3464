// The button page's geometry as a table: for each window size, scale and
// number of buttons, the list grows with the buttons but stops above the
// restore button, the function panel holds every group between the list and
// the picture, and the editors lie on the picture.
#include "LayoutChecks.h"

#include "ui/pages/KeyLayout.h"
#include "ui/pages/KeyPage.h"

#include <gtest/gtest.h>

namespace quorvik {
namespace {

using test::inside;
using K = KeyPage;

struct Case {
    const char* name;
    DUI::Rect client;
    float scale;
    int buttons;
    int listBottom;
};

const Case kCases[] = {
    {"design size, six buttons", {0, 0, 1300, 788}, 1.0f, 6, 170 + 10 + 6 * 45 + 200},
    {"design size, no buttons", {0, 0, 1300, 788}, 1.0f, 0, 170 + 10 + 200},
    {"many buttons stop above the restore button", {0, 0, 1300, 788}, 1.0f, 20, 788 - 50 - 12 - 30 - 12},
    {"maximised on 1080 lines", {0, 0, 1920, 1080}, 1080.0f / 788.0f, 6,
     80 + 68 + 54 + 13 + 6 * (15 + 41) + 200},
    {"scale 0 counts as 1", {0, 0, 1300, 788}, 0.0f, 6, 170 + 10 + 6 * 45 + 200},
    {"negative count as none", {0, 0, 1300, 788}, 1.0f, -3, 170 + 10 + 200},
};

TEST(KeyLayoutTest, ListPanelPictureAndEditors) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const KeyLayout places = keyLayout(c.client, c.scale, c.buttons);
        const DUI::Rect page{200, 80, c.client.right - 20, c.client.bottom - 50};
        test::expectPlacesInside(places, page);
        const DUI::Rect list = *places.rectOf(K::kButtonListId);
        const DUI::Rect restore = *places.rectOf(K::kRestoreAllId);
        const DUI::Rect panel = *places.rectOf(K::kFunctionPanelId);
        const DUI::Rect picture = *places.rectOf(K::kMousePictureId);
        EXPECT_EQ(list.bottom, c.listBottom);
        EXPECT_LT(list.bottom, restore.top);
        EXPECT_LT(list.right, panel.left);
        EXPECT_LE(panel.right, picture.left);
        // The picture ends where the frame's model picture ends.
        EXPECT_EQ(picture.right, c.client.right - 150);
        // Every group of the panel, and the name and reset button, inside it.
        for (int id = K::kKeyNameId; id <= K::kDisableButtonId; ++id) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(places.rectOf(id).has_value());
            EXPECT_TRUE(inside(*places.rectOf(id), panel));
        }
        // Both editors lie on the picture, and their controls in them.
        for (int editor : {K::kComboEditorId, K::kRepeatEditorId}) {
            const DUI::Rect area = *places.rectOf(editor);
            EXPECT_TRUE(inside(area, picture));
            const int last = editor == K::kComboEditorId ? K::kComboApplyId : K::kRepeatCloseId;
            for (int id = editor + 1; id <= last; ++id) {
                SCOPED_TRACE(id);
                ASSERT_TRUE(places.rectOf(id).has_value());
                EXPECT_TRUE(inside(*places.rectOf(id), area));
            }
        }
    }
}

}  // namespace
}  // namespace quorvik
