// The control maker every page builds with, on a headless dialog: what it
// keeps of each control (by id, captions with their text ids), that a control
// it cannot make leaves the set incomplete instead of half-kept, how captions
// take a page's style, and placing and re-texting from what was kept.
#include "PagesFixture.h"
#include "../toolkit/TestDialog.h"

#include "ui/pages/PageControlMaker.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvik {
namespace {

// Each test builds controls with a PageControlMaker inside a TestDialog's build callback, using an
// MTabLayout container with id 299 as the parent. It then inspects the PageControls the maker
// filled: byId maps ids to controls, and captions pairs controls with their text ids. complete()
// is read inside build after the last control is made, and is false once any requested control
// could not be made. Re-texting is checked through applyCaptions, which shows text id n as "t"
// plus n here, and placement through place with a PageLayout.
constexpr int kAreaId = 300;
constexpr int kTitleId = 301;
constexpr int kButtonId = 302;
constexpr int kEditId = 303;
constexpr int kRadioId = 304;
constexpr int kPlainId = 305;

class PageControlMakerTest : public test::PagesFixture {
protected:
    using Make = std::function<void(PageControlMaker&, DUI::MControl* container)>;

    // Opens `on` (the fixture's dialog unless given) and runs `make` on its build.
    void build(const Make& make) { build(dialog, make); }
    // The build callback captures by reference, including make, and is cleared after open, so it
    // cannot run again once this call's arguments are gone.
    void build(DUI::test::TestDialog& on, const Make& make) {
        on.build = [&](DUI::test::TestDialog& d) {
            PageControlMaker maker(d, controls);
            make(maker, d.CreateArea("MTabLayout", 299, {0, 0, 400, 300}));
            complete = maker.complete();
        };
        // A zero handle from open fails the test and returns from build.
        ASSERT_NE(on.open("Maker"), 0u);
        on.build = nullptr;
    }

    void TearDown() override {
        // The fixture's own dialog is destroyed before the fixture's TearDown runs.
        dialog.DestroyWindow();
        PagesFixture::TearDown();
    }

    DUI::test::TestDialog dialog;
    PageControls controls;
    bool complete = false;
};

TEST_F(PageControlMakerTest, KeepsControlsByIdAndCaptionsWithTheirTexts) {
    DUI::CArea* area = nullptr;
    DUI::MButton* button = nullptr;
    DUI::MEdit* edit = nullptr;
    DUI::CRadioButton* radio = nullptr;
    DUI::MText* plain = nullptr;
    build([&](PageControlMaker& make, DUI::MControl* container) {
        // filledArea takes a colour. button and radio are given text ids 5 and 16, while edit and
        // create get none.
        area = make.filledArea(kAreaId, container, 0x123456);
        button = make.button("MButton", kButtonId, area, 5);
        edit = make.edit(kEditId, area);
        radio = make.radio(kRadioId, area, "group", 16);
        plain = make.create<DUI::MText>("MText", kPlainId, area);
    });
    ASSERT_TRUE(complete);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(plain, nullptr);
    // All five controls, the area included, are kept by id.
    EXPECT_EQ(controls.byId.size(), 5u);
    EXPECT_EQ(controls.byId.at(kAreaId), area);
    EXPECT_EQ(controls.byId.at(kPlainId), plain);
    // The button and the edit get their images from their kind, with no image passed in.
    EXPECT_EQ(button->GetImage(), "img_button.png");
    EXPECT_EQ(edit->GetImage(), "img_edit.png");
    // Only the controls made with a text id are re-texted.
    ASSERT_EQ(controls.captions.size(), 2u);
    EXPECT_EQ(controls.captions[0].first, button);
    EXPECT_EQ(controls.captions[0].second, 5);
    EXPECT_EQ(controls.captions[1].first, radio);
    EXPECT_EQ(controls.captions[1].second, 16);

    // Text ids 5 and 16 become "t5" and "t16". The plain text has no text id and stays empty.
    controls.applyCaptions();
    EXPECT_EQ(button->GetTitle(), "t5");
    EXPECT_EQ(radio->GetTitle(), "t16");
    EXPECT_EQ(plain->GetTitle(), "");
}

TEST_F(PageControlMakerTest, AControlNotMadeOrOfAnotherKindLeavesTheSetIncomplete) {
    struct Case {
        const char* name;
        std::function<DUI::MControl*(PageControlMaker&, DUI::MControl*)> make;
    };
    const Case cases[] = {
        {"unknown class",
         [](PageControlMaker& m, DUI::MControl* p) -> DUI::MControl* {
             // A class name the dialog cannot create.
             return m.create<DUI::MText>("NoSuchControl", kTitleId, p, 5);
         }},
        {"another kind",
         [](PageControlMaker& m, DUI::MControl* p) -> DUI::MControl* {
             // MText is a real class, but it is requested as an MEdit, and the maker returns null.
             return m.create<DUI::MEdit>("MText", kTitleId, p, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case so nothing from the previous case is counted.
        controls = {};
        // Each case gets its own dialog, destroyed at the end of the loop body.
        DUI::test::TestDialog own;
        DUI::MControl* made = nullptr;
        bool called = false;
        build(own, [&](PageControlMaker& make, DUI::MControl* container) {
            // Made before the failing call, and checked below as still kept.
            make.create<DUI::MText>("MText", kPlainId, container);
            made = c.make(make, container);
            called = true;
        });
        ASSERT_TRUE(called);
        EXPECT_EQ(made, nullptr);
        EXPECT_FALSE(complete);
        // What was made is kept; what failed is not, nor its caption.
        EXPECT_EQ(controls.byId.count(kPlainId), 1u);
        EXPECT_EQ(controls.byId.count(kTitleId), 0u);
        EXPECT_TRUE(controls.captions.empty());
        own.DestroyWindow();
    }
}

TEST_F(PageControlMakerTest, CaptionsTakeThePagesStyle) {
    DUI::MText* heading = nullptr;
    DUI::MText* ownAlignment = nullptr;
    build([&](PageControlMaker& make, DUI::MControl* container) {
        // The asserts below read the style as font width, bold, colour, alignment and vertical
        // alignment. A text id of 0, as on the next line, leaves the caption out of captions.
        heading = make.caption(kTitleId, container, 20, CaptionStyle{18, true, 0xFFE8EAEE, 2, 0});
        // std::nullopt keeps the text's own alignment, which reads 0 below.
        ownAlignment = make.caption(kPlainId, container, 0, CaptionStyle{13, false, 0xFF9AA1AD, std::nullopt, 1});
    });
    ASSERT_TRUE(complete);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(ownAlignment, nullptr);
    EXPECT_EQ(heading->GetFontWidth(), 18);
    EXPECT_TRUE(heading->IsBold());
    EXPECT_EQ(heading->GetTextColor(), 0xFFE8EAEEu);
    EXPECT_EQ(heading->GetAlignment(), 2);
    EXPECT_EQ(heading->GetVAlignment(), 0);
    EXPECT_EQ(ownAlignment->GetFontWidth(), 13);
    EXPECT_FALSE(ownAlignment->IsBold());
    EXPECT_EQ(ownAlignment->GetTextColor(), 0xFF9AA1ADu);
    EXPECT_EQ(ownAlignment->GetAlignment(), 0);  // a text's own: left
    EXPECT_EQ(ownAlignment->GetVAlignment(), 1);
    // A caption without a text id is not re-texted.
    ASSERT_EQ(controls.captions.size(), 1u);
    EXPECT_EQ(controls.captions[0].first, heading);
}

TEST_F(PageControlMakerTest, PlacesTheKeptControlsAndPassesOverOthers) {
    DUI::MText* text = nullptr;
    DUI::MEdit* edit = nullptr;
    build([&](PageControlMaker& make, DUI::MControl* container) {
        text = make.create<DUI::MText>("MText", kPlainId, container);
        edit = make.edit(kEditId, container);
    });
    ASSERT_NE(text, nullptr);
    ASSERT_NE(edit, nullptr);
    const DUI::Rect editBefore = edit->GetRect();
    PageLayout layout;
    // Id 999 has no control, and the edit has no place, so place has to pass over both.
    layout.places = {{kPlainId, {10, 20, 110, 40}}, {999, {1, 2, 3, 4}}};
    controls.place(layout);
    EXPECT_EQ(text->GetRect(), (DUI::Rect{10, 20, 110, 40}));
    // The edit keeps the rectangle it was built with.
    EXPECT_EQ(edit->GetRect(), editBefore);

    // rectOf reads the layout's places whether or not a control exists for the id, and gives
    // nullopt for an id without a place.
    EXPECT_EQ(layout.rectOf(999), (DUI::Rect{1, 2, 3, 4}));
    EXPECT_EQ(layout.rectOf(kEditId), std::nullopt);
}

}  // namespace
}  // namespace quorvik
