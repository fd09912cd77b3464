// Control state and notifications: every class by name, the notification each
// user action produces, and the list, edit, slider and animation rules that
// the pages rely on.
#include "TestDialog.h"

#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CCheckButton.h"
#include "ui/toolkit/CColorButton.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/CHelpButton.h"
#include "ui/toolkit/CIconButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/CRecordList.h"
#include "ui/toolkit/CRoundArea.h"
#include "ui/toolkit/CTextButton.h"
#include "ui/toolkit/DListBox.h"
#include "ui/toolkit/DPIControl.h"
#include "ui/toolkit/DPISlider.h"
#include "ui/toolkit/LightSlider.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MButton2.h"
#include "ui/toolkit/MButton3.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MComboBox2.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MImageList.h"
#include "ui/toolkit/MPalette.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MProgress.h"
#include "ui/toolkit/MProgress2.h"
#include "ui/toolkit/MRender.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MTabLayout.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MacroList.h"
#include "ui/toolkit/Manager.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"
#include "ui/toolkit/NumberEdit.h"
#include "ui/toolkit/NumberEdit2.h"
#include "ui/toolkit/ReporteCtrl.h"
#include "ui/toolkit/detail/ControlFactory.h"
#include "ui/toolkit/headless/HeadlessBackend.h"
#include "ui/toolkit/headless/HeadlessUser.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace DUI::test {
namespace {

// Each test gets its own headless backend, a user that acts through it, and a dialog opened as
// "Controls". The backend is declared before the user because members are built in declaration
// order and the user is constructed from the backend.
class ControlTest : public testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body runs if the dialog cannot be opened, since
    // open returns 0 on failure.
    void SetUp() override { ASSERT_NE(dialog.open("Controls"), 0u); }

    // Builds a control through the dialog's factory by class name, with a fixed 100 x 30 rectangle
    // at the origin and an optional parent container. The result is downcast with dynamic_cast. If
    // the factory returns nothing, or returns a class that does not derive from T, the helper
    // returns null and records a failure naming the class.
    template <class T>
    T* make(const char* className, int id, MControl* parent = nullptr) {
        auto* control =
            dynamic_cast<T*>(dialog.CreateControl(className, id, Rect{0, 0, 100, 30}, {}, parent));
        EXPECT_NE(control, nullptr) << className;
        return control;
    }

    // Drives timers and redraw requests for the whole test; later tests read its timer and
    // invalidation counts.
    HeadlessBackend backend;
    HeadlessUser user{backend};
    TestDialog dialog;
};

// The 36 names are created in one dialog with ids 101 to 136. The loop checks that each control
// keeps the class name, id and rectangle it was given and can be looked up by id.
TEST_F(ControlTest, EveryClassIsCreatedByItsName) {
    const std::vector<std::string> names = {
        "MPicture",     "MText",        "MButton",     "MButton2",     "MButton3",     "CImageButton",
        "CTextButton",  "CIconButton",  "CHelpButton", "CCheckButton", "CRadioButton", "MEdit",
        "NumberEdit",   "NumberEdit2",  "MComboBox",   "MComboBox2",   "DListBox",     "MTabCtrl",
        "MTabLayout",   "CArea",        "CRoundArea",  "CDeviceList",  "CDeviceState", "BatteryCtrl",
        "MouseCtrl",    "MouseKeyCtrl", "DPIControl",  "DPISlider",    "ReporteCtrl",  "LightSlider",
        "CColorButton", "MPalette",     "MacroList",   "CRecordList",  "MProgress",    "MProgress2"};
    // The id is pre-incremented in the loop, so the first control gets 101.
    int id = 100;
    for (const std::string& name : names) {
        MControl* c = dialog.CreateControl(name, ++id, Rect{1, 2, 3, 4}, "title");
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->GetClassName(), name);
        EXPECT_EQ(c->GetId(), id);
        EXPECT_EQ(c->GetRect(), (Rect{1, 2, 3, 4}));
        EXPECT_EQ(dialog.GetControl(id), c);
    }
    // Each creation adds exactly one control, so the dialog's list is as long as the name list.
    EXPECT_EQ(dialog.GetControls().size(), names.size());
}

// Backends pick a control's drawing by its class name, so every name the
// factory knows comes back, once, from the control it makes (a new class that
// forgets its own GetClassName would pass for its base class).
TEST_F(ControlTest, EveryFactoryNameIsTheClassNameOfItsControl) {
    // Unlike the hand-written list above, these names come from the factory itself, so a class
    // added there is covered without editing this test.
    const std::vector<std::string_view> names = detail::controlClassNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string_view> seen;
    int id = 200;
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        // set::insert returns false in .second when the name is already present, which is how a
        // duplicate is caught.
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        MControl* c = dialog.CreateControl(std::string(name), ++id, Rect{0, 0, 10, 10});
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(std::string_view(c->GetClassName()), name);
    }
}

// Failed creations return null and do not throw. A control may only be put inside a class the
// factory treats as a container, and CreateArea refuses a class that is not one.
TEST_F(ControlTest, CreationFailuresAreResults) {
    EXPECT_EQ(dialog.CreateControl("NoSuchControl", 1, {}), nullptr);
    EXPECT_EQ(dialog.CreateArea("MButton", 2, {}), nullptr);  // not a container
    auto* button = make<MButton>("MButton", 3);
    EXPECT_EQ(dialog.CreateControl("MText", 4, {}, {}, button), nullptr);  // parent must be a container
    EXPECT_NE(dialog.CreateArea("CArea", 5, {}), nullptr);
    EXPECT_EQ(dialog.GetControl(99), nullptr);
    // Two controls may share an id; the first created is found.
    auto* first = make<MText>("MText", 31);
    make<MText>("MText", 31);
    EXPECT_EQ(dialog.GetControl(31), first);
}

// One user action per row and the notifications a real user produces.
TEST_F(ControlTest, UserActionsProduceTheirNotifications) {
    // One row per scenario: a label, the class to create, a lambda that sets the control up and
    // then acts as the user, and the exact notes expected in the order the dialog records them.
    struct Case {
        const char* name;
        const char* className;
        std::function<void(HeadlessUser&, TestDialog&, MControl&)> prepareAndAct;
        std::vector<Note> expected;
    };
    // Every case creates its control with the same id, which is safe because each case opens its
    // own dialog.
    const int id = 77;
    const std::vector<Case> cases = {
        {"button click", "MButton", [](auto& u, auto& d, auto&) { u.click(d, id); }, {{id, 2, 0}}},
        {"image button click", "CImageButton", [](auto& u, auto& d, auto&) { u.click(d, id); }, {{id, 2, 0}}},
        {"combo choice carries the index",
         "MComboBox",
         [](auto& u, auto& d, auto& c) {
             // The choice is made by datum 20, which belongs to the second entry, so the note
             // carries the index 1 and not the datum.
             auto& combo = static_cast<MComboBox&>(c);
             combo.AddItem("a", 10);
             combo.AddItem("b", 20);
             u.chooseData(d, id, 20);
         },
         {{id, 2, 1}}},
        {"edit: focus, typing, leaving",
         "MEdit",
         [](auto& u, auto& d, auto&) { u.typeAndLeave(d, id, "12"); },
         {{id, 30, 0}, {id, 26, 0}, {id, 29, 0}}},
        {"edit: typing the same text again changes nothing",
         "MEdit",
         [](auto& u, auto& d, auto& c) {
             // The text is set by the program before typing. Typing the identical text then yields
             // only the focus note, with no change note.
             static_cast<MEdit&>(c).SetEditText("same");
             u.type(d, id, "same");
         },
         {{id, 30, 0}}},
        {"number field: text change is 29, finishing is 2",
         "NumberEdit",
         [](auto& u, auto& d, auto&) { u.typeAndLeave(d, id, "25"); },
         {{id, 30, 0}, {id, 29, 0}, {id, 2, 0}}},
        {"number field: Enter finishes too",
         "NumberEdit",
         [](auto& u, auto& d, auto&) {
             u.type(d, id, "3");
             u.pressEnter(d, id);
         },
         {{id, 30, 0}, {id, 29, 0}, {id, 2, 0}}},
        {"slider: every new position is 8, release is 2",
         "DPISlider",
         [](auto& u, auto& d, auto& c) {
             // The range is 1 to 80. The second drag to 5 is no new position, so it adds no note.
             // The drag to 500 is held at 80, and the release reports that value.
             static_cast<DPISlider&>(c).SetRange(1, 80);
             u.drag(d, id, 5);
             u.drag(d, id, 5);
             u.drag(d, id, 500);
             u.release(d, id);
         },
         {{id, 8, 5}, {id, 8, 80}, {id, 2, 80}}},
        {"palette: moving is 27, letting go is 2",
         "MPalette",
         [](auto& u, auto& d, auto&) { u.pickColor(d, id, 0x123456); },
         {{id, 27, 0x123456}, {id, 2, 0x123456}}},
        {"macro list: right click is 5, rename end is 29",
         "MacroList",
         [](auto& u, auto& d, auto& c) {
             // The row's datum is 4, but both notes carry the row index 0.
             static_cast<MacroList&>(c).AddString("m", 4);
             u.contextMenu(d, id, 0);
             u.editItem(d, id, 0, "renamed");
         },
         {{id, 5, 0}, {id, 29, 0}}},
        {"step list: choice is 2, right click is 9",
         "CRecordList",
         [](auto& u, auto& d, auto& c) {
             // The arguments are the text, type, value and timestamp, in the same order that
             // GetRecordInfo returns them.
             static_cast<CRecordList&>(c).AddString("10 ms", 1, 10, 1);
             u.choose(d, id, 0);
             u.contextMenu(d, id, 0);
         },
         {{id, 2, 0}, {id, 9, 0}}},
        {"DPI stages: choice 2, colour 9, typed DPI 30 then 29",
         "DPIControl",
         [](auto& u, auto& d, auto& c) {
             // The expected notes follow the three actions in order: choosing stage 1, clicking
             // stage 0's colour, then editing stage 1, which produces 30 and then 29, both
             // carrying row 1.
             auto& stages = static_cast<DPIControl&>(c);
             stages.AddItem(400, 0xFF);
             stages.AddItem(800, 0xFF00);
             u.choose(d, id, 1);
             u.colorClick(d, id, 0);
             u.editItem(d, id, 1, "1600");
         },
         {{id, 2, 1}, {id, 9, 0}, {id, 30, 1}, {id, 29, 1}}},
        {"tab click carries the tab index",
         "MTabCtrl",
         [](auto& u, auto& d, auto& c) {
             // The tab ids 1 and 2 differ from the tab indexes; the note carries the index 1.
             auto& tabs = static_cast<MTabCtrl&>(c);
             tabs.AddItem(1, "home", "");
             tabs.AddItem(2, "keys", "");
             u.choose(d, id, 1);
         },
         {{id, 2, 1}}},
        {"device list opening a row",
         "CDeviceList",
         [](auto& u, auto& d, auto& c) {
             static_cast<CDeviceList&>(c).AddDevice("Mouse", 101, "m.png");
             u.choose(d, id, 0);
         },
         {{id, 2, 0}}},
        {"profile list: choice 2, in-place edit end 29",
         "DListBox",
         [](auto& u, auto& d, auto& c) {
             // Editing is switched on before the edit, because a DListBox refuses in-place edits
             // while it is off.
             auto& list = static_cast<DListBox&>(c);
             list.AddString("Profile 1", 1);
             list.SetEditable(true);
             u.choose(d, id, 0);
             u.editItem(d, id, 0, "Work");
         },
         {{id, 2, 0}, {id, 29, 0}}},
        {"choosing an item that does not exist notifies nothing",
         "ReporteCtrl",
         [](auto& u, auto& d, auto&) { u.choose(d, id, 3); },
         {}},
    };
    // Each case runs on a fresh TestDialog rather than the fixture's dialog, so no notes carry
    // over from one case to the next. The fixture's user acts on it.
    for (const Case& c : cases) {
        TestDialog d;
        ASSERT_NE(d.open(c.name), 0u);
        MControl* control = d.CreateControl(c.className, id, Rect{0, 0, 100, 30});
        ASSERT_NE(control, nullptr) << c.name;
        c.prepareAndAct(user, d, *control);
        // The whole note list is compared, so any extra, missing or reordered note fails the case.
        EXPECT_EQ(d.notes, c.expected) << c.name;
    }
}

// A control inside a hidden container is not shown, even though its own visible flag stays true.
// Every refused action returns false and leaves no note behind.
TEST_F(ControlTest, HiddenDisabledOrHiddenContainerRefusesTheUser) {
    auto* page = make<MTabLayout>("MTabLayout", 50);
    auto* inPage = make<MButton>("MButton", 51, page);
    auto* hidden = make<MButton>("MButton", 52);
    auto* disabled = make<MEdit>("MEdit", 53);
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    page->SetVisible(false);
    EXPECT_FALSE(inPage->IsShown());
    EXPECT_TRUE(inPage->IsVisible());
    EXPECT_FALSE(user.click(dialog, 51));
    EXPECT_FALSE(user.click(dialog, 52));
    EXPECT_FALSE(user.type(dialog, 53, "x"));
    // The edit is also disabled, so this refusal does not depend on the click-on-an-edit rule
    // alone.
    EXPECT_FALSE(user.click(dialog, 53));  // not a button
    EXPECT_FALSE(user.choose(dialog, 53, 0));
    EXPECT_FALSE(user.slide(dialog, 51, 3));
    EXPECT_FALSE(user.pickColor(dialog, 51, 0));
    EXPECT_FALSE(user.contextMenu(dialog, 51, 0));
    EXPECT_FALSE(user.editItem(dialog, 51, 0, "x"));
    EXPECT_FALSE(user.click(dialog, 999));  // no such control
    EXPECT_TRUE(dialog.notes.empty());
    // Showing the container again makes its child clickable without touching the child itself.
    page->SetVisible(true);
    EXPECT_TRUE(user.click(dialog, 51));
    EXPECT_EQ(dialog.notes, (std::vector<Note>{{51, 2, 0}}));
}

// One click sets the check box to 1. Two clicks turn the MButton3 back to 0. A click on the
// MButton2 leaves its 0 as it was. All four clicks still notify, which gives four notes.
TEST_F(ControlTest, CheckStatesOfButtons) {
    auto* check = make<CCheckButton>("CCheckButton", 1);
    auto* toggle = make<MButton3>("MButton3", 2);
    auto* marked = make<MButton2>("MButton2", 3);
    user.click(dialog, 1);
    user.click(dialog, 2);
    user.click(dialog, 2);
    user.click(dialog, 3);  // a plain MButton2 keeps what the program set
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(toggle->GetCheck(), 0);
    EXPECT_EQ(marked->GetCheck(), 0);
    // Any non-zero check value is stored as 1.
    marked->SetCheck(5);
    EXPECT_EQ(marked->GetCheck(), 1);
    EXPECT_EQ(dialog.notes.size(), 4u);
}

// Radio buttons exclude each other only within the same group name, and the exclusion applies to
// the program's SetCheck as well as to the user's clicks.
TEST_F(ControlTest, GroupsAreExclusiveWithinTheirName) {
    auto* r1 = make<CRadioButton>("CRadioButton", 129);
    auto* r2 = make<CRadioButton>("CRadioButton", 130);
    auto* other = make<CRadioButton>("CRadioButton", 131);
    r1->SetGroup("IDC_PER_STC_LOD");
    r2->SetGroup("IDC_PER_STC_LOD");
    other->SetGroup("IDC_SET_STC_EXITMODE");
    other->SetCheck(1);
    r1->SetCheck(1);
    r2->SetCheck(1);  // set by the program: the group still holds one check
    EXPECT_EQ(r1->GetCheck(), 0);
    EXPECT_EQ(r2->GetCheck(), 1);
    EXPECT_EQ(other->GetCheck(), 1);
    user.click(dialog, 129);
    EXPECT_EQ(r1->GetCheck(), 1);
    EXPECT_EQ(r2->GetCheck(), 0);

    // Three colour buttons share one group. Each colour is 0xFF000000 with 0x10 shifted left by
    // the slot number, so slot 1 is given 0xFF000020 and keeps only 0x20.
    std::vector<CColorButton*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(make<CColorButton>("CColorButton", 218 + i));
        slots.back()->SetGroup("COLORVALUE");
        slots.back()->SetColor(0xFF000000u | (0x10u << i));
    }
    EXPECT_EQ(slots[1]->GetColor(), 0x20u);  // no alpha kept
    // The user checks slot 2 (id 220), then the program checks slot 0. Exactly one of the three
    // stays checked, and it is slot 0.
    user.click(dialog, 220);
    slots[0]->SetCheck(1);
    EXPECT_EQ(slots[0]->GetCheck() + slots[1]->GetCheck() + slots[2]->GetCheck(), 1);
    EXPECT_EQ(slots[0]->GetCheck(), 1);

    // Neither combo is given a group name, yet checking the second clears the first.
    auto* g1 = make<MComboBox2>("MComboBox2", 73);
    auto* g2 = make<MComboBox2>("MComboBox2", 75);
    g1->SetCheck(1);
    g2->SetCheck(1);
    EXPECT_EQ(g1->GetCheck(), 0);
    EXPECT_EQ(g2->GetCheck(), 1);
}

// While nothing is chosen, GetCurData is 0 and the title shows the text set with SetTitle.
TEST_F(ControlTest, ComboBoxSelectionRules) {
    auto* combo = make<MComboBox>("MComboBox", 73);
    combo->SetTitle("none chosen");
    EXPECT_EQ(combo->GetCurData(), 0);
    EXPECT_EQ(combo->GetTitle(), "none chosen");
    combo->AddItem("Left", 1);
    combo->AddItem("Right", 3);
    combo->AddItem("Middle", 2);
    // SelectData returns the index of the entry holding the datum. "Middle" has datum 2 and sits
    // at index 2.
    EXPECT_EQ(combo->SelectData(2), 2);
    EXPECT_EQ(combo->GetCurData(), 2);
    EXPECT_EQ(combo->GetTitle(), "Middle");
    // A datum that no entry has leaves nothing selected.
    EXPECT_EQ(combo->SelectData(9), -1);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCurData(), 0);
    // With "Middle" at index 2 selected, deleting index 0 moves the selection to index 1. Deleting
    // that selected entry then clears the selection to -1.
    combo->SetCurSel(2);
    EXPECT_TRUE(combo->DeleteItem(0));  // the selection follows its entry
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetTitle(), "Middle");
    EXPECT_TRUE(combo->DeleteItem(1));
    EXPECT_EQ(combo->GetCurSel(), -1);
    // Only index 0 ("Right") is left at this point, so index 5 and index -1 are both refused.
    EXPECT_FALSE(combo->DeleteItem(5));
    EXPECT_FALSE(combo->SetItemText(-1, "x"));
    EXPECT_TRUE(combo->SetItemText(0, "Right button"));
    EXPECT_EQ(combo->GetItemText(0), "Right button");
    // A selection index past the end leaves nothing selected.
    combo->SetCurSel(7);
    EXPECT_EQ(combo->GetCurSel(), -1);
    combo->DelAllItems();
    EXPECT_EQ(combo->GetItemCount(), 0);
}

// The third AddString argument is the insert position; with no position, or with -1, the item is
// appended. Trace: P2 gives [P2]; P1 at 0 gives [P1, P2]; P4 at -1 gives [P1, P2, P4]; P3 at 2
// gives [P1, P2, P3, P4].
TEST_F(ControlTest, ListBoxesInsertSelectAndEdit) {
    auto* list = make<DListBox>("DListBox", 31);
    list->AddString("Profile 2", 2);
    list->AddString("Profile 1", 1, 0);
    list->AddString("Profile 4", 4, -1);
    list->AddString("Profile 3", 3, 2);
    EXPECT_EQ(list->GetItemText(2), "Profile 3");
    list->SetCurData(3);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetCurData(), 3);
    // A datum no item holds clears the selection, and GetCurData then reads 0.
    list->SetCurData(9);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->GetCurData(), 0);
    EXPECT_FALSE(user.editItem(dialog, 31, 0, "x"));  // editing is off
    list->SetEditable(true);
    // The user's edit also selects the edited row.
    EXPECT_TRUE(user.editItem(dialog, 31, 1, ""));  // an empty result is passed on
    EXPECT_EQ(list->GetItemText(1), "");
    EXPECT_EQ(list->GetCurSel(), 1);

    auto* macros = make<MacroList>("MacroList", 156);
    macros->AddString("Macro 1", 11);
    macros->AddString("Macro 2", 12);
    // A context menu on no row (-1) is still accepted, but it selects nothing.
    EXPECT_TRUE(user.contextMenu(dialog, 156, -1));  // on empty space: no selection change
    EXPECT_EQ(macros->GetCurSel(), -1);
    // Renaming a row keeps that row's datum.
    EXPECT_TRUE(macros->ModifyItemString(1, "Custom 2"));
    EXPECT_EQ(macros->GetItemText(1), "Custom 2");
    EXPECT_EQ(macros->GetItemData(1), 12);
    EXPECT_TRUE(macros->DeleteItem(0));
    EXPECT_EQ(macros->GetItemCount(), 1);
}

// Trace: the three adds give [LB down ts7, 10 ms ts8, LB up ts7]. Insert at -1 appends 10 ms ts9.
// Insert at 0 puts A down first. Insert at 99 appends A up. That makes 6 rows, and the event count
// of 4 matches the rows whose type is not 1.
TEST_F(ControlTest, RecordListEditsStepsByPositionAndTimestamp) {
    auto* steps = make<CRecordList>("CRecordList", 166);
    EXPECT_EQ(steps->GetSelectEvent(), -1);
    steps->AddString("↓  LB", 4, 1, 7);
    steps->AddString("10 ms", 1, 10, 8);
    steps->AddString("↑  LB", 5, 1, 7);
    steps->InsertString(-1, "10 ms", 1, 10, 9);
    steps->InsertString(0, "↓  A", 2, 65, 3);
    steps->InsertString(99, "↑  A", 3, 65, 3);
    EXPECT_EQ(steps->GetItemCount(), 6);
    EXPECT_EQ(steps->GetEventCount(), 4);
    // A press and its release share a timestamp: changing one kind by timestamp
    // leaves the other kind and other timestamps alone.
    EXPECT_EQ(steps->SetRecordInfo(7, 4, "↓  RB", 2), 1);
    EXPECT_EQ(steps->SetRecordInfo(7, 5, "↑  RB", 2), 1);
    EXPECT_EQ(steps->SetRecordInfo(42, 5, "x", 0), 0);
    std::string text;
    int type = 0, value = 0, timestamp = 0;
    // Row 3 is the former LB up row, now renamed by the type-5 call above.
    ASSERT_TRUE(steps->GetRecordInfo(3, text, type, value, timestamp));
    EXPECT_EQ(text, "↑  RB");
    EXPECT_EQ(value, 2);
    // With 6 rows, indexes run from 0 to 5.
    EXPECT_FALSE(steps->GetRecordInfo(6, text, type, value, timestamp));
    EXPECT_EQ(steps->GetRecrodTimeStamp(0), 3);
    EXPECT_EQ(steps->GetRecrodTimeStamp(-1), 0);

    // Row order is now [A down, LB down renamed, 10 ms, LB up renamed, 10 ms, A up].
    steps->SetCurSel(2);
    EXPECT_EQ(steps->GetSelectEvent(), 2);
    // The swap brings the first 10 ms row to index 1. A swap involving index 6 is out of range and
    // is refused.
    EXPECT_TRUE(steps->SwapItem(2, 1));
    EXPECT_EQ(steps->GetRecordItems()[1].text, "10 ms");
    EXPECT_FALSE(steps->SwapItem(0, 6));
    // MoveTop brings A up to the front, and MoveBottom sends it back to the end.
    EXPECT_TRUE(steps->MoveTop(5));
    EXPECT_EQ(steps->GetRecordItems().front().text, "↑  A");
    EXPECT_TRUE(steps->MoveBottom(0));
    EXPECT_EQ(steps->GetRecordItems().back().text, "↑  A");
    // This overload addresses a row by its index, not by its timestamp, and returns a bool instead
    // of a count.
    EXPECT_TRUE(steps->SetRecordInfo(0, "50 ms", 1, 50, 3));
    EXPECT_EQ(steps->GetRecordItems()[0], (RecordItem{"50 ms", 1, 50, 3}));
    // Deleting row 1, which lies before the selected row 4, shifts the selection down to 3.
    steps->SetCurSel(4);
    EXPECT_TRUE(steps->DeleteItem(1));  // the selection follows its row
    EXPECT_EQ(steps->GetCurSel(), 3);
    steps->DeleteAllItems();
    EXPECT_EQ(steps->GetSelectEvent(), -1);
    EXPECT_EQ(steps->GetEventCount(), 0);
}

// The MouseKeyCtrl arguments are the key name, its description and its key value. SetItemKeyDesc
// finds the row by key value (4 is the "Side" row), while the getters take a row index.
TEST_F(ControlTest, ButtonListsAndMousePicture) {
    auto* keys = make<MouseKeyCtrl>("MouseKeyCtrl", 68);
    auto* mouse = make<MouseCtrl>("MouseCtrl", 108);
    keys->AddItem("Left", "Left click", 0);
    keys->AddItem("Right", "Right click", 1);
    keys->AddItem("Side", "Forward", 4);
    mouse->AddItem("Left", 0, 1, {120, 85}, {300, 85});
    EXPECT_TRUE(keys->SetItemKeyDesc(4, "Macro: Fire"));
    EXPECT_FALSE(keys->SetItemKeyDesc(9, "nobody"));
    EXPECT_EQ(keys->GetItemKeyDesc(2), "Macro: Fire");
    EXPECT_EQ(keys->GetItemKeyValue(2), 4);
    // Only rows 0 to 2 exist, so row 3 reads -1.
    EXPECT_EQ(keys->GetItemKeyValue(3), -1);
    EXPECT_EQ(keys->GetItemKeyName(1), "Right");
    // An index past the end leaves nothing selected.
    keys->SetSelectItem(9);
    EXPECT_EQ(keys->GetSelectItem(), -1);
    EXPECT_EQ(mouse->GetItems()[0].to, (Point{300, 85}));
    EXPECT_EQ(mouse->GetItemKeyValue(0), 0);
    // The user's choice selects the row; DeleteAllItems afterwards resets the selection to -1.
    EXPECT_TRUE(user.choose(dialog, 108, 0));
    EXPECT_EQ(mouse->GetSelectItem(), 0);
    mouse->DeleteAllItems();
    EXPECT_EQ(mouse->GetSelectItem(), -1);
    EXPECT_EQ(mouse->GetItemCount(), 0);
}

// SetDPIValue takes a stage index. With two stages, index 2 is refused, and GetDPIValue on a stage
// that does not exist reads 0.
TEST_F(ControlTest, DpiStagesReportRatesAndSliders) {
    auto* stages = make<DPIControl>("DPIControl", 116);
    stages->AddItem(800, 0x0000FF);
    stages->AddItem(1600, 0x00FF00);
    EXPECT_TRUE(stages->SetDPIValue(1, 3200));
    EXPECT_FALSE(stages->SetDPIValue(2, 1));
    EXPECT_TRUE(stages->SetDPIColorValue(0, 0xABCDEF));
    EXPECT_EQ(stages->GetDPIValue(1), 3200);
    EXPECT_EQ(stages->GetDPIColorValue(0), 0xABCDEFu);
    EXPECT_EQ(stages->GetDPIValue(5), 0);
    // Typed text keeps its digits only; the editor starts with the stage's DPI.
    ASSERT_TRUE(stages->userBeginEdit(0));
    EXPECT_EQ(stages->GetEditText(), "800");
    // "1 2a00" keeps only its digits, which gives 1200. Ending the edit also closes the editor, so
    // the next end is refused.
    ASSERT_TRUE(stages->userEndEdit("1 2a00"));
    EXPECT_EQ(stages->GetEditText(), "1200");
    EXPECT_FALSE(stages->userEndEdit("5"));  // no editor open
    stages->ClearList();
    EXPECT_EQ(stages->GetSelectItem(), -1);

    // SetSelectItemValue finds a row by its key value and returns the row index. Value 1 is the
    // "1000Hz" row at index 1. An unknown value returns -1 and clears the selection.
    auto* rates = make<ReporteCtrl>("ReporteCtrl", 125);
    rates->AddItem("125Hz", 8, 0x0108F1);
    rates->AddItem("1000Hz", 1, 0x20A3FF);
    EXPECT_EQ(rates->SetSelectItemValue(1), 1);
    EXPECT_EQ(rates->SetSelectItemValue(16), -1);
    EXPECT_EQ(rates->GetSelectItem(), -1);
    EXPECT_EQ(rates->GetItemKeyValue(0), 8);
    EXPECT_EQ(rates->GetItemKeyValue(2), -1);

    // SetProgress holds the value inside the range: 0 becomes the minimum 1, and 100 becomes the
    // maximum 48.
    auto* dpi = make<DPISlider>("DPISlider", 117);
    dpi->SetRange(1, 48);
    dpi->SetDPIDesc("100", "4800");
    dpi->SetProgress(0);
    EXPECT_EQ(dpi->GetProgress(), 1);
    dpi->SetProgress(100);
    EXPECT_EQ(dpi->GetProgress(), 48);
    EXPECT_EQ(dpi->GetHighDesc(), "4800");
    // A new LightSlider has the range 0 to 4, and the user's slide to 9 is held at 4.
    auto* light = make<LightSlider>("LightSlider", 204);
    EXPECT_EQ(light->GetRangeMin(), 0);
    EXPECT_EQ(light->GetRangeMax(), 4);
    EXPECT_TRUE(user.slide(dialog, 204, 9));
    EXPECT_EQ(light->GetProgress(), 4);
}

TEST_F(ControlTest, EditFiltersWhatTheUserTypes) {
    // A limit of 0 sets no length limit, as the first row shows. The flag turns on digits-only
    // input.
    struct Case {
        const char* className;
        int limit;
        bool numberOnly;
        std::string typed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"MEdit", 0, false, "anything at all", "anything at all"},
        {"MEdit", 5, true, "12a34567", "12345"},
        {"MEdit", 3, false, "ÄÖÜß", "ÄÖÜ"},  // characters, not bytes
        {"NumberEdit", 0, false, "-3", "-3"},
        {"NumberEdit", 0, false, "2-5x", "25"},
        {"NumberEdit2", 0, false, "-12", "12"},
    };
    int id = 200;
    for (const Case& c : cases) {
        // make<MEdit> succeeds for the number classes only because they derive from MEdit;
        // otherwise dynamic_cast would return null.
        auto* edit = make<MEdit>(c.className, ++id);
        edit->SetLimitText(c.limit);
        edit->SetNumberOnly(c.numberOnly);
        ASSERT_TRUE(user.type(dialog, id, c.typed));
        EXPECT_EQ(edit->GetEditText(), c.expected) << c.className << " " << c.typed;
        // The text the user types also becomes the control's title.
        EXPECT_EQ(edit->GetTitle(), c.expected);
    }
    // The program's own text is not filtered and notifies nothing.
    auto* edit = make<MEdit>("MEdit", 300);
    edit->SetNumberOnly(true);
    dialog.notes.clear();
    edit->SetTitle("255");
    edit->SetTipInfo("press a key");
    EXPECT_EQ(edit->GetEditText(), "255");
    EXPECT_EQ(edit->GetTipInfo(), "press a key");
    EXPECT_TRUE(dialog.notes.empty());

    // When the user leaves the field, the value is held inside the range: 300 becomes 255, and
    // empty text becomes the minimum, 1.
    auto* count = make<NumberEdit2>("NumberEdit2", 301);
    count->SetRange(1, 255);
    user.typeAndLeave(dialog, 301, "300");
    EXPECT_EQ(count->GetEditText(), "255");
    user.typeAndLeave(dialog, 301, "");
    EXPECT_EQ(count->GetEditText(), "1");
}

TEST_F(ControlTest, FocusMovesBetweenFieldsWithLeaveBeforeArrive) {
    make<MEdit>("MEdit", 102);
    make<MEdit>("MEdit", 105);
    auto* button = make<MButton>("MButton", 106);
    // userFocus returns false for a button, so focus and its notes stay with the edits.
    EXPECT_FALSE(button->userFocus());  // buttons do not take the focus
    user.focus(dialog, 102);
    user.focus(dialog, 105);
    // Focus 0 clears the focus, which makes 105 leave (29). Moving from 102 to 105 also sends
    // 102's leave before 105's arrival.
    dialog.SetFocusControl(0);
    EXPECT_EQ(dialog.notes, (std::vector<Note>{{102, 30, 0}, {102, 29, 0}, {105, 30, 0}, {105, 29, 0}}));
    EXPECT_EQ(dialog.GetFocusControl(), nullptr);
    // Hiding the focused field takes the focus away (29), as leaving does.
    user.focus(dialog, 102);
    dialog.notes.clear();
    // Only the leave note appears, because the dialog's notes were cleared after the focus moved
    // to 102.
    dialog.GetControl(102)->SetVisible(false);
    EXPECT_EQ(dialog.notes, (std::vector<Note>{{102, 29, 0}}));
}

// The AddItem arguments are the tab id, the text, an icon path and the page the tab shows.
// Selecting a tab shows its page and hides the other pages, and a control on a hidden page is not
// shown.
TEST_F(ControlTest, TabsShowTheirPagesAndHideTheRest) {
    auto* tabs = make<MTabCtrl>("MTabCtrl", 48);
    auto* home = make<MTabLayout>("MTabLayout", 49);
    auto* keys = make<MTabLayout>("MTabLayout", 50);
    auto* light = make<MTabLayout>("MTabLayout", 54);
    auto* onKeys = make<MButton>("MButton", 67, keys);
    tabs->AddItem(1, "Home", "icon\\tab_home.png", home);
    tabs->AddItem(2, "Keys", "icon\\tab_key.png", keys);
    tabs->AddItem(5, "Light", "icon\\tab_light.png", light);
    tabs->SetCurSel(0);
    EXPECT_TRUE(home->IsVisible());
    EXPECT_FALSE(keys->IsVisible());
    EXPECT_FALSE(onKeys->IsShown());
    EXPECT_TRUE(user.choose(dialog, 48, 1));
    EXPECT_TRUE(onKeys->IsShown());
    EXPECT_FALSE(home->IsVisible());
    // GetItemID maps a tab index to the id it was added with; index 3 is past the three tabs and
    // reads -1.
    EXPECT_EQ(tabs->GetItemID(1), 2);
    EXPECT_EQ(tabs->GetItemID(3), -1);
    // A hidden tab cannot be clicked, but the program may still select it.
    EXPECT_TRUE(tabs->SetItemVisible(2, false));
    EXPECT_FALSE(user.choose(dialog, 48, 2));
    EXPECT_EQ(tabs->GetCurSel(), 1);
    tabs->SetCurSel(2);
    EXPECT_TRUE(light->IsVisible());
    // Only indexes 0 to 2 exist.
    EXPECT_FALSE(tabs->SetItemVisible(3, true));
    EXPECT_TRUE(tabs->SetItemText(0, "Start"));
    EXPECT_EQ(tabs->GetItems()[0].text, "Start");
}

// Devices are addressed by the type given to AddDevice. GetSelectDevice returns the selected
// device's type, and 0 when nothing is selected, which is the state right after the adds.
TEST_F(ControlTest, DeviceListRowsAndStates) {
    auto* list = make<CDeviceList>("CDeviceList", 57);
    list->AddDevice("M1", 101, "device/m1.png");
    list->AddDevice("M2", 102, "device/m2.png");
    EXPECT_EQ(list->GetSelectDevice(), 0);
    // The device of type 102 is row 1, which then reads mode 1 and counts as the one online
    // device.
    EXPECT_TRUE(list->SetDeviceState(102, 1, 1));
    EXPECT_FALSE(list->SetDeviceState(999, 1, 1));
    EXPECT_EQ(list->GetOnlineDevCount(), 1);
    EXPECT_TRUE(list->SetDeviceVersion(102, "1.02"));
    EXPECT_EQ(list->GetRows()[1].version, "1.02");
    EXPECT_EQ(list->GetRows()[1].mode, 1);
    EXPECT_TRUE(list->SetSelectDevice(102));
    EXPECT_FALSE(list->SetSelectDevice(555));  // unknown type keeps the selection
    EXPECT_EQ(list->GetSelectDevice(), 102);
    // Index -1 clears the selection, so GetSelectDevice reads 0 again.
    list->SetSelectIndex(-1);
    EXPECT_EQ(list->GetSelectDevice(), 0);
    list->SetAllDeviceState(0);
    EXPECT_EQ(list->GetOnlineDevCount(), 0);
    list->ClearList();
    EXPECT_EQ(list->GetItemCount(), 0);
}

// Only controls that called AddMTimer are animated, so the second battery stays at 60. The
// charging battery gains a quarter of the gap to 100 each 500 ms: 60 + 10 + 10 = 80 after one
// second. The repeating progress sweep takes 2 s.
TEST_F(ControlTest, ControlTimerAnimatesOnlyRegisteredControls) {
    dialog.ShowWindow(SW_SHOW);  // the control timer runs only on screen
    auto* battery = make<BatteryCtrl>("BatteryCtrl", 43);
    auto* idle = make<BatteryCtrl>("BatteryCtrl", 44);
    auto* progress = make<MProgress2>("MProgress2", 33);
    battery->AddMTimer();
    progress->AddMTimer();
    battery->SetBatteryInfo(60, 1);
    idle->SetBatteryInfo(60, 1);
    progress->SetRange(100);
    // With the second argument -1 the sweep starts over after full; with 1, further down, it runs
    // once.
    progress->SetRun(1, -1);
    dialog.SetMTimer(10);
    backend.advance(1000);
    EXPECT_EQ(idle->GetDisplayLevel(), 60);
    EXPECT_EQ(battery->GetDisplayLevel(), 60 + 40 * 2 / 4);  // two 500 ms steps
    EXPECT_EQ(progress->GetProgress(), 50);                  // half of a 2 s sweep
    // At 2100 ms the repeating sweep has started again and is about 100 ms into its next round,
    // hence below 10.
    backend.advance(1100);                                   // past full: wraps round
    EXPECT_LT(progress->GetProgress(), 10);
    // A level above 100 is shown as 100.
    battery->SetBatteryInfo(150, 0);
    EXPECT_EQ(battery->GetDisplayLevel(), 100);
    // A single sweep stops full.
    progress->SetProgress(0);
    progress->SetRun(1, 1);
    backend.advance(5000);
    EXPECT_FALSE(progress->IsRunning());
    EXPECT_EQ(progress->GetProgress(), 100);
    // After KillMTimer no backend timer is left active.
    dialog.KillMTimer();
    EXPECT_EQ(backend.activeTimerCount(), 0);
}

// The dialog's timer is armed only while at least one registered control has something to animate.
// It is dropped on the next tick once nothing does, and it is armed again at once when there is
// something to animate.
TEST_F(ControlTest, ControlTimerRunsOnlyWhileSomethingAnimates) {
    dialog.ShowWindow(SW_SHOW);  // the control timer runs only on screen
    auto* battery = make<BatteryCtrl>("BatteryCtrl", 43);
    battery->AddMTimer();
    dialog.SetMTimer(10);
    // Not charging: nothing to animate, so no timer wakes the window.
    EXPECT_EQ(backend.activeTimerCount(), 0);

    battery->SetBatteryInfo(60, 1);
    EXPECT_EQ(backend.activeTimerCount(), 1);
    backend.advance(500);
    // One 500 ms step from 60 adds a quarter of the remaining 40.
    EXPECT_EQ(battery->GetDisplayLevel(), 70);

    // Hidden, then charging stopped: the timer goes each time, and comes back.
    battery->SetVisible(false);
    // The 20 ms advance lets a tick run, and that tick drops the timer.
    backend.advance(20);
    EXPECT_EQ(backend.activeTimerCount(), 0);
    battery->SetVisible(true);
    EXPECT_EQ(backend.activeTimerCount(), 1);
    battery->SetBatteryInfo(60, 0);
    backend.advance(20);
    EXPECT_EQ(backend.activeTimerCount(), 0);

    // Without SetMTimer nothing arms it.
    dialog.KillMTimer();
    battery->SetBatteryInfo(80, 1);
    EXPECT_EQ(backend.activeTimerCount(), 0);
}

// A full battery that charges shows the same fill at every step, so it wants
// no timer; one below full does.
TEST_F(ControlTest, ChargingBatteryWantsTheTimerOnlyBelowFull) {
    dialog.ShowWindow(SW_SHOW);
    auto* battery = make<BatteryCtrl>("BatteryCtrl", 43);
    battery->AddMTimer();
    dialog.SetMTimer(10);
    for (int level : {0, 60, 99, 100}) {
        SCOPED_TRACE(level);
        battery->SetBatteryInfo(level, 1);
        std::set<int> shownLevels;
        for (int step = 0; step < 5; ++step) {
            shownLevels.insert(battery->GetDisplayLevel());
            backend.advance(BatteryCtrl::kStepMs);
        }
        const bool moves = shownLevels.size() > 1;
        EXPECT_EQ(moves, level < 100);
        EXPECT_EQ(battery->WantsMTimer(), moves);
        EXPECT_EQ(backend.activeTimerCount(), moves ? 1 : 0);
    }
}

// A charging battery wants the control timer; whether it runs follows the
// dialog's show state, from a dialog on screen with the timer running.
TEST_F(ControlTest, ControlTimerRunsOnlyWhileTheDialogIsOnScreen) {
    // Each case starts again from SW_SHOWNORMAL, which has the timer running, and then applies its
    // own show command.
    struct Case {
        const char* name;
        int showCmd;
        bool onScreen;
    };
    const Case cases[] = {
        {"hidden (into the tray)", SW_HIDE, false},
        {"minimised", SW_MINIMIZE, false},
        {"shown minimised", SW_SHOWMINIMIZED, false},
        {"shown again", SW_SHOW, true},
        {"restored", SW_RESTORE, true},
        {"maximised", SW_SHOWMAXIMIZED, true},
    };
    auto* battery = make<BatteryCtrl>("BatteryCtrl", 43);
    battery->AddMTimer();
    battery->SetBatteryInfo(60, 1);
    dialog.SetMTimer(10);
    // The battery is charging and SetMTimer has been called, yet no timer runs until the dialog is
    // first shown.
    EXPECT_EQ(backend.activeTimerCount(), 0) << "a dialog created hidden runs no control timer";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.ShowWindow(SW_SHOWNORMAL);
        ASSERT_EQ(backend.activeTimerCount(), 1);
        dialog.ShowWindow(c.showCmd);
        EXPECT_EQ(backend.activeTimerCount(), c.onScreen ? 1 : 0);
        // Off screen the animation stands still; it goes on once shown again.
        const int shownLevel = battery->GetDisplayLevel();
        backend.advance(1000);
        // After one second the shown level moves only while the dialog is on screen.
        EXPECT_EQ(battery->GetDisplayLevel() != shownLevel, c.onScreen);
    }
    dialog.ShowWindow(SW_SHOWNORMAL);
    EXPECT_EQ(backend.activeTimerCount(), 1);
}

// The progress value is held between 0 and the range, and a range of 0 is stored as 1.
TEST_F(ControlTest, ProgressBarHoldsTheEnds) {
    auto* bar = make<MProgress>("MProgress", 33);
    bar->SetRange(16000);
    bar->SetProgress(26000);
    EXPECT_EQ(bar->GetProgress(), 16000);
    bar->SetProgress(-5);
    EXPECT_EQ(bar->GetProgress(), 0);
    bar->SetRange(0);
    EXPECT_EQ(bar->GetRange(), 1);
}

// Redraw requests wait until processEvents runs. Two changes made before that run count as one
// invalidation, and setting an unchanged title requests none.
TEST_F(ControlTest, ProgrammaticChangesAskForOneRedrawEach) {
    auto* text = make<MText>("MText", 35);
    backend.processEvents();
    const int before = backend.invalidationCount(text);
    EXPECT_EQ(before, 1);  // a new control is announced to the backend
    text->SetTitle("a");
    text->SetTitle("b");  // coalesced with the first while it waits
    backend.processEvents();
    EXPECT_EQ(backend.invalidationCount(text), before + 1);
    text->SetTitle("b");  // no change, no redraw
    backend.processEvents();
    EXPECT_EQ(backend.invalidationCount(text), before + 1);
    auto* area = make<CArea>("CArea", 36);
    // SetTransparent(false, colour) turns transparency off and keeps the colour as the fill.
    area->SetTransparent(false, 0xFF00FF);
    EXPECT_FALSE(area->IsTransparent());
    EXPECT_EQ(area->GetFillColor(), 0xFF00FFu);
}

// Every test in this fixture gets its own temporary skin folder, set without a trailing slash.
// TearDown clears the setting and deletes the folder.
class SkinFolderTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable char array and
        // not a string literal.
        char pattern[] = "/tmp/quorvik-skin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        Manager::SetSkinFolder(m_dir);
    }
    void TearDown() override {
        Manager::SetSkinFolder("");
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode writes the header bytes, NULs included, unchanged.
        std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    }
    std::string m_dir;
};

// Builds the start of a PNG. The 16-byte prefix is given with an explicit length because it
// contains NUL bytes. Width and height follow as 4 bytes each, most significant byte first (300
// becomes 00 00 01 2C), and then 5 more bytes, for 29 bytes in total.
std::string pngHeader(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0", 5);
}

// Each size is read from the file's header bytes. On failure the test expects both outputs reset
// to 0 from their -1 starting values.
TEST_F(SkinFolderTest, ImageSizesComeFromTheFileHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {"a.png", pngHeader(300, 120), true, 300, 120},
        {"truncated.png", pngHeader(300, 120).substr(0, 20), false, 0, 0},
        {"a.gif", std::string("GIF89a\x40\x01\xF0\x00", 10), true, 320, 240},
        {"a.bmp", "BM" + std::string(16, '\0') + std::string("\x10\0\0\0\xF0\xFF\xFF\xFF", 8), true, 16, 16},
        {"a.ico", std::string("\0\0\1\0\1\0\0\x20", 8) + std::string(14, '\0'), true, 256, 32},
        {"a.jpg", std::string("\xFF\xD8\xFF\xC0\0\x11\x08\x00\x78\x01\x2C", 11), true, 300, 120},
        {"text.png", "not an image", false, 0, 0},
        {"empty.png", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        write(c.name, c.bytes);
        int w = -1, h = -1;
        // The skin folder has no trailing slash, so the separator is added here.
        EXPECT_EQ(MRender::GetImageSize(m_dir + "/" + c.name, w, h), c.ok) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
    int w = -1, h = -1;
    EXPECT_FALSE(MRender::GetImageSize(m_dir + "/missing.png", w, h));
}

TEST_F(SkinFolderTest, PicturesAndIconsResolveAgainstTheSkinFolder) {
    // The subfolder is made first, since ofstream does not create directories.
    std::system(("mkdir -p '" + m_dir + "/device'").c_str());
    write("device/m1.png", pngHeader(420, 310));
    write("DeviceDriver.ico", std::string("\0\0\1\0\1\0\x30\x30", 8) + std::string(14, '\0'));
    // Backslashes in a skin-relative name become slashes, and the skin folder is prefixed; an
    // absolute path is returned as it is.
    EXPECT_EQ(MRender::ResolveSkinPath("device\\m1.png"), m_dir + "/device/m1.png");
    EXPECT_EQ(MRender::ResolveSkinPath("/abs/x.png"), "/abs/x.png");
    auto* picture = make<MPicture>("MPicture", 31);
    // SetImage reads the picture's size from the resolved file and keeps the mode it is given.
    picture->SetImage("device\\m1.png", 1);
    EXPECT_EQ(picture->GetImageWidth(), 420);
    EXPECT_EQ(picture->GetImageHeight(), 310);
    EXPECT_EQ(picture->GetImageMode(), 1);
    picture->SetImage("device\\missing.png", 1);  // a missing picture is 0 x 0
    EXPECT_EQ(picture->GetImageWidth(), 0);
    // The icon handle is non-zero and maps back to the path it was loaded from. A missing file
    // gives handle 0, and handle 0 maps to an empty path.
    const HICON icon = MRender::LoadIconFromFile(m_dir + "/DeviceDriver.ico");
    EXPECT_NE(icon, 0u);
    EXPECT_EQ(MRender::GetIconPath(icon), m_dir + "/DeviceDriver.ico");
    EXPECT_EQ(MRender::LoadIconFromFile(m_dir + "/nothing.ico"), 0u);
    EXPECT_EQ(MRender::GetIconPath(0), "");
}

TEST_F(ControlTest, TextsColoursAndMarkersKeepWhatTheyAreGiven) {
    auto* title = make<MText>("MText", 35);
    // Every setter here must read back exactly what it was given, including a non-Latin font name
    // and a colour with its top byte set.
    title->SetFont("黑体", 18, true);
    title->SetTextColor(0xFFFFFFFF);
    title->SetAlignment(1);
    title->SetVAlignment(4);
    title->SetWordWrap(true);
    title->SetTooltip("tip");
    EXPECT_EQ(title->GetFontName(), "黑体");
    EXPECT_EQ(title->GetFontWidth(), 18);
    EXPECT_TRUE(title->IsBold());
    EXPECT_EQ(title->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(title->GetAlignment(), 1);
    EXPECT_EQ(title->GetVAlignment(), 4);
    EXPECT_TRUE(title->GetWordWrap());
    EXPECT_EQ(title->GetTooltip(), "tip");
    title->SetFontName("Open Sans Semibold");
    title->SetFontWidth(20);
    EXPECT_EQ(title->GetFontName(), "Open Sans Semibold");
    EXPECT_EQ(title->GetFontWidth(), 20);

    auto* marker = make<CRoundArea>("CRoundArea", 60);
    marker->SetColor(Manager::m_select_color);
    // m_select_color is atomic, so it is read here with load() for the comparison.
    EXPECT_EQ(marker->GetColor(), Manager::m_select_color.load());
    EXPECT_NE(dialog.CreateControl("MText", 61, Rect{}, "inside", marker), nullptr);  // holds controls

    auto* palette = make<MPalette>("MPalette", 226);
    // The top byte is dropped, so 0xFF123456 reads back as 0x123456.
    palette->SetSelectColor(0xFF123456);  // colours are 24-bit
    EXPECT_EQ(palette->GetSelectColor(), 0x123456u);

    auto* list = make<CDeviceList>("CDeviceList", 57);
    list->SetVersionDesc("Firmware");
    EXPECT_EQ(list->GetVersionDesc(), "Firmware");

    auto* link = make<CTextButton>("CTextButton", 37);
    auto* help = make<CHelpButton>("CHelpButton", 38);
    link->SetTitle("www.example.org");
    help->SetTooltip("what this does");
    // Link and help buttons notify a click with the same code 2 as plain buttons.
    EXPECT_TRUE(user.click(dialog, 37));
    EXPECT_TRUE(user.click(dialog, 38));
    EXPECT_EQ(dialog.notes, (std::vector<Note>{{37, 2, 0}, {38, 2, 0}}));
}

TEST_F(ControlTest, IconButtonKeepsItsIcon) {
    auto* rec = make<CIconButton>("CIconButton", 172);
    // The icon path is kept exactly as given, backslash included.
    rec->SetIconImage("icon\\icon_rec.png");
    rec->SetTitle("Record");
    EXPECT_EQ(rec->GetIconImage(), "icon\\icon_rec.png");
    EXPECT_TRUE(user.click(dialog, 172));
}

}  // namespace
}  // namespace DUI::test

namespace DUI::test {
namespace {

// Add returns the new image's index. Remove shifts the later images down, so after removing index
// 0 only indexes 0 and 1 remain, and Replace at 2 is refused. An out-of-range index reads as an
// empty name.
TEST(ImageListTest, IndexesFollowAddsAndRemovals) {
    MImageList list;
    EXPECT_EQ(list.Add("icon\\tab_home.png"), 0);
    EXPECT_EQ(list.Add("icon\\tab_key.png"), 1);
    EXPECT_EQ(list.Add("icon\\tab_dpi.png"), 2);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImage(0), "icon\\tab_key.png");
    EXPECT_TRUE(list.Replace(1, "icon\\tab_set.png"));
    EXPECT_FALSE(list.Replace(2, "x"));
    EXPECT_FALSE(list.Remove(-1));
    EXPECT_EQ(list.GetImage(5), "");
    EXPECT_EQ(list.GetImageCount(), 2);
    list.RemoveAll();
    EXPECT_EQ(list.GetImageCount(), 0);
}

// Manager settings are static and shared by every test, so both values are saved first and
// restored at the end.
TEST(ManagerTest, SettingsAreSharedAndTheAccentColourIsAtomic) {
    const std::uint32_t accent = Manager::m_select_color;
    Manager::m_select_color = 0x00FF00;
    std::uint32_t seen = 0;
    // Joining the thread before the check ensures the reader has finished before seen is compared.
    std::thread reader([&seen] { seen = Manager::m_select_color; });
    reader.join();
    EXPECT_EQ(seen, 0x00FF00u);
    Manager::m_select_color = accent;
    const std::string font = Manager::GetFontName();
    Manager::SetFontName("Open Sans Semibold");
    EXPECT_EQ(Manager::GetFontName(), "Open Sans Semibold");
    Manager::SetFontName(font);
}

}  // namespace
}  // namespace DUI::test
