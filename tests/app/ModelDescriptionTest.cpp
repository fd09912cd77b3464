// Loading a model description into the main window's state and controls: the
// database switch, the forward-only element order, switches that change only
// when their element is there, callout rects, key defaults and list geometry.
#include "app/ModelControls.h"
#include "model/ModelDescriptionLoader.h"

#include "../model/ModelTestFolder.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <gtest/gtest.h>

#include <climits>

namespace quorvik {
namespace {

using test::ModelTestFolder;

// A complete description in the required order.
const char* const kLitDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<mouse>
  <image_file mouse_img="lit.png"/>
  <menu light="1"/>
  <custom show_dpitips="1" show_savetips="0" show_lod="1" show_sensor="true"/>
  <firmware url="https://example.com/fw/lit"/>
  <mouse_key>
    <key name="90" key_value="0" direction="0" rect="120#300#85" func_desc="106" func_type="1" func_value="1"/>
    <key name="91" key_value="1" direction="1" rect="280#340#130" func_desc="107" func_type="1" func_value="3"/>
    <key name="999" key_value="5" direction="1" rect="232#340#180" func_desc="142" func_type="5" func_value="3"/>
  </mouse_key>
  <mouse_info>
    <dpi_info default_dpi="1" dpi_count="4"><dpi_1 value="400" color="#FF0000"/></dpi_info>
    <report_rate default_value="1"/>
    <light_info>
      <light_1 enable="1"/><light_2 enable="0"/><light_4 enable="1"/><light_6 enable="1"/>
    </light_info>
  </mouse_info>
</mouse>
)";

// The main window's controls as a test holds them; the lighting tab is index 4.
struct Window {
    // Both ModelControls hooks write to these fields through pointers or captures, so a test can
    // inspect them directly after a load.
    DUI::MPicture picture;
    DUI::MTabCtrl tabs;
    DUI::MouseCtrl buttons;
    DUI::MouseKeyCtrl list;
    // Default client area; a height of 788 is the height at which the list tests expect a layout
    // scale of 1.0.
    DUI::Rect client{0, 0, 1300, 788};
    // Counts calls to the relayoutPages hook, so a test can tell whether a load asked for a page
    // relayout.
    int pageLayouts = 0;
    // Counts calls to the relayoutPerformancePage hook; it stays at zero when a load never calls
    // that hook.
    int performanceLayouts = 0;

    // Six tabs are added, so index 4 (the lighting tab) and its neighbours exist before any load
    // touches them.
    Window() {
        for (int i = 0; i < 6; ++i) tabs.AddItem(i + 1, "tab", "");
    }
    // Every lambda captures this, so the returned controls must not outlive the Window. clientRect
    // reads client when it is called, so a change to client before a load is seen.
    ModelControls controls() {
        ModelControls c;
        c.modelPicture = &picture;
        c.tabs = &tabs;
        c.buttonPicture = &buttons;
        c.buttonList = &list;
        c.clientRect = [this] { return client; };
        c.relayoutPages = [this] { ++pageLayouts; };
        c.relayoutPerformancePage = [this] { ++performanceLayouts; };
        return c;
    }
};

// Each test gets a fresh folder, window and description. Within one test the description and
// controls carry over from one load to the next, which the "previous model" tests rely on.
class ModelDescriptionTest : public ::testing::Test {
protected:
    // Builds new controls on each call and takes the model entries for deviceType from the folder.
    // It returns the loader's result, which is false in these tests when no description could be
    // read.
    bool load(int deviceType) {
        return loadModelDescription(description, window.controls(), folder.sources(deviceType));
    }

    ModelTestFolder folder;
    Window window;
    // Reused across loads, so anything a later load leaves alone still shows the earlier model's
    // values.
    DeviceDescription description;
};

TEST_F(ModelDescriptionTest, CompleteFileSetsEverything) {
    folder.writeDescription("lit", kLitDescription);
    folder.writePicture("lit.png", 200, 100);
    // The lighting tab is hidden first, so seeing it visible afterwards proves that menu light="1"
    // switched it on.
    window.tabs.SetItemVisible(4, false);

    ASSERT_TRUE(load(1));

    // The name and stem come from the folder's model entry for device type 1; the XML holds
    // neither.
    EXPECT_EQ(description.modelName, "Lit Mouse");
    EXPECT_EQ(description.modelStem, "lit");
    // Loading a model points the settings store at that model's database and opens it.
    EXPECT_EQ(SettingsStore::instance().databasePath(), folder.databasePath("lit"));
    EXPECT_TRUE(SettingsStore::instance().isOpen());

    // The image path is "device/" joined with the mouse_img attribute.
    EXPECT_EQ(window.picture.GetImage(), "device/lit.png");
    EXPECT_EQ(window.picture.GetImageMode(), 1);
    // The 200x100 picture is right-aligned 150 from the 1300-wide client and placed at top 120:
    // right 1300 - 150 = 1150, left 1150 - 200 = 950, bottom 120 + 100 = 220.
    EXPECT_EQ(window.picture.GetRect(), (DUI::Rect{1300 - (200 + 150), 120, 1300 - 150, 220}));

    EXPECT_TRUE(description.lightingTabVisible);
    EXPECT_TRUE(window.tabs.IsItemVisible(4));
    // A present menu element triggers exactly one page relayout.
    EXPECT_EQ(window.pageLayouts, 1);

    EXPECT_TRUE(description.showDpiPopup);
    EXPECT_FALSE(description.showSaveWait);
    EXPECT_TRUE(description.showLiftOff);
    EXPECT_FALSE(description.showSensor) << "only the number 1 switches on";
    // A present custom element triggers exactly one relayout of the performance page.
    EXPECT_EQ(window.performanceLayouts, 1);
    EXPECT_EQ(description.firmwareLink, "https://example.com/fw/lit");

    const auto items = window.buttons.GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "T90");
    EXPECT_EQ(items[0].keyValue, 0);
    EXPECT_EQ(items[0].direction, 0);
    // rect "120#300#85" is split as x1#x2#y, giving a horizontal callout from (120, 85) to (300,
    // 85).
    EXPECT_EQ(items[0].from, (DUI::Point{120, 85}));
    EXPECT_EQ(items[0].to, (DUI::Point{300, 85}));
    EXPECT_EQ(items[1].direction, 1);
    EXPECT_EQ(items[2].name, "") << "an id without a text gives an empty name";
    EXPECT_EQ(items[2].keyValue, 5);

    const auto rows = window.list.GetItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "T91");
    EXPECT_EQ(rows[1].desc, "T107");
    EXPECT_EQ(rows[2].desc, "T142");
    EXPECT_EQ(rows[2].keyValue, 5);
    EXPECT_EQ(window.buttons.GetSelectItem(), 0);
    EXPECT_EQ(window.list.GetSelectItem(), 0);
    // The list's geometry is worked out from the key count and the scale of the 788-high client.
    EXPECT_EQ(window.list.GetRect(), buttonListRect(3, 1.0f));

    ASSERT_EQ(description.keyDefaults.size(), 3u);
    // The third key (name 999) shows how a key element maps onto KeyBinding. key_value 5 fills
    // both key_code and layout_value, name gives layout_desc, func_type, func_value and func_desc
    // give the macro fields, and the two extra macro values stay zero.
    const KeyBinding& dpi = description.keyDefaults[2];
    EXPECT_EQ(dpi.key_code, 5);
    EXPECT_EQ(dpi.layout_value, 5);
    EXPECT_EQ(dpi.layout_desc, "999");
    EXPECT_EQ(dpi.macro_type, 5);
    EXPECT_EQ(dpi.macro_value, 3);
    EXPECT_EQ(dpi.macro_value2, 0);
    EXPECT_EQ(dpi.macro_value3, 0);
    EXPECT_EQ(dpi.macro_desc, "142");
    EXPECT_EQ(description.keyDefaults[0].macro_desc, "106");

    // light_3 and light_5 are absent and keep their previous (initial) value.
    EXPECT_EQ(description.lightEnabled, (std::array<bool, 6>{true, false, false, true, false, true}));
    EXPECT_TRUE(description.offersLightMode(0));
    EXPECT_TRUE(description.offersLightMode(4));
    EXPECT_FALSE(description.offersLightMode(2));
    EXPECT_FALSE(description.offersLightMode(6));
}

// Each case first sets the tab and the flag to the opposite of the expected result, so a pass
// proves the load wrote them. A present menu element without light="1", including one with no
// light attribute, hides the tab.
TEST_F(ModelDescriptionTest, LightAttributeShowsTheTabOnlyForOne) {
    struct Case {
        const char* name;
        const char* element;
        bool visible;
    };
    const Case cases[] = {
        {"zero", R"(<menu light="0"/>)", false},         {"empty", R"(<menu light=""/>)", false},
        {"word true", R"(<menu light="true"/>)", false}, {"two", R"(<menu light="2"/>)", false},
        {"missing attribute", R"(<menu/>)", false},      {"one", R"(<menu light="1"/>)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.tabs.SetItemVisible(4, !c.visible);
        description.lightingTabVisible = !c.visible;
        // The file holds only the menu element, so no other part of the loader changes anything
        // between cases.
        folder.writeDescription("lit", std::string("<mouse>") + c.element + "</mouse>");
        ASSERT_TRUE(load(1));
        EXPECT_EQ(description.lightingTabVisible, c.visible);
        EXPECT_EQ(window.tabs.IsItemVisible(4), c.visible);
        EXPECT_TRUE(window.tabs.IsItemVisible(3)) << "only the lighting tab changes";
    }
}

// The text is cut at the first two '#' characters. Missing fields read as 0, and a field with no
// leading digits reads as 0. In "1#2#3#4" the third field is "3#4", whose leading digits give 3.
TEST(CalloutRectTest, SplitsAtTheFirstTwoHashes) {
    struct Case {
        const char* text;
        CalloutLine line;
    };
    const Case cases[] = {
        {"120#300#85", {120, 300, 85}},
        {"85", {0, 0, 85}},        // one number: y only
        {"120#85", {120, 0, 85}},  // two numbers: x1 and y
        {"", {0, 0, 0}},
        {"##", {0, 0, 0}},
        {"-5#10#20", {-5, 10, 20}},
        {"1#2#3#4", {1, 2, 3}},  // the rest after the second '#' reads its leading digits
        {"x#y#z", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCalloutRect(c.text), c.line);
    }
}

// The expected rects encode left = 230 + cut(15s) + cut(10s), top = 80 + cut(50s) + cut(40s),
// right = 230 + cut(15s) + cut(220s), and bottom = top + cut(10s) + count * (15 + cut(30s)) + 200.
// Here s is the scale and cut drops the fraction.
TEST(ButtonListRectTest, ProductsWithTheScaleAreCutTowardZero) {
    struct Case {
        const char* name;
        int count;
        float scale;
        DUI::Rect rect;
    };
    // At 1080 / 788: 10s = 13.7, 15s = 20.6, 30s = 41.1, 40s = 54.8, 50s = 68.5, 220s = 301.5.
    const float big = 1080.0f / 788.0f;
    // At scale 1 with six buttons the bottom is 170 + 10 + 6 * (15 + 30) + 200 = 650. At 1080/788
    // it is 202 + 13 + 6 * (15 + 41) + 200 = 751.
    const Case cases[] = {
        {"design size, six buttons", 6, 1.0f, {255, 170, 465, 170 + 10 + 6 * 45 + 200}},
        {"no buttons", 0, 1.0f, {255, 170, 465, 380}},
        {"1080 high, six buttons",
         6,
         big,
         {230 + 20 + 13, 80 + 68 + 54, 230 + 20 + 301, 202 + 13 + 6 * 56 + 200}},
        {"zero height", 2, 0.0f, {230, 80, 230, 80 + 2 * 15 + 200}},
        {"absurd count stays in range", INT_MAX, 1.0f, {255, 170, 465, INT_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buttonListRect(c.count, c.scale), c.rect);
    }
    // The scale is the client height over 788; the width plays no part in the expected value.
    EXPECT_FLOAT_EQ(layoutScale({0, 0, 1920, 1080}), big);
}

// The client is resized before the load; the list uses the height read during the load, not the
// height when the window was built.
TEST_F(ModelDescriptionTest, ListIsSizedWithTheCurrentClientHeight) {
    folder.writeDescription("lit", kLitDescription);
    window.client = {0, 0, 1920, 1080};
    ASSERT_TRUE(load(1));
    EXPECT_EQ(window.list.GetRect(), buttonListRect(3, 1080.0f / 788.0f));
}

TEST_F(ModelDescriptionTest, KeysBeforeImageFileAreBehindTheSearch) {
    // image_file is looked for first; once it is found, mouse_key lies behind
    // the forward-only search, so the previous model's buttons stay.
    folder.writeDescription("lit", kLitDescription);
    ASSERT_TRUE(load(1));
    folder.writePicture("other.png", 300, 100);
    folder.writeDescription("plain", R"(<mouse>
      <mouse_key><key name="92" key_value="2" rect="1#2#3"/></mouse_key>
      <image_file mouse_img="other.png"/>
    </mouse>)");

    ASSERT_TRUE(load(2));
    EXPECT_EQ(window.picture.GetImage(), "device/other.png");
    // The new 300-wide picture moves to left 1150 - 300 = 850, even though the key list before it
    // was skipped.
    EXPECT_EQ(window.picture.GetRect(), (DUI::Rect{850, 120, 1150, 220}));
    EXPECT_EQ(window.buttons.GetItemCount(), 3);
    EXPECT_EQ(window.list.GetItemKeyName(0), "T90");
    EXPECT_EQ(description.keyDefaults.size(), 3u);
}

// The rect is preset to {5, 6, 7, 8}, so it staying put proves that neither a missing file nor a
// one-pixel-wide picture moves it.
TEST_F(ModelDescriptionTest, PictureWithoutWidthIsNotMoved) {
    struct Case {
        const char* name;
        int width;  // 0: no file at all
    };
    for (const Case c : {Case{"missing picture", 0}, Case{"one pixel wide", 1}}) {
        SCOPED_TRACE(c.name);
        if (c.width) folder.writePicture("thin.png", c.width, 50);
        folder.writeDescription("lit", c.width ? R"(<mouse><image_file mouse_img="thin.png"/></mouse>)"
                                               : R"(<mouse><image_file mouse_img="none.png"/></mouse>)");
        window.picture.SetRect({5, 6, 7, 8});
        ASSERT_TRUE(load(1));
        EXPECT_EQ(window.picture.GetImageWidth(), c.width);
        EXPECT_EQ(window.picture.GetRect(), (DUI::Rect{5, 6, 7, 8}));
    }
}

// A 1150-pixel right edge less INT_MAX still fits in an int. The bottom, 120 + INT_MAX, would
// overflow and is expected to stop at INT_MAX.
TEST_F(ModelDescriptionTest, HugePictureIsPlacedWithoutOverflow) {
    folder.writePicture("huge.png", INT_MAX, INT_MAX);
    folder.writeDescription("lit", R"(<mouse><image_file mouse_img="huge.png"/></mouse>)");
    ASSERT_TRUE(load(1));
    EXPECT_EQ(window.picture.GetRect(), (DUI::Rect{1300 - 150 - INT_MAX, 120, 1150, INT_MAX}));
}

// The second model has only a firmware element, so every other part must keep the lit model's
// values.
TEST_F(ModelDescriptionTest, AbsentElementsKeepThePreviousModelsState) {
    folder.writeDescription("lit", kLitDescription);
    folder.writeDescription("plain", R"(<mouse><firmware url=""/></mouse>)");
    ASSERT_TRUE(load(1));
    const DeviceDescription lit = description;
    // The counters are reset so the checks below see only calls made by the second load.
    window.pageLayouts = window.performanceLayouts = 0;

    ASSERT_TRUE(load(2));
    EXPECT_EQ(description.modelName, "Plain Mouse");
    EXPECT_EQ(SettingsStore::instance().databasePath(), folder.databasePath("plain"));
    EXPECT_TRUE(description.lightingTabVisible) << "no menu element: the tab stays as the lit model left it";
    EXPECT_TRUE(window.tabs.IsItemVisible(4));
    // Neither relayout hook runs when its element is absent.
    EXPECT_EQ(window.pageLayouts, 0);
    EXPECT_EQ(window.performanceLayouts, 0);
    EXPECT_EQ(description.showDpiPopup, lit.showDpiPopup);
    EXPECT_EQ(description.showLiftOff, lit.showLiftOff);
    EXPECT_EQ(description.firmwareLink, "") << "a present firmware element replaces the link";
    EXPECT_EQ(description.keyDefaults.size(), lit.keyDefaults.size());
    EXPECT_EQ(window.buttons.GetItemCount(), 3);
    EXPECT_EQ(description.lightEnabled, lit.lightEnabled);
    EXPECT_EQ(window.picture.GetImage(), "device/lit.png");
}

// A present but empty mouse_key element clears the defaults, both controls, and the list geometry
// for zero keys.
TEST_F(ModelDescriptionTest, EmptyKeyListClearsTheButtons) {
    folder.writeDescription("lit", kLitDescription);
    folder.writeDescription("plain", R"(<mouse><mouse_key/></mouse>)");
    ASSERT_TRUE(load(1));
    ASSERT_TRUE(load(2));
    EXPECT_TRUE(description.keyDefaults.empty());
    EXPECT_EQ(window.buttons.GetItemCount(), 0);
    EXPECT_EQ(window.list.GetItemCount(), 0);
    EXPECT_EQ(window.list.GetRect(), buttonListRect(0, 1.0f));
}

// Each case first reloads the lit model, so "unchanged" always means lit's state. A failed read
// still switches and opens the new model's database and updates the stem, but keeps every other
// value.
TEST_F(ModelDescriptionTest, UnreadableFileStillSwitchesTheDatabase) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"empty file", ""},
        {"not well formed", R"(<mouse><menu light="0"></mouse>)"},
        {"other root", R"(<device><menu light="0"/></device>)"},
        {"binary junk", "\x01\x02\xff\xfe<<<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeDescription("lit", kLitDescription);
        ASSERT_TRUE(load(1));
        const DeviceDescription lit = description;
        const auto items = window.buttons.GetItems();

        // With no text, the plain description is deleted, so the load finds no file at all.
        if (c.text)
            folder.writeDescription("plain", c.text);
        else
            std::remove((folder.programFolder() + "device/plain.xml").c_str());
        EXPECT_FALSE(load(2));
        EXPECT_EQ(SettingsStore::instance().databasePath(), folder.databasePath("plain"));
        EXPECT_TRUE(SettingsStore::instance().isOpen());
        EXPECT_EQ(description.modelStem, "plain");
        EXPECT_EQ(description.lightingTabVisible, lit.lightingTabVisible);
        EXPECT_TRUE(window.tabs.IsItemVisible(4));
        EXPECT_EQ(description.firmwareLink, lit.firmwareLink);
        EXPECT_EQ(description.keyDefaults.size(), lit.keyDefaults.size());
        EXPECT_EQ(window.buttons.GetItems().size(), items.size());
        EXPECT_EQ(window.picture.GetImage(), "device/lit.png");
    }
}

// The folder has no model entry for device type 7. The name and stem are cleared and the store
// follows the empty stem, but the firmware link keeps the lit value.
TEST_F(ModelDescriptionTest, NoMatchingModelGivesAnEmptyStem) {
    folder.writeDescription("lit", kLitDescription);
    ASSERT_TRUE(load(1));
    EXPECT_FALSE(load(7));
    EXPECT_EQ(description.modelName, "");
    EXPECT_EQ(description.modelStem, "");
    EXPECT_EQ(SettingsStore::instance().databasePath(), folder.databasePath(""));
    EXPECT_EQ(description.firmwareLink, "https://example.com/fw/lit");
}

// A copy of the second entry is appended with device type 1, so two entries match. The earlier
// entry still decides the stem.
TEST_F(ModelDescriptionTest, FirstMatchingModelWins) {
    folder.writeDescription("lit", kLitDescription);
    ModelSources sources = folder.sources(1);
    DeviceModelEntry second = sources.models[1];
    second.device_type = 1;
    sources.models.push_back(second);
    ASSERT_TRUE(loadModelDescription(description, window.controls(), sources));
    EXPECT_EQ(description.modelStem, "lit");
}

// A stem containing "../" would reach outside.xml one folder up. The load fails, no controls are
// filled, and the store stays closed, yet the stem is still recorded.
TEST_F(ModelDescriptionTest, StemNamingAnotherFolderIsNotRead) {
    // A description outside device/ that a stem with '/' would reach.
    writeFileAtomically(folder.programFolder() + "outside.xml", kLitDescription);
    ModelSources sources = folder.sources(1);
    sources.models[0].device_attr = "../outside";
    EXPECT_FALSE(loadModelDescription(description, window.controls(), sources));
    EXPECT_EQ(description.modelStem, "../outside");
    EXPECT_FALSE(SettingsStore::instance().isOpen()) << "the store refuses the stem as well";
    EXPECT_EQ(window.buttons.GetItemCount(), 0);
    EXPECT_EQ(description.firmwareLink, "");
}

TEST_F(ModelDescriptionTest, ElementsOutOfOrderAreNotFound) {
    // firmware before menu: once menu is found, firmware lies behind the search.
    folder.writeDescription("lit", R"(<mouse>
      <firmware url="https://example.com/a"/>
      <menu light="0"/>
      <custom show_dpitips="1"/>
    </mouse>)");
    // menu is found, so light="0" hides the tab, and custom after it is still read. The firmware
    // element before menu is never seen.
    ASSERT_TRUE(load(1));
    EXPECT_FALSE(description.lightingTabVisible);
    EXPECT_TRUE(description.showDpiPopup);
    EXPECT_EQ(description.firmwareLink, "");

    // mouse_info before mouse_key: the keys are read, the lighting modes are not.
    folder.writeDescription("lit", R"(<mouse>
      <mouse_info><light_info><light_1 enable="1"/></light_info></mouse_info>
      <mouse_key><key name="90"/></mouse_key>
    </mouse>)");
    // The key list is read, but light_1 is never applied because mouse_info came first.
    ASSERT_TRUE(load(1));
    EXPECT_EQ(window.buttons.GetItemCount(), 1);
    EXPECT_FALSE(description.lightEnabled[0]);

    // light_2 before light_1: the search for light_1 passes it, so it is never found.
    folder.writeDescription("lit", R"(<mouse>
      <mouse_info><light_info><light_2 enable="1"/><light_1 enable="1"/></light_info></mouse_info>
    </mouse>)");
    ASSERT_TRUE(load(1));
    // light_1 is read after the skipped light_2, so only index 0 is set; the rest keep their
    // initial false.
    EXPECT_EQ(description.lightEnabled, (std::array<bool, 6>{true, false, false, false, false, false}));
}

// Inside mouse_info, light_info is found even ahead of dpi_info and report_rate; light_3 sets
// index 2.
TEST_F(ModelDescriptionTest, LightInfoMayStandAnywhereInMouseInfo) {
    folder.writeDescription("lit", R"(<mouse><mouse_info>
      <light_info><light_3 enable="1"/></light_info>
      <dpi_info dpi_count="2"/>
      <report_rate default_value="1"/>
    </mouse_info></mouse>)");
    ASSERT_TRUE(load(1));
    EXPECT_TRUE(description.lightEnabled[2]);
}

// A default ModelControls has no pointers or hooks, yet the description is still filled from the
// file.
TEST_F(ModelDescriptionTest, MissingControlsAndHooksAreSkipped) {
    folder.writeDescription("lit", kLitDescription);
    ASSERT_TRUE(loadModelDescription(description, ModelControls{}, folder.sources(1)));
    EXPECT_EQ(description.keyDefaults.size(), 3u);
    EXPECT_TRUE(description.showDpiPopup);
}

}  // namespace
}  // namespace quorvik
