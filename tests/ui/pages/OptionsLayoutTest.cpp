// The options page's geometry for several window sizes: every control inside
// its panel, the panels inside the settings page and below its return button,
// and no two controls of a panel on top of each other.
#include "LayoutChecks.h"

#include "ui/pages/OptionsLayout.h"
#include "ui/pages/OptionsPage.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvik {
namespace {

using test::inside;
using test::overlap;
using P = OptionsPage;

// For each client size the test asks optionsLayout for the places, derives the settings page and
// the return button from that size, and reads the two panel rectangles through rectOf. It then
// walks every place against the page and the button, and walks each panel's ids for presence,
// containment and pairwise overlap. The two sets below decide which panel a control must sit in,
// so a control added to the page has to be listed in one of them or the final count fails.
const std::set<int> kLeftPanel = {P::kLanguageTitleId, P::kLanguageId,   P::kStartupTitleId, P::kAutostartId,
                                  P::kMinimizedId,     P::kExitTitleId,  P::kExitToTrayId,   P::kExitQuitId,
                                  P::kRestoreId};
const std::set<int> kRightPanel = {P::kVersionTitleId,   P::kSoftwareVersionId, P::kSoftwareUpdateId,
                                   P::kFirmwareVersionId, P::kFirmwareUpdateId,  P::kSecondFirmwareId,
                                   P::kVersionRestoreId,  P::kWebsiteLinkId,     P::kFeedbackLinkId,
                                   P::kHelpLinkId};

TEST(OptionsLayoutTest, ControlsStayInTheirPanelsWithoutOverlapping) {
    struct Case {
        const char* name;
        DUI::Rect client;
    };
    const Case cases[] = {
        {"design size", {0, 0, 1300, 788}},
        {"maximised on a full-HD screen", {0, 0, 1920, 1040}},
        {"narrower than designed", {0, 0, 1100, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionsLayout layout = optionsLayout(c.client);
        // The page is the client with one pixel off each side, 50 off the top and 40 off the
        // bottom. For 1300x788 that is {1, 50, 1299, 748}, the rectangle the page tests build
        // their container on.
        const DUI::Rect settingsPage{1, 50, c.client.right - 1, c.client.bottom - 40};
        // The button spans from 145 to 25 pixels left of the right edge, rows 70 to 100, so at
        // 1920 wide it is {1775, 70, 1895, 100}.
        const DUI::Rect returnButton{c.client.right - 145, 70, c.client.right - 25, 100};
        ASSERT_TRUE(layout.rectOf(P::kOptionsPanelId).has_value());
        ASSERT_TRUE(layout.rectOf(P::kVersionPanelId).has_value());
        const DUI::Rect left = *layout.rectOf(P::kOptionsPanelId);
        const DUI::Rect right = *layout.rectOf(P::kVersionPanelId);
        EXPECT_LT(left.right, right.left) << "the options left of the versions";

        std::set<int> placed;
        for (const OptionsLayout::Place& place : layout.places) {
            placed.insert(place.id);
            EXPECT_TRUE(inside(place.rect, settingsPage)) << place.id;
            EXPECT_FALSE(overlap(place.rect, returnButton)) << place.id;
            EXPECT_LT(place.rect.left, place.rect.right) << place.id;
            EXPECT_LT(place.rect.top, place.rect.bottom) << place.id;
        }
        // Each id is compared only with smaller ids, so every pair in a panel is checked once and
        // no control is compared with itself.
        for (const auto& [panel, ids] : {std::pair{left, kLeftPanel}, {right, kRightPanel}}) {
            for (int id : ids) {
                ASSERT_TRUE(placed.count(id)) << id;
                EXPECT_TRUE(inside(*layout.rectOf(id), panel)) << id;
                for (int other : ids)
                    if (other < id) {
                        EXPECT_FALSE(overlap(*layout.rectOf(id), *layout.rectOf(other))) << id << " " << other;
                    }
            }
        }
        // Two ids beyond the listed controls are allowed. A placed id that is in neither set and
        // is not one of those two raises the count past the sum.
        EXPECT_EQ(placed.size(), kLeftPanel.size() + kRightPanel.size() + 2) << "every control once";
    }
}

}  // namespace
}  // namespace quorvik
