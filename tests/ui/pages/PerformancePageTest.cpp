// The performance page driven as a user drives it (click, choose, type and
// leave, drag and release) on a headless dialog, checked in the settings
// store and in the tasks the page queues; filling from the store, device
// notifications, factory values and the option groups a model hides.
#include "PageTestFixture.h"
#include "../toolkit/TestDialog.h"

#include "base/FileIo.h"
#include "device/DeviceTask.h"
#include "store/SettingsStore.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/PerformancePage.h"
#include "ui/toolkit/CCheckButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/DPIControl.h"
#include "ui/toolkit/DPISlider.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MTabLayout.h"
#include "ui/toolkit/NumberEdit.h"
#include "ui/toolkit/ReporteCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace quorvik {
namespace {

using Page = PerformancePage;
// Sensor 99 takes the default slider scale, which the cases below show as 1..520 positions of 50
// dpi each, so 1600 dpi sits at position 32 and 26000 at 520.
constexpr int kDefaultSensor = 99;  // a sensor id without a scale of its own
// Id of the tab layout that holds the page. It is created at {200, 80, 1280, 738} and
// expectTidyLayout measures every panel against it.
constexpr int kContainerId = 52;

// Builds the page on a headless dialog at the main window's size, with an open settings store, one
// profile, one mouse model and a DPI popup. Tests then act through `user` and read results from
// the store, the controls and `host`.
class PerformancePageTest : public test::PagesFixture {
protected:
    // The base SetUp makes the temporary root and selects language 1033, so the folders below go
    // under that root.
    void SetUp() override {
        PagesFixture::SetUp();
        const std::string user = m_root + "/user/";
        ASSERT_TRUE(createFolderPath(user + "db"));
        ASSERT_TRUE(createFolderPath(m_root + "/program/device"));
        // The units of the sleep times, beside the fixture's texts.
        ASSERT_TRUE(writeFileAtomically(m_root + "/program/language/1033.lan",
                                        "[LAN]\n20=t20\n23=t23\n25=t25\n537=t537\n538=t538\n"));
        // The store opens under the name "perf". The model below uses the same word as its
        // device_attr, and the reset tests write their description to program/device/perf.xml.
        ASSERT_TRUE(store().openForModel(user, "perf"));
        host.profile = store().addProfile(ProfileRecord{0, "Profile 1", "", 0, 0});
        ASSERT_GT(host.profile, 0);

        // A single model of device type 1, matching host.sources.deviceType. The page finds its
        // folders and the store through host.sources, not through globals.
        DeviceModelEntry model;
        model.name = "Perf Mouse";
        model.device_type = 1;
        model.device_attr = "perf";
        host.sources.programFolder = m_root + "/program/";
        host.sources.userDataFolder = user;
        host.sources.models = {model};
        host.sources.deviceType = 1;
        host.sources.store = &store();

        // Runs while dialog.open creates the window, so the page's controls exist, inside the
        // container, before open returns.
        dialog.build = [this](DUI::test::TestDialog& d) {
            DUI::MControl* container = d.CreateArea("MTabLayout", kContainerId, {200, 80, 1280, 738});
            page.build(d, container);
        };
        // Every control notification of the dialog goes to the page. This is how user.click,
        // choose, drag and type reach the page's handlers.
        dialog.react = [this](DUI::test::TestDialog&, int id, int code, std::intptr_t param) {
            return page.onMessage(id, code, param);
        };
        // Non-zero means the window was created. The page's owner window is set from it right
        // after.
        ASSERT_NE(dialog.open("Main", 1300, 788), 0u);
        host.owner = dialog.GetSafeHwnd();
        // The popup is owned by the dialog and must exist before host.popup points at it, because
        // choosing or editing a stage may show it.
        ASSERT_TRUE(popup.create(dialog.GetSafeHwnd()));
        host.popup = &popup;
        // Design size at scale 1, the first row of the layout table, so the tidy-layout checks
        // start from known places.
        page.layout({0, 0, 1300, 788}, 1.0f);
        // Rate level 4 gives the four-entry report rate list. Tests that need the fast rates raise
        // the level themselves.
        page.setDeviceIdentity(kDefaultSensor, 4);
    }

    // The popup goes first because the dialog owns it. The store is closed before the base
    // TearDown deletes the folder that holds its files.
    void TearDown() override {
        popup.DestroyWindow();
        dialog.DestroyWindow();
        store().close();
        PagesFixture::TearDown();
    }

    static SettingsStore& store() { return SettingsStore::instance(); }

    // Reads a key of the host's profile as text, which is the form every check below compares
    // against.
    std::string value(const std::string& key) {
        std::string text;
        store().getConfigValue(host.profile, key, text);
        return text;
    }
    // Each pair is written to the host's profile, and a failing key is named. The ASSERT ends only
    // this helper, so the test goes on after reporting.
    void set(const std::map<std::string, std::string>& values) {
        for (const auto& [key, text] : values) ASSERT_TRUE(store().setConfigValue(host.profile, key, text)) << key;
    }
    // Six stages 400..2400 with distinct colours, stage `index` stored as selected.
    void setSixStages(int index) {
        set({{"dpi_count", "6"}, {"dpi_index", std::to_string(index)}});
        // Stage i gets 400 × (i + 1) dpi, i.e. 400, 800, … 2400, and colour 0x10 + i. So stage 3's
        // colour is 19, which the colour test relies on when the chooser is cancelled.
        for (int i = 0; i < 6; ++i)
            set({{"dpi_group" + std::to_string(i) + "_value", std::to_string(400 * (i + 1))},
                 {"dpi_group" + std::to_string(i) + "_rgb", std::to_string(0x10 + i)}});
    }
    // Counts are reset before each action so that the task and save-wait checks see only what that
    // action caused.
    void clearTasks() {
        host.tasks.clear();
        host.saveWaits = 0;
    }

    // Looks a control up by id as type T. A failed lookup is recorded along with the id.
    template <class T>
    T& control(int id) {
        T* c = dialog.GetControlAs<T>(id);
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    DUI::DPIControl& stages() { return control<DUI::DPIControl>(Page::kStageListId); }
    DUI::DPISlider& slider() { return control<DUI::DPISlider>(Page::kSliderId); }
    DUI::ReporteCtrl& rates() { return control<DUI::ReporteCtrl>(Page::kRateListId); }
    // The dpi of each stage in list order, compared against whole vectors in the checks.
    std::vector<int> stageValues() {
        std::vector<int> values;
        for (const auto& s : stages().GetStages()) values.push_back(s.dpi);
        return values;
    }

    // Members are built in declaration order, so host exists before page takes a reference to it,
    // and the page outlives the dialog, which is destroyed first.
    test::FakePageHost host;
    Page page{host};
    DPIMsgDlg popup;
    DUI::test::TestDialog dialog;
};

// A fresh build, before any fill, already has the stage count box, the sleep list and the lift-off
// pair with their defaults.
TEST_F(PerformancePageTest, BuiltWithItsFixedListsAndDefaults) {
    auto& count = control<DUI::MComboBox>(Page::kStageCountId);
    ASSERT_EQ(count.GetItemCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(count.GetItemData(i), i + 1);
    EXPECT_EQ(count.GetCurData(), 6);

    // Each sleep entry's data is its time in tens of seconds: 10 s is 1, 1 minute is 6, 30 minutes
    // is 180. Text 538 is the seconds unit and 537 the minutes unit.
    auto& sleep = control<DUI::MComboBox>(Page::kSleepId);
    const std::vector<std::pair<std::string, int>> expected = {{"10 t538", 1}, {"30 t538", 3}, {"1 t537", 6},
                                                               {"2 t537", 12}, {"6 t537", 36}, {"10 t537", 60},
                                                               {"20 t537", 120}, {"30 t537", 180}};
    ASSERT_EQ(sleep.GetItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sleep.GetItemText(i), expected[i].first) << i;
        EXPECT_EQ(sleep.GetItemData(i), expected[i].second) << i;
    }

    auto& low = control<DUI::CRadioButton>(Page::kLiftOff1Id);
    auto& high = control<DUI::CRadioButton>(Page::kLiftOff2Id);
    EXPECT_EQ(low.GetTitle(), "1.0mm");
    EXPECT_EQ(high.GetTitle(), "2.0mm");
    // Both lift-off radios share one group, so checking one clears the other.
    EXPECT_EQ(low.GetGroup(), "IDC_PER_STC_LOD");
    EXPECT_EQ(high.GetGroup(), "IDC_PER_STC_LOD");
    EXPECT_EQ(low.GetCheck(), 1);
    EXPECT_EQ(high.GetCheck(), 0);
}

// sensor_flag is a bit set. Box 1 is 4, box 2 is 8 and box 3 is 16, so 20 (16 + 4) checks boxes 1
// and 3. Filling only displays values, so it queues no task and no save wait.
TEST_F(PerformancePageTest, FillShowsEveryStoredValueAndQueuesNothing) {
    set({{"dpi_count", "4"}, {"dpi_index", "2"}, {"dpi_group0_value", "400"}, {"dpi_group1_value", "800"},
         {"dpi_group2_value", "1600"}, {"dpi_group3_value", "3200"}, {"dpi_group0_rgb", "255"},
         {"dpi_group1_rgb", "65280"}, {"dpi_group2_rgb", "16711680"}, {"dpi_group3_rgb", "33023"},
         {"report_rate", "2"}, {"sensor_flag", "20"}, {"liftoff_height", "2"}, {"sleep_light", "36"},
         {"move_wakeup", "1"}, {"move_closelight", "0"}, {"button_respondtime", "7"}});
    page.fillPerformancePage();

    EXPECT_EQ(control<DUI::MComboBox>(Page::kStageCountId).GetCurData(), 4);
    EXPECT_EQ(stageValues(), (std::vector<int>{400, 800, 1600, 3200}));
    // Colour 33023 is 0x0080FF, stored with red in the low byte. The factory test shows #FF8000
    // read as this same number.
    EXPECT_EQ(stages().GetDPIColorValue(3), 33023u);
    EXPECT_EQ(stages().GetSelectItem(), 2);
    EXPECT_EQ(page.stageCount(), 4);
    EXPECT_EQ(page.currentStage(), 2);
    EXPECT_EQ(slider().GetProgress(), 32);  // 1600 / 50 on the default scale
    EXPECT_EQ(rates().GetItemCount(), 4);
    // At level 4 the list is 125, 250, 500 and 1000 Hz. Code 2 is 500 Hz, at index 2.
    EXPECT_EQ(rates().GetSelectItem(), 2);  // 500Hz, code 2
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor1Id).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor2Id).GetCheck(), 0);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor3Id).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CRadioButton>(Page::kLiftOff2Id).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CRadioButton>(Page::kLiftOff1Id).GetCheck(), 0);
    EXPECT_EQ(control<DUI::MComboBox>(Page::kSleepId).GetCurData(), 36);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kWakeUpId).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kLightOffId).GetCheck(), 0);
    EXPECT_EQ(control<DUI::NumberEdit>(Page::kResponseId).GetEditText(), "7");
    EXPECT_TRUE(host.tasks.empty());
    EXPECT_EQ(host.saveWaits, 0);

    // A second fill from other values clears what the first one set.
    set({{"sensor_flag", "8"}, {"liftoff_height", "1"}, {"move_wakeup", "0"}, {"report_rate", "64"}});
    // Flag 8 leaves only box 2 checked. Rate 64 (8000 Hz) is not in the level-4 list, so nothing
    // is selected.
    page.fillPerformancePage();
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor1Id).GetCheck(), 0);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor2Id).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kSensor3Id).GetCheck(), 0);
    EXPECT_EQ(control<DUI::CRadioButton>(Page::kLiftOff1Id).GetCheck(), 1);
    EXPECT_EQ(control<DUI::CCheckButton>(Page::kWakeUpId).GetCheck(), 0);
    EXPECT_EQ(rates().GetSelectItem(), -1);
}

// An index outside 0..count-1 selects the first stage on screen but is not written back. A count
// the box does not offer, such as 9, leaves the list empty with no selection.
TEST_F(PerformancePageTest, StoredSelectionBeyondTheStagesShowsTheFirstAndKeepsTheStore) {
    struct Case {
        const char* name;
        const char* count;
        const char* index;
        int stages;
        int selected;
    };
    const Case cases[] = {
        {"index 7 of 6", "6", "7", 6, 0},
        {"index 3 of 3", "3", "3", 3, 0},
        {"negative index", "6", "-1", 6, 0},
        {"last stage", "6", "5", 6, 5},
        {"count the box lacks", "9", "0", 0, -1},
    };
    // Cases share the profile and the page. Each one writes both keys before filling, so none
    // depends on the case before it.
    for (const Case& c : cases) {
        set({{"dpi_count", c.count}, {"dpi_index", c.index}});
        page.fillPerformancePage();
        EXPECT_EQ(stages().GetItemCount(), c.stages) << c.name;
        EXPECT_EQ(stages().GetSelectItem(), c.selected) << c.name;
        EXPECT_EQ(value("dpi_index"), c.index) << c.name;
        EXPECT_EQ(value("dpi_count"), c.count) << c.name;
    }
    EXPECT_TRUE(host.tasks.empty());
}

// Levels 4 to 6 offer four rates and level 7 offers all seven. A stored code outside the offered
// list selects nothing, e.g. 16 (2000 Hz) at level 5.
TEST_F(PerformancePageTest, ReportRateListFollowsTheDeviceLevel) {
    struct Case {
        int level;
        const char* stored;
        int entries;
        int selected;
    };
    const Case cases[] = {
        {4, "1", 4, 3}, {5, "16", 4, -1}, {6, "64", 4, -1}, {7, "16", 7, 4}, {7, "64", 7, 6}, {7, "8", 7, 0},
    };
    for (const Case& c : cases) {
        set({{"report_rate", c.stored}});
        page.setDeviceIdentity(kDefaultSensor, c.level);
        page.fillPerformancePage();
        EXPECT_EQ(rates().GetItemCount(), c.entries) << "level " << c.level;
        EXPECT_EQ(rates().GetSelectItem(), c.selected) << "level " << c.level << " rate " << c.stored;
    }
    // After the loop the level is 7, so all seven items are present: text, device code and bar
    // colour. The codes are not in rate order; 1000 Hz is 1 and 125 Hz is 8.
    const std::vector<DUI::ReporteCtrl::Item> items = rates().GetItems();
    const std::vector<std::tuple<std::string, int, std::uint32_t>> expected = {
        {"125Hz", 8, 0x0108F1},  {"250Hz", 4, 0xED6B00},  {"500Hz", 2, 0x4DF600},   {"1000Hz", 1, 0x20A3FF},
        {"2000Hz", 16, 0xC9012B}, {"4000Hz", 32, 0xFFFF00}, {"8000Hz", 64, 0xFFFFFF}};
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(std::tie(items[i].text, items[i].code, items[i].color), expected[i]) << i;

    // The level falling back to 4 (another device) drops the fast rates at once.
    page.setDeviceIdentity(kDefaultSensor, 4);
    EXPECT_EQ(rates().GetItemCount(), 4);
}

// Choosing a rate writes the same code to both the wired and wireless keys, queues one send and
// shows one save wait.
TEST_F(PerformancePageTest, ChoosingAReportRateWritesBothKeys) {
    page.setDeviceIdentity(kDefaultSensor, 7);
    page.fillPerformancePage();
    for (auto [index, code] : {std::pair{6, "64"}, std::pair{0, "8"}, std::pair{3, "1"}}) {
        clearTasks();
        ASSERT_TRUE(user.choose(dialog, Page::kRateListId, index));
        EXPECT_EQ(value("report_rate"), code);
        EXPECT_EQ(value("report_rate_wireless"), code);
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendReportRate});
        EXPECT_EQ(host.saveWaits, 1);
    }
}

// A typed value is fitted to the sensor's range and step before it is stored, shown and sent.
// Sensor 17 turns 30000 into its top of 12000 at position 220, and 11234 becomes 11200 at 212. The
// default scale turns 825 into 800 at 16. A number too long for an int still ends at 26000.
TEST_F(PerformancePageTest, TypedDpiIsMadeFitForTheSensor) {
    struct Case {
        int sensor;
        const char* typed;
        int stored;
        int position;  // slider position of the stored value
    };
    const Case cases[] = {
        {17, "11234", 11200, 212}, {17, "30000", 12000, 220}, {17, "20", 50, 1},
        {37, "7600", 7000, 54},    {37, "99", 100, 1},        {kDefaultSensor, "26010", 26000, 520},
        {kDefaultSensor, "825", 800, 16},                      {4, "8050", 8000, 80},
        {kDefaultSensor, "99999999999999", 26000, 520},
    };
    // Each case refills six stages with stage 1 selected, so editing stage 1 does not change the
    // selection and queues only the one send.
    for (const Case& c : cases) {
        setSixStages(1);
        page.setDeviceIdentity(c.sensor, 4);
        page.fillPerformancePage();
        clearTasks();
        ASSERT_TRUE(user.editItem(dialog, Page::kStageListId, 1, c.typed)) << c.typed;
        EXPECT_EQ(value("dpi_group1_value"), std::to_string(c.stored)) << c.sensor << " " << c.typed;
        EXPECT_EQ(stages().GetDPIValue(1), c.stored) << c.typed;
        EXPECT_EQ(stages().GetEditText(), std::to_string(c.stored)) << c.typed;
        EXPECT_EQ(slider().GetProgress(), c.position) << c.sensor << " " << c.typed;
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendDpiStages}) << c.typed;
        EXPECT_EQ(value("dpi_group0_value"), "400") << "other stages untouched";
    }
}

// Popup tips are switched on, then the popup is hidden, so the check below reads only what the
// stage choice showed.
TEST_F(PerformancePageTest, EditingAnotherStageSelectsIt) {
    setSixStages(0);
    page.fillPerformancePage();
    popup.ShowWindow(DUI::SW_HIDE);
    page.setSwitches(true, false, true, true);
    clearTasks();
    ASSERT_TRUE(user.editItem(dialog, Page::kStageListId, 3, "2000"));
    EXPECT_EQ(value("dpi_index"), "3");
    EXPECT_EQ(value("dpi_group3_value"), "2000");
    EXPECT_EQ(page.currentStage(), 3);
    // Opening the editor selected the stage (one send), leaving it sent the value.
    EXPECT_EQ(host.tasks, (std::vector<int>{kTaskSendDpiStages, kTaskSendDpiStages}));
    EXPECT_EQ(popup.currentDpi(), 1600);  // shown when the stage was chosen, before the edit
}

// Empty and non-numeric text restore the stage's 1200 in the editor and in the store, and send
// nothing.
TEST_F(PerformancePageTest, EmptiedStageEditorKeepsTheStage) {
    setSixStages(2);
    page.fillPerformancePage();
    clearTasks();
    for (const char* typed : {"", "abc"}) {
        ASSERT_TRUE(user.editItem(dialog, Page::kStageListId, 2, typed));
        EXPECT_EQ(value("dpi_group2_value"), "1200") << '"' << typed << '"';
        EXPECT_EQ(stages().GetDPIValue(2), 1200);
        EXPECT_EQ(stages().GetEditText(), "1200");
    }
    EXPECT_TRUE(host.tasks.empty());
}

// Lowering the count below the selected stage moves the selection to the last remaining stage and
// stores it: stage 5 with 3 stages becomes 2. A selection still in range is kept. The slider
// follows the selected stage, e.g. 1200 / 50 = 24 for stage 2.
TEST_F(PerformancePageTest, StageCountChangeMovesASelectionBeyondTheNewCount) {
    struct Case {
        const char* name;
        int selectedBefore;
        int newCount;
        int selectedAfter;
        const char* storedIndex;
    };
    const Case cases[] = {
        {"6 to 3 with stage 5", 5, 3, 2, "2"},
        {"6 to 1 with stage 4", 4, 1, 0, "0"},
        {"6 to 4 with stage 1", 1, 4, 1, "1"},
        {"6 to 6 with stage 5", 5, 6, 5, "5"},
    };
    for (const Case& c : cases) {
        setSixStages(c.selectedBefore);
        page.fillPerformancePage();
        clearTasks();
        ASSERT_TRUE(user.chooseData(dialog, Page::kStageCountId, c.newCount)) << c.name;
        EXPECT_EQ(stages().GetItemCount(), c.newCount) << c.name;
        EXPECT_EQ(stages().GetSelectItem(), c.selectedAfter) << c.name;
        EXPECT_EQ(value("dpi_count"), std::to_string(c.newCount)) << c.name;
        EXPECT_EQ(value("dpi_index"), c.storedIndex) << c.name;
        EXPECT_EQ(page.stageCount(), c.newCount) << c.name;
        EXPECT_EQ(slider().GetProgress(), 400 * (c.selectedAfter + 1) / 50) << c.name;
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendDpiStages}) << c.name;
        EXPECT_EQ(host.saveWaits, 1) << c.name;
    }
}

// The first switch decides whether the popup shows. The stage choice is stored and sent either
// way.
TEST_F(PerformancePageTest, ChoosingAStageSendsOnlyWhenItChanges) {
    for (bool tips : {false, true}) {
        setSixStages(0);
        page.setSwitches(tips, false, true, true);
        page.fillPerformancePage();
        popup.ShowWindow(DUI::SW_HIDE);
        clearTasks();
        ASSERT_TRUE(user.choose(dialog, Page::kStageListId, 4));
        EXPECT_EQ(value("dpi_index"), "4");
        EXPECT_EQ(slider().GetProgress(), 40);  // 2000 / 50
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendDpiStages});
        EXPECT_EQ(host.saveWaits, 1);
        EXPECT_EQ(popup.IsWindowVisible(), tips) << "tips " << tips;
        if (tips) {
            EXPECT_EQ(popup.currentDpi(), 2000);
        }

        // Choosing the stage that is already selected writes nothing new and queues no second
        // send.
        ASSERT_TRUE(user.choose(dialog, Page::kStageListId, 4));
        EXPECT_EQ(host.tasks.size(), 1u) << "the same stage again";
    }
}

// Each drag step writes the selected stage's dpi at 50 per position (17 is 850, 3 is 150) but
// sends nothing. The release sends the final stages once.
TEST_F(PerformancePageTest, SliderDragWritesTheStoreAndSendsOnceOnRelease) {
    setSixStages(1);
    page.fillPerformancePage();
    clearTasks();
    for (auto [position, dpi] : {std::pair{16, "800"}, std::pair{17, "850"}, std::pair{40, "2000"}, std::pair{3, "150"}}) {
        ASSERT_TRUE(user.drag(dialog, Page::kSliderId, position));
        EXPECT_EQ(value("dpi_group1_value"), dpi) << position;
        EXPECT_EQ(stages().GetDPIValue(1), std::stoi(dpi)) << position;
        EXPECT_TRUE(host.tasks.empty()) << "no device traffic while dragging";
        EXPECT_EQ(host.saveWaits, 0);
    }
    ASSERT_TRUE(user.release(dialog, Page::kSliderId));
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendDpiStages});
    EXPECT_EQ(host.saveWaits, 1);
    EXPECT_EQ(value("dpi_group1_value"), "150");
    EXPECT_EQ(value("dpi_group0_value"), "400");
}

// Each sensor has its own slider range and end labels. Sensor 37 runs 100..10000 over 60
// positions, with 55 at 7500, so its steps are not even. Sensor 17 has 11000 at 210.
TEST_F(PerformancePageTest, SliderUsesTheSensorScale) {
    struct Case {
        int sensor;
        int positions;
        const char* low;
        const char* high;
        int position;
        const char* dpi;
    };
    const Case cases[] = {
        {17, 220, "50", "12000", 210, "11000"}, {37, 60, "100", "10000", 55, "7500"},
        {4, 80, "100", "8000", 80, "8000"},     {kDefaultSensor, 520, "50", "26000", 520, "26000"},
        {53, 160, "100", "16000", 7, "700"},
    };
    for (const Case& c : cases) {
        setSixStages(0);
        page.setDeviceIdentity(c.sensor, 4);
        page.fillPerformancePage();
        EXPECT_EQ(slider().GetRangeMin(), 1) << c.sensor;
        EXPECT_EQ(slider().GetRangeMax(), c.positions) << c.sensor;
        EXPECT_EQ(slider().GetLowDesc(), c.low) << c.sensor;
        EXPECT_EQ(slider().GetHighDesc(), c.high) << c.sensor;
        ASSERT_TRUE(user.slide(dialog, Page::kSliderId, c.position));
        EXPECT_EQ(value("dpi_group0_value"), c.dpi) << c.sensor;
    }
}

// The chooser runs as a modal dialog that the backend answers: control 41 picks a preset and 48
// confirms. Only a confirmed colour is stored and sent as a colour task.
TEST_F(PerformancePageTest, StageColourFromTheChooser) {
    setSixStages(0);
    page.setSwitches(true, false, true, true);
    page.fillPerformancePage();
    clearTasks();
    backend.answerModal("PaletteDlg", [this](DUI::MWindow& w) {
        auto& chooser = static_cast<DUI::MDialog&>(w);
        EXPECT_TRUE(user.click(chooser, 41));  // the second preset: 0xFF0000
        EXPECT_TRUE(user.click(chooser, 48));  // OK
    });
    ASSERT_TRUE(user.colorClick(dialog, Page::kStageListId, 2));
    EXPECT_EQ(value("dpi_group2_rgb"), "16711680");
    EXPECT_EQ(stages().GetDPIColorValue(2), 0xFF0000u);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendDpiColors});
    EXPECT_EQ(host.saveWaits, 1);
    EXPECT_EQ(popup.currentDpi(), 1200);

    clearTasks();
    // Answer 2 ends the chooser without a choice. Stage 3 keeps its 19 and nothing is queued.
    backend.answerModal("PaletteDlg", 2);  // closed without OK
    ASSERT_TRUE(user.colorClick(dialog, Page::kStageListId, 3));
    EXPECT_EQ(value("dpi_group3_rgb"), "19");
    EXPECT_EQ(stages().GetDPIColorValue(3), 19u);
    EXPECT_TRUE(host.tasks.empty());
    EXPECT_EQ(host.saveWaits, 0);
}

// The stored value is changed after the fill, and the click still stores 16. The page builds the
// flag from its own boxes, not from the store.
TEST_F(PerformancePageTest, ThirdSensorBoxAloneStores16) {
    set({{"sensor_flag", "0"}});
    page.fillPerformancePage();
    set({{"sensor_flag", "53"}});  // changed behind the page's back
    ASSERT_TRUE(user.click(dialog, Page::kSensor3Id));
    EXPECT_EQ(value("sensor_flag"), "16");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendSensorOptions});

    struct Step {
        int box;
        const char* stored;
    };
    // Toggling box by box: 16 + 4 = 20, + 8 = 28, box 3 off = 12, box 1 off = 8. The five clicks
    // in this test queue five sends.
    for (const Step& s : {Step{Page::kSensor1Id, "20"}, Step{Page::kSensor2Id, "28"}, Step{Page::kSensor3Id, "12"},
                          Step{Page::kSensor1Id, "8"}}) {
        ASSERT_TRUE(user.click(dialog, s.box));
        EXPECT_EQ(value("sensor_flag"), s.stored) << s.box;
    }
    EXPECT_EQ(host.tasks.size(), 5u);
}

// Typing clamps the text to 0..20 and stores it at once, but sends nothing. Empty text and a lone
// minus stay on screen and store 0. Enter queues the power options send.
TEST_F(PerformancePageTest, ButtonResponseTimeIsClampedAsTyped) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"25", "20", "20"}, {"-3", "0", "0"}, {"7", "7", "7"}, {"20", "20", "20"},
        {"0", "0", "0"},    {"", "", "0"},    {"-", "-", "0"}, {"999", "20", "20"},
    };
    for (const Case& c : cases) {
        set({{"button_respondtime", "5"}});
        clearTasks();
        ASSERT_TRUE(user.type(dialog, Page::kResponseId, c.typed)) << c.typed;
        EXPECT_EQ(control<DUI::NumberEdit>(Page::kResponseId).GetEditText(), c.shown) << '"' << c.typed << '"';
        EXPECT_EQ(value("button_respondtime"), c.stored) << '"' << c.typed << '"';
        EXPECT_TRUE(host.tasks.empty()) << "typing alone sends nothing";
        ASSERT_TRUE(user.pressEnter(dialog, Page::kResponseId));
        EXPECT_EQ(value("button_respondtime"), c.stored) << '"' << c.typed << '"';
        // The power options command carries the response time to the mouse.
        EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendPowerOptions}) << c.typed;
        EXPECT_EQ(host.saveWaits, 1);
    }
}

// The cases run in order on one fill and share its state. The first wake-up click turns it on and
// the second turns it off. Apply stores the box's count of 6 and sends the stages.
TEST_F(PerformancePageTest, LiftOffAndPowerOptions) {
    struct Case {
        const char* name;
        std::function<bool()> act;
        const char* key;
        const char* stored;
        int task;
    };
    const Case cases[] = {
        {"2.0mm", [&] { return user.click(dialog, Page::kLiftOff2Id); }, "liftoff_height", "2",
         kTaskSendSensorOptions},
        {"1.0mm", [&] { return user.click(dialog, Page::kLiftOff1Id); }, "liftoff_height", "1",
         kTaskSendSensorOptions},
        {"sleep 6 min", [&] { return user.choose(dialog, Page::kSleepId, 4); }, "sleep_light", "36",
         kTaskSendPowerOptions},
        {"sleep 10 s", [&] { return user.choose(dialog, Page::kSleepId, 0); }, "sleep_light", "1",
         kTaskSendPowerOptions},
        {"wake-up on", [&] { return user.click(dialog, Page::kWakeUpId); }, "move_wakeup", "1", kTaskSendPowerOptions},
        {"wake-up off", [&] { return user.click(dialog, Page::kWakeUpId); }, "move_wakeup", "0", kTaskSendPowerOptions},
        {"light-off on", [&] { return user.click(dialog, Page::kLightOffId); }, "move_closelight", "1",
         kTaskSendPowerOptions},
        {"apply", [&] { return user.click(dialog, Page::kApplyId); }, "dpi_count", "6", kTaskSendDpiStages},
    };
    set({{"move_wakeup", "0"}, {"move_closelight", "0"}, {"liftoff_height", "1"}});
    page.fillPerformancePage();
    for (const Case& c : cases) {
        clearTasks();
        ASSERT_TRUE(c.act()) << c.name;
        EXPECT_EQ(value(c.key), c.stored) << c.name;
        EXPECT_EQ(host.tasks, std::vector<int>{c.task}) << c.name;
        EXPECT_EQ(host.saveWaits, 1) << c.name;
    }
}

// Answer 2 declines the confirmation box and nothing is queued. Answer 1 queues the reset with one
// save wait.
TEST_F(PerformancePageTest, DpiResetAsksFirst) {
    for (auto [answer, tasks] : {std::pair{2, std::vector<int>{}}, std::pair{1, std::vector<int>{kTaskResetDpi}}}) {
        clearTasks();
        backend.answerModal("MessageBox", answer);
        ASSERT_TRUE(user.click(dialog, Page::kDpiResetId));
        EXPECT_EQ(host.tasks, tasks) << "answer " << answer;
        EXPECT_EQ(host.saveWaits, static_cast<int>(tasks.size()));
    }
}

// Three stages with the second as default (dpi_index 1). "#12" is a short colour form that the
// reset reads as 18.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<mouse>
  <mouse_info>
    <dpi_info default_dpi="1" dpi_count="3">
      <dpi_1 value="400" color="#FF8000"/>
      <dpi_2 value="800" color="#12"/>
      <dpi_3 value="1600" color="#00FF00"/>
    </dpi_info>
    <report_rate default_value="2"/>
    <sleep_light value="60"/>
    <move_wakeup value="0"/>
    <move_closelight value="1"/>
  </mouse_info>
</mouse>
)";

// The false call rewrites only the DPI keys: rate and sleep keep their stored values. The true
// call also takes rate and power values from the description. Neither call lowers the rate level
// set from the device, so all seven rates stay listed.
TEST_F(PerformancePageTest, FactoryValuesKeepTheDeviceRateLevel) {
    ASSERT_TRUE(writeFileAtomically(m_root + "/program/device/perf.xml", kDescription));
    page.setDeviceIdentity(kDefaultSensor, 7);
    set({{"report_rate", "64"}, {"sleep_light", "1"}, {"dpi_group1_rgb", "7"}});

    EXPECT_EQ(page.resetPerformanceDefaults(false), 0);
    EXPECT_EQ(value("dpi_count"), "3");
    EXPECT_EQ(value("dpi_index"), "1");
    EXPECT_EQ(value("dpi_group0_rgb"), "33023");  // #FF8000
    EXPECT_EQ(value("dpi_group1_rgb"), "18");     // #12
    EXPECT_EQ(value("report_rate"), "64");
    EXPECT_EQ(value("sleep_light"), "1");

    EXPECT_EQ(page.resetPerformanceDefaults(true), 2);
    EXPECT_EQ(value("report_rate"), "2");
    EXPECT_EQ(value("sleep_light"), "60");
    EXPECT_EQ(value("move_closelight"), "1");
    EXPECT_EQ(page.modelDefaultReportRate(), 2);
    EXPECT_EQ(page.reportRateLevel(), 7);
    page.fillPerformancePage();
    EXPECT_EQ(rates().GetItemCount(), 7) << "the fast rates stay offered";
    EXPECT_EQ(stageValues(), (std::vector<int>{400, 800, 1600}));
    EXPECT_EQ(stages().GetSelectItem(), 1);
}

// Without a description file the reset leaves the stored rate alone but still sends it.
TEST_F(PerformancePageTest, ReportRateResetFromTheModel) {
    page.setDeviceIdentity(kDefaultSensor, 7);
    set({{"report_rate", "64"}, {"report_rate_wireless", "64"}});
    page.fillPerformancePage();

    // No description file: nothing is written, the rate is still sent.
    ASSERT_TRUE(user.click(dialog, Page::kRateResetId));
    EXPECT_EQ(value("report_rate"), "64");
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendReportRate});

    ASSERT_TRUE(writeFileAtomically(m_root + "/program/device/perf.xml", kDescription));
    clearTasks();
    // With the file, the model default 2 goes to both keys and 500 Hz is selected at index 2. All
    // seven entries remain because the level is still 7.
    ASSERT_TRUE(user.click(dialog, Page::kRateResetId));
    EXPECT_EQ(value("report_rate"), "2");
    EXPECT_EQ(value("report_rate_wireless"), "2");
    EXPECT_EQ(rates().GetSelectItem(), 2);
    EXPECT_EQ(rates().GetItemCount(), 7);
    EXPECT_EQ(page.modelDefaultReportRate(), 2);
    EXPECT_EQ(host.tasks, std::vector<int>{kTaskSendReportRate});
    EXPECT_EQ(host.saveWaits, 1);
}

// Device notifications update the view without queueing sends. A count change shows no popup,
// while a stage change selects the stage and shows the popup with its dpi.
TEST_F(PerformancePageTest, DeviceNotificationsMoveTheStages) {
    setSixStages(0);
    page.setSwitches(true, false, true, true);
    page.fillPerformancePage();
    popup.ShowWindow(DUI::SW_HIDE);

    set({{"dpi_count", "4"}, {"dpi_index", "3"}});
    // The store already holds the new count and index. The notification redraws both from the
    // store.
    page.deviceStageCountChanged(4);
    EXPECT_EQ(control<DUI::MComboBox>(Page::kStageCountId).GetCurData(), 4);
    EXPECT_EQ(stages().GetItemCount(), 4);
    EXPECT_EQ(stages().GetSelectItem(), 3);
    EXPECT_FALSE(popup.IsWindowVisible());

    page.deviceStageChanged(1, 800);
    EXPECT_EQ(stages().GetSelectItem(), 1);
    EXPECT_EQ(page.currentStage(), 1);
    EXPECT_EQ(slider().GetProgress(), 16);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(popup.currentDpi(), 800);
    EXPECT_TRUE(host.tasks.empty()) << "the mouse already has it";

    // Reported by the worker thread.
    std::thread worker([&] { page.deviceStageChanged(2, 1200); });
    worker.join();
    backend.processEvents();
    EXPECT_EQ(stages().GetSelectItem(), 2);
    EXPECT_EQ(popup.currentDpi(), 1200);
}

// A fill on a worker thread ends in the same controls as a fill on the test thread, once
// processEvents has run.
TEST_F(PerformancePageTest, FillFromTheWorkerThread) {
    setSixStages(4);
    set({{"button_respondtime", "12"}, {"sleep_light", "120"}});
    std::thread worker([&] { page.fillPerformancePage(); });
    worker.join();
    backend.processEvents();
    EXPECT_EQ(stageValues(), (std::vector<int>{400, 800, 1200, 1600, 2000, 2400}));
    EXPECT_EQ(stages().GetSelectItem(), 4);
    EXPECT_EQ(control<DUI::NumberEdit>(Page::kResponseId).GetEditText(), "12");
    EXPECT_EQ(control<DUI::MComboBox>(Page::kSleepId).GetCurData(), 120);
}

// Every control of the page lies inside the page container and inside its
// panel, and no two controls of a panel overlap.
void expectTidyLayout(DUI::MDialog& dialog, const std::string& name) {
    // Panels are the container's direct children. Hidden panels are skipped along with their
    // controls. The overlap test is strict, so edges that only touch pass.
    const DUI::Rect container = dialog.GetControl(kContainerId)->GetRect();
    auto inside = [](const DUI::Rect& inner, const DUI::Rect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    auto overlap = [](const DUI::Rect& a, const DUI::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    std::vector<DUI::MControl*> panels = dialog.GetChildren(dialog.GetControl(kContainerId));
    for (DUI::MControl* panel : panels) {
        if (!panel->IsShown()) continue;
        EXPECT_TRUE(inside(panel->GetRect(), container)) << name << " panel " << panel->GetId();
        EXPECT_GT(panel->GetRect().Height(), 0) << name << " panel " << panel->GetId();
        for (DUI::MControl* other : panels) {
            if (other != panel && other->IsShown()) {
                EXPECT_FALSE(overlap(panel->GetRect(), other->GetRect()))
                    << name << " panels " << panel->GetId() << " and " << other->GetId();
            }
        }
        const std::vector<DUI::MControl*> children = dialog.GetChildren(panel);
        for (DUI::MControl* child : children) {
            EXPECT_GT(child->GetRect().Width(), 0) << name << " control " << child->GetId();
            EXPECT_TRUE(inside(child->GetRect(), panel->GetRect())) << name << " control " << child->GetId();
            for (DUI::MControl* other : children) {
                if (other != child) {
                    EXPECT_FALSE(overlap(child->GetRect(), other->GetRect()))
                        << name << " controls " << child->GetId() << " and " << other->GetId();
                }
            }
        }
    }
}

// The third and fourth switches hide the lift-off and sensor groups. A click on a hidden control
// returns false, so nothing reaches the page. The sleep list stays in every case.
TEST_F(PerformancePageTest, ModelSwitchesHideTheOptionGroups) {
    struct Case {
        bool liftOff;
        bool sensor;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        const std::string name = std::string("lod ") + (c.liftOff ? "on" : "off") + ", sensor " + (c.sensor ? "on" : "off");
        page.setSwitches(false, false, c.liftOff, c.sensor);
        EXPECT_EQ(dialog.GetControl(Page::kLiftOff1Id)->IsShown(), c.liftOff) << name;
        EXPECT_EQ(dialog.GetControl(Page::kSensor3Id)->IsShown(), c.sensor) << name;
        EXPECT_EQ(user.click(dialog, Page::kLiftOff2Id), c.liftOff) << name;
        EXPECT_EQ(user.click(dialog, Page::kSensor1Id), c.sensor) << name;
        EXPECT_TRUE(dialog.GetControl(Page::kSleepId)->IsShown()) << name;
        expectTidyLayout(dialog, name);
    }
    // Hidden groups leave no hole: the power panel sits right under the report rate.
    const int rateBottom = dialog.GetControl(Page::kRatePanelId)->GetRect().bottom;
    const int powerTop = dialog.GetControl(Page::kPowerPanelId)->GetRect().top;
    EXPECT_LT(powerTop - rateBottom, 30);
}

// The container is resized first, as the main window would. The scale is the height over 788,
// about 1.33 for 1050.
TEST_F(PerformancePageTest, LayoutFitsSmallAndMaximisedWindows) {
    for (const DUI::Rect client : {DUI::Rect{0, 0, 1300, 788}, DUI::Rect{0, 0, 1920, 1050}}) {
        const float scale = static_cast<float>(client.Height()) / 788.0f;
        dialog.GetControl(kContainerId)->SetRect({200, 80, client.right - 20, client.bottom - 50});
        page.layout(client, scale);
        expectTidyLayout(dialog, std::to_string(client.right) + "x" + std::to_string(client.bottom));
    }
}

}  // namespace
}  // namespace quorvik
