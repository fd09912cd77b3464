// Profile management against a real settings store: default profiles of a new
// model with its factory values, which profile becomes current on load, the
// names shown in the pop-up, and what the user's actions in the pop-up do to
// the store, the current profile and the worker's queue.
#include "../../model/ModelTestFolder.h"
#include "../../store/StoreTestSupport.h"
#include "PagesFixture.h"
#include "config/AppConfig.h"
#include "model/FactoryValues.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/ProfileDlg.h"
#include "ui/pages/Profiles.h"
#include "ui/toolkit/DListBox.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace quorvik {
namespace {

// The model description for "lit". Every default profile in test 557 is expected to get these DPI,
// report rate and sleep values.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<mouse>
  <mouse_info>
    <dpi_info default_dpi="2" dpi_count="3">
      <dpi_1 value="400" color="#FF0000"/>
      <dpi_2 value="800" color="#00FF00"/>
      <dpi_3 value="1600" color="#0000FF"/>
    </dpi_info>
    <report_rate default_value="4"/>
    <sleep_light value="36"/>
    <move_wakeup value="0"/>
    <move_closelight value="0"/>
  </mouse_info>
</mouse>
)";

using Message = std::pair<DUI::WPARAM, DUI::LPARAM>;

// The main window as profile management sees it; the performance reset writes
// the model's real factory values into the current profile.
class FakeHost : public ProfileHost {
public:
    // The main window as profile management sees it. Unlike FileHost, the device state, lighting
    // and window handle can be changed.
    SettingsStore& store() override { return SettingsStore::instance(); }
    int currentProfile() override { return current; }
    void setCurrentProfile(int profile) override { current = profile; }
    void enqueueTask(int code) override { tasks.push_back(code); }
    bool deviceConnected() override { return connected; }
    DUI::HWND mainWindow() override { return main; }
    void setProfileButtonTitle(const std::string& text) override { title = text; }
    DUI::Rect profileButtonScreenRect() override { return button; }
    // Records which profile was reset and whether it was new, then writes the model's factory
    // values into the current profile. The caller must therefore make each new profile current
    // before asking for a reset.
    int resetPerformanceDefaults(bool newProfile) override {
        resets.emplace_back(current, newProfile);
        writeFactoryValues(current, newProfile, sources);
        return 1;
    }
    bool modelHasLighting() override { return lighting; }

    // 0 means no profile until loadProfiles picks one. A store that cannot be read also sets it
    // back to 0.
    int current = 0;
    std::vector<int> tasks;
    // False makes the pop-up show only the notice box (test 671).
    bool connected = true;
    bool lighting = true;
    // Set in SetUp to the stub window's handle, so owner checks have a real window to compare.
    DUI::HWND main = 0;
    std::string title = "untouched";
    // The pop-up is placed from this rectangle: test 698 expects the same left and right, with the
    // bottom 5 above the top of this rectangle.
    DUI::Rect button{1130, 750, 1280, 776};
    std::vector<std::pair<int, bool>> resets;
    // Filled in SetUp from the "lit" description and passed to writeFactoryValues.
    ModelSources sources;
};

// Records the pop-up's messages and handles a chosen profile as the main
// window does.
class MainWindowStub : public DUI::MDialog {
public:
    // Keeps a reference to the host, so the host must outlive the stub. ProfilesTest declares host
    // before main to ensure that.
    explicit MainWindowStub(FakeHost& host) : m_host(host) {}
    // Only kProfileDialogMessage is recorded. Other messages go to MDialog unchanged.
    DUI::LRESULT OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) override {
        if (message != kProfileDialogMessage) return MDialog::OnWindowMessage(message, wParam, lParam);
        messages.emplace_back(wParam, lParam);
        // Only a chosen profile is acted on. Import and export messages are just recorded, so no
        // file dialog follows them here.
        if (wParam == kProfileChosen) chooseProfile(m_host, static_cast<int>(lParam));
        return 1;
    }
    std::vector<Message> messages;

private:
    FakeHost& m_host;
};

class ProfilesTest : public test::PagesFixture {
protected:
    // The English file gives label 61 "Preset", and the text "t" + id for the ids the pop-up and
    // notice use. The Chinese file gives only its label, so tests can check both label lookups.
    void SetUp() override {
        PagesFixture::SetUp();
        const std::string language = m_root + "/program/language/";
        std::string english = "[LAN]\n61=Preset\n";
        for (int id : {20, 26, 27, 57, 576}) english += std::to_string(id) + "=t" + std::to_string(id) + "\n";
        ASSERT_TRUE(writeFileAtomically(language + "1033.lan", english));
        ASSERT_TRUE(writeFileAtomically(language + "2052.lan", "[LAN]\n61=配置\n"));

        // The model "lit" gets the description above. Its sources go to the fake host before the
        // store is opened for that model.
        models.writeDescription("lit", kDescription);
        host.sources = models.sources(1);
        ASSERT_TRUE(store().openForModel(models.userFolder(), "lit"));
        // A real top-level window, so the pop-up and the notice have an owner handle and posted
        // messages have a target.
        main.Create(0, "Main", DUI::WS_POPUP, 0, {0, 0, 1300, 788});
        host.main = main.GetSafeHwnd();
    }

    static SettingsStore& store() { return SettingsStore::instance(); }

    // Returns an empty string when the store has no value or cannot be read.
    std::string config(int profile, const std::string& key) {
        std::string value;
        store().getConfigValue(profile, key, value);
        return value;
    }
    std::string name(int profile) {
        std::string text;
        store().getProfileName(profile, text);
        return text;
    }
    // Names in the order the store lists them, which tests compare with the order the profiles
    // were added.
    std::vector<std::string> names() {
        std::vector<ProfileRecord> list;
        store().listProfiles(list);
        std::vector<std::string> result;
        for (const ProfileRecord& r : list) result.push_back(r.name);
        return result;
    }
    // Profiles get ids in the order given, which the tests rely on when they refer to profiles 1
    // to 4.
    void addProfiles(std::initializer_list<const char*> profileNames) {
        for (const char* n : profileNames) ASSERT_GT(store().addProfile(ProfileRecord{0, n, "", 0, 0}), 0);
    }

    // Opens the pop-up with `script` acting in it as the user; the result of
    // openProfilePopup. Messages posted by then are delivered.
    int runPopup(std::function<void(ProfileDlg&)> script) {
        // The answer runs while the pop-up is modal. The cast to a reference throws if the window
        // is not a ProfileDlg.
        backend.answerModal("ProfileDlg", [script](DUI::MWindow& window) {
            script(dynamic_cast<ProfileDlg&>(window));
        });
        const int result = openProfilePopup(host);
        // Messages the pop-up posted are delivered only now, so MainWindowStub's chooseProfile
        // runs after openProfilePopup has returned.
        backend.processEvents();
        return result;
    }

    test::ModelTestFolder models;
    FakeHost host;
    // Declared after host, so the host reference it keeps is built first and destroyed last.
    MainWindowStub main{host};
};

// The stored text stays as it is; only the shown text changes. A name beginning with "Profile" or
// a known label has that prefix replaced by the current label plus a blank. Case and position
// count: "profile 2" and "My Profile 2" are left alone.
TEST_F(ProfilesTest, DisplayNameReplacesAGeneratedPrefixWithTheCurrentLabel) {
    struct Case {
        int language;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {1033, "Profile 2", "Preset  2"},  // the stored blank stays: two blanks
        {1033, "Profile", "Preset "},
        {1033, "Profiles", "Preset s"},
        {1033, "Profile 配置", "Preset  配置"},
        {1033, "配置 3", "Preset  3"},
        {1033, "配置", "Preset "},
        {1033, "配置文件", "Preset 文件"},
        {1033, "profile 2", "profile 2"},  // letter case counts
        {1033, "PROFILE 2", "PROFILE 2"},
        {1033, "Profil", "Profil"},  // shorter than the prefix
        {1033, "配", "配"},
        {1033, "My Profile 2", "My Profile 2"},
        {1033, "Gaming", "Gaming"},
        {1033, "", ""},
        {2052, "Profile 1", "配置  1"},
        {2052, "配置 4", "配置  4"},
        {2052, "Office", "Office"},
    };
    for (const Case& c : cases) {
        // The language is switched for each case, so cases for both languages can share one loop.
        setCurrentLanguageId(c.language);
        EXPECT_EQ(profileDisplayName(c.stored), c.shown) << c.language << " '" << c.stored << "'";
    }
}

// Default names made in any listed language follow the current one; a
// language that is not listed, or listed without a file, adds no word (an
// empty word would match every name).
TEST_F(ProfilesTest, DisplayNameKnowsTheLabelOfEveryListedLanguage) {
    const std::string language = m_root + "/program/language/";
    ASSERT_TRUE(writeFileAtomically(language + "1041.lan", "[LAN]\n61=\xE3\x83\x97\xE3\x83\xAD\n"));  // "プロ"
    ASSERT_TRUE(writeFileAtomically(language + "1042.lan", "[LAN]\n61=\xED\x94\x84\xEB\xA1\x9C\xED\x95\x84\n"));  // "프로필"
    const std::string japanese = "\xE3\x83\x97\xE3\x83\xAD";
    const std::string korean = "\xED\x94\x84\xEB\xA1\x9C\xED\x95\x84";
    // The supported languages are global app settings. They are put back after the loop, so other
    // tests see the original list.
    const std::set<int> saved = appConfig().SupportedLanguages;
    struct Case {
        std::set<int> listed;
        int language;
        std::string stored;
        std::string shown;
    };
    const std::set<int> all = {1033, 2052, 1041, 1042, 1058};  // no file for 1058 here
    const Case cases[] = {
        {all, 1033, japanese + " 2", "Preset  2"},
        {all, 1033, korean + " 3", "Preset  3"},
        {all, 1041, "Profile 1", japanese + "  1"},
        {all, 1041, korean + " 4", japanese + "  4"},
        {all, 1042, japanese + " 2", korean + "  2"},
        {all, 1041, "Preset 2", japanese + "  2"},  // the English file's own label
        {all, 1041, "Gaming", "Gaming"},
        {all, 1033, "\xE3\x83\x97", "\xE3\x83\x97"},  // shorter than a label
        {{1033, 2052}, 1033, japanese + " 2", japanese + " 2"},  // Japanese not listed
        {{1033, 2052}, 1033, "Profile 2", "Preset  2"},
    };
    for (const Case& c : cases) {
        // Only listed languages that have a file supply a label. In the last two cases Japanese is
        // not listed, but "Profile" is still replaced.
        appConfig().SupportedLanguages = c.listed;
        setCurrentLanguageId(c.language);
        EXPECT_EQ(profileDisplayName(c.stored), c.shown) << c.language << " '" << c.stored << "'";
    }
    appConfig().SupportedLanguages = saved;
}

// Each language gets a fresh store file, so each starts with no profiles. host.current is set to 7
// to show that loading overwrites it.
TEST_F(ProfilesTest, NewStoreGetsFourDefaultProfilesWithFactoryValues) {
    struct Case {
        int language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1033, {"Preset 1", "Preset 2", "Preset 3", "Preset 4"}},
        {2052, {"配置 1", "配置 2", "配置 3", "配置 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(store().openForModel(models.userFolder(), "new" + std::to_string(c.language)));
        setCurrentLanguageId(c.language);
        host.resets.clear();
        host.current = 7;

        // With no profiles, loadProfiles creates four named from the label and resets each as new.
        // It then makes profile 1 current and active.
        EXPECT_TRUE(loadProfiles(host));

        EXPECT_EQ(names(), c.names);
        // One reset per profile, in order, each marked as new. So each profile was current while
        // its factory values were written.
        const std::vector<std::pair<int, bool>> resets{{1, true}, {2, true}, {3, true}, {4, true}};
        EXPECT_EQ(host.resets, resets);
        for (int profile = 1; profile <= 4; ++profile) {
            SCOPED_TRACE(profile);
            EXPECT_EQ(config(profile, "dpi_count"), "3");
            // "2" is the model's default_dpi.
            EXPECT_EQ(config(profile, "dpi_index"), "2");
            // dpi_1 fills group 0, because levels count from 1 and groups from 0.
            EXPECT_EQ(config(profile, "dpi_group0_value"), "400");
            EXPECT_EQ(config(profile, "dpi_group2_value"), "1600");
            EXPECT_EQ(config(profile, "report_rate"), "4");
            EXPECT_EQ(config(profile, "sleep_light"), "36");
            // Keys the model does not set keep the store's defaults.
            EXPECT_EQ(config(profile, "dpi_group7_value"), "0");
        }
        EXPECT_EQ(store().getActiveProfile(), 1);
        EXPECT_EQ(host.current, 1);
        EXPECT_EQ(host.title, c.names[0]);
        // Loading queues no device write.
        EXPECT_TRUE(host.tasks.empty());
    }
}

// Each case builds its own store with four profiles, then changes it with raw SQL while the store
// is closed. Loading must then pick the current profile and add nothing.
TEST_F(ProfilesTest, LoadingAStoreWithProfilesMakesTheActiveOneCurrent) {
    struct Case {
        const char* name;
        std::vector<const char*> sql;  // applied to a file with four profiles
        int current;
        const char* title;
    };
    const Case cases[] = {
        {"profile 3 active", {"UPDATE t_profile_data SET status = 1 WHERE profile = 3"}, 3, "Third"},
        {"none active", {}, 1, "First"},
        {"renamed and active",
         {"UPDATE t_profile_data SET status = 1, name = 'Office' WHERE profile = 4"}, 4, "Office"},
        // Without profile 1 the first remaining profile takes its place, so
        // the pages never write to a profile that does not exist.
        {"profile 1 gone, none active", {"DELETE FROM t_profile_data WHERE profile = 1"}, 2, "Second"},
        {"two marked active", {"UPDATE t_profile_data SET status = 1 WHERE profile IN (2, 4)"}, 2, "Second"},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate database file per case, so the SQL of one case cannot affect the next.
        const std::string stem = "case" + std::to_string(++file);
        ASSERT_TRUE(store().openForModel(models.userFolder(), stem));
        addProfiles({"First", "Second", "Third", "Fourth"});
        store().close();
        {
            // RawDb is scoped to this block, so the database is released before the store opens it
            // again.
            test::RawDb raw(models.databasePath(stem));
            ASSERT_TRUE(raw.ok());
            for (const char* statement : c.sql) ASSERT_EQ(raw.exec(statement), 0) << statement;
        }
        ASSERT_TRUE(store().openForModel(models.userFolder(), stem));
        const std::vector<std::string> before = names();
        host.resets.clear();

        EXPECT_TRUE(loadProfiles(host));

        EXPECT_EQ(host.current, c.current);
        EXPECT_EQ(store().getActiveProfile(), c.current);
        EXPECT_EQ(host.title, c.title);
        EXPECT_EQ(names(), before);  // nothing added to a store that has profiles
        EXPECT_TRUE(host.resets.empty());
    }
}

// A closed store cannot be listed, so loading fails and sets the current profile back from 3 to 0.
TEST_F(ProfilesTest, AStoreThatCannotBeReadLeavesNoCurrentProfile) {
    store().close();
    host.current = 3;

    EXPECT_FALSE(loadProfiles(host));

    EXPECT_EQ(host.current, 0);
    EXPECT_EQ(host.title, "");
    // No profile was created, so no factory values were written anywhere.
    EXPECT_TRUE(host.resets.empty());
}

// Choosing a profile sets it current in the host and active in the store, updates the title and
// queues one write. Ids the store does not have are ignored.
TEST_F(ProfilesTest, ChoosingAProfileMakesItCurrentAndActiveAndQueuesTheWrite) {
    addProfiles({"First", "Second", "Third", "Fourth"});
    ASSERT_TRUE(loadProfiles(host));

    chooseProfile(host, 3);
    EXPECT_EQ(host.current, 3);
    EXPECT_EQ(store().getActiveProfile(), 3);
    EXPECT_EQ(host.title, "Third");
    EXPECT_EQ(host.tasks, std::vector<int>{kWriteProfileTask});

    // An identifier the store does not know changes nothing.
    for (int unknown : {0, -1, 9}) {
        chooseProfile(host, unknown);
        EXPECT_EQ(host.current, 3) << unknown;
        EXPECT_EQ(store().getActiveProfile(), 3) << unknown;
        EXPECT_EQ(host.title, "Third") << unknown;
        EXPECT_EQ(host.tasks.size(), 1u) << unknown;
    }
}

// Without a device, openProfilePopup only shows a notice with one button and returns 0. The
// notice's caption and text come from language ids 576 and 57.
TEST_F(ProfilesTest, WithoutAConnectedDeviceOnlyTheNoticeShows) {
    addProfiles({"First", "Second"});
    host.connected = false;
    std::string caption;
    std::string text;
    // Starts as 1, so an owner that was never set cannot pass as the main window's handle.
    DUI::HWND owner = 1;
    backend.answerModal("MessageBox", [&](DUI::MWindow& window) {
        auto& box = dynamic_cast<CUIMessageBox&>(window);
        caption = box.GetControlAs<DUI::MText>(CUIMessageBox::kCaptionId)->GetTitle();
        text = box.GetControlAs<DUI::MText>(CUIMessageBox::kTextId)->GetTitle();
        owner = box.GetOwner();
        EXPECT_NE(box.GetControl(CUIMessageBox::kFirstButtonId), nullptr);
        EXPECT_EQ(box.GetControl(CUIMessageBox::kSecondButtonId), nullptr);
        box.DoOK();
    });

    EXPECT_EQ(openProfilePopup(host), 0);

    EXPECT_EQ(caption, "t576");
    EXPECT_EQ(text, "t57");
    EXPECT_EQ(owner, main.GetSafeHwnd());
    // The notice is the only modal shown, so the profile pop-up never opened.
    const auto log = backend.modalLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].title, "MessageBox");
    EXPECT_TRUE(main.messages.empty());
}

// Profile 3 is made current without loadProfiles, so the store's active profile stays 0 unless the
// pop-up writes one.
TEST_F(ProfilesTest, PopupSitsAboveTheButtonAndListsTheProfiles) {
    addProfiles({"Profile 1", "Gaming", "配置 3", "Office"});
    host.current = 3;
    const int result = runPopup([&](ProfileDlg& popup) {
        EXPECT_EQ(popup.GetTitle(), "ProfileDlg");
        EXPECT_EQ(popup.GetOwner(), main.GetSafeHwnd());
        EXPECT_EQ(popup.GetStyle(), 0x96000000u);
        EXPECT_EQ(popup.GetExStyle(), 0u);
        // Same width as the button, 205 high, with its bottom 5 above the button's top.
        EXPECT_EQ(popup.GetWindowRect(), (DUI::Rect{1130, 540, 1280, 745}));

        auto* frame = popup.GetControlAs<DUI::MPicture>(ProfileDlg::kBackgroundId);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetRect(), (DUI::Rect{10, 10, 140, 160}));
        EXPECT_EQ(frame->GetImage(), "img_area_content.png");
        EXPECT_EQ(frame->GetShowMode(), 3);
        EXPECT_EQ(frame->GetShowValue(), 10);

        auto* list = popup.GetControlAs<DUI::DListBox>(ProfileDlg::kListId);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRect(), (DUI::Rect{10, 10, 140, 160}));
        EXPECT_TRUE(list->IsEditable());
        EXPECT_EQ(list->GetFontWidth(), 14);
        // Each row shows the display name and carries the profile id as item data. Both generated
        // names get the current label.
        const std::vector<std::pair<std::string, std::intptr_t>> expected{
            {"Preset  1", 1}, {"Gaming", 2}, {"Preset  3", 3}, {"Office", 4}};
        std::vector<std::pair<std::string, std::intptr_t>> rows;
        for (int i = 0; i < list->GetItemCount(); ++i) rows.emplace_back(list->GetItemText(i), list->GetItemData(i));
        EXPECT_EQ(rows, expected);
        // Row 2 is selected because its profile, 3, is current.
        EXPECT_EQ(list->GetCurSel(), 2);

        const struct {
            int id;
            DUI::Rect rect;
            const char* text;
        } buttons[] = {{ProfileDlg::kImportId, {10, 170, 70, 198}, "t26"},
                       {ProfileDlg::kExportId, {80, 170, 140, 198}, "t27"}};
        for (const auto& b : buttons) {
            auto* button = popup.GetControlAs<DUI::MButton>(b.id);
            ASSERT_NE(button, nullptr) << b.id;
            EXPECT_EQ(button->GetRect(), b.rect) << b.id;
            EXPECT_EQ(button->GetTitle(), b.text) << b.id;
            EXPECT_EQ(button->GetImage(), "img_button.png") << b.id;
        }
        popup.DoCancel();
    });
    // A pop-up closed by cancel still returns 1.
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(main.messages.empty());
    EXPECT_EQ(store().getActiveProfile(), 0);  // looking changes nothing
}

// What the user does in the pop-up, opened on profile 1 of four; the main
// window handles a chosen profile as it does in the program.
TEST_F(ProfilesTest, ActionsInThePopupReachTheStoreAndTheMainWindow) {
    using Script = std::function<void(ProfileDlg&, DUI::HeadlessBackend&, DUI::HeadlessUser&)>;
    struct Case {
        const char* name;
        Script script;
        std::vector<Message> messages;
        int current;                    // afterwards
        std::vector<int> tasks;
        std::vector<std::string> names;  // stored afterwards
        bool closed;
    };
    // Deactivating the pop-up is how these tests click outside it.
    const auto outside = [](ProfileDlg& p, DUI::HeadlessBackend& b, DUI::HeadlessUser&) { b.deactivate(p); };
    const auto edit = [](int index, const char* text) {
        return [index, text](ProfileDlg& p, DUI::HeadlessBackend&, DUI::HeadlessUser& u) {
            EXPECT_TRUE(u.editItem(p, ProfileDlg::kListId, index, text));
        };
    };
    // Runs two steps one after the other in the same pop-up.
    const auto both = [](Script first, Script second) {
        return [first, second](ProfileDlg& p, DUI::HeadlessBackend& b, DUI::HeadlessUser& u) {
            first(p, b, u);
            second(p, b, u);
        };
    };
    const auto choose = [](int index) {
        return [index](ProfileDlg& p, DUI::HeadlessBackend&, DUI::HeadlessUser& u) {
            EXPECT_TRUE(u.choose(p, ProfileDlg::kListId, index));
        };
    };
    const auto click = [](int id) {
        return [id](ProfileDlg& p, DUI::HeadlessBackend&, DUI::HeadlessUser& u) { EXPECT_TRUE(u.click(p, id)); };
    };
    const std::vector<std::string> stored{"Profile 1", "Profile 2", "Mine", "Profile 4"};
    // A copy of the stored names with one entry replaced: the names the store should hold after a
    // rename.
    const auto with = [&](int index, const std::string& text) {
        std::vector<std::string> n = stored;
        n[static_cast<std::size_t>(index)] = text;
        return n;
    };

    // Message pairs are (action, profile id). Choosing row 2 gives profile 3, and a rename also
    // makes the renamed profile chosen. Renaming alone keeps the pop-up open, while an empty name
    // or the unchanged shown text counts as no rename.
    const Case cases[] = {
        {"choose an entry", choose(2), {{0, 3}}, 3, {5}, stored, true},
        {"import", click(ProfileDlg::kImportId), {{1, 1}}, 1, {}, stored, true},
        {"export", click(ProfileDlg::kExportId), {{2, 1}}, 1, {}, stored, true},
        {"click outside", outside, {}, 1, {}, stored, true},
        {"rename, then click outside", both(edit(1, "Work"), outside), {{0, 2}}, 2, {5}, with(1, "Work"), true},
        {"rename stays open", edit(3, "Games"), {}, 1, {}, with(3, "Games"), false},
        {"rename, then export", both(edit(1, "Work"), click(ProfileDlg::kExportId)), {{0, 2}, {2, 2}}, 2, {5},
         with(1, "Work"), true},
        {"rename, then choose another", both(edit(1, "Work"), choose(3)), {{0, 4}}, 4, {5}, with(1, "Work"), true},
        {"empty name, then click outside", both(edit(1, ""), outside), {}, 1, {}, stored, true},
        // The entry shows "Preset  2"; keeping that text is no rename.
        {"edit left unchanged, then click outside", both(edit(1, "Preset  2"), outside), {}, 1, {}, stored, true},
        // An editor still open when the click outside hides the pop-up ends
        // after the loss of activation; its name still counts.
        {"editor ends after the click outside",
         [](ProfileDlg& p, DUI::HeadlessBackend& b, DUI::HeadlessUser&) {
             // The pop-up loses activation first, and the editor only commits its text afterwards.
             b.deactivate(p);
             // The late edit still renames profile 3 and chooses it, as in the expected message
             // {0, 3}.
             p.GetControlAs<DUI::DListBox>(ProfileDlg::kListId)->userEditItem(2, "Late");
         },
         {{0, 3}}, 3, {5}, with(2, "Late"), true},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store file per case, so earlier renames do not carry over.
        ASSERT_TRUE(store().openForModel(models.userFolder(), "popup" + std::to_string(++file)));
        addProfiles({"Profile 1", "Profile 2", "Mine", "Profile 4"});
        ASSERT_TRUE(loadProfiles(host));
        // Clears what loadProfiles left behind, so only the pop-up's effects are compared.
        main.messages.clear();
        host.tasks.clear();
        bool closed = false;

        const int result = runPopup([&](ProfileDlg& popup) {
            c.script(popup, backend, user);
            // Checked inside the modal, before the pop-up is forced shut. A case that stays open
            // is then cancelled so runPopup can return.
            closed = popup.IsModalEnded();
            if (!closed) popup.DoCancel();
        });

        EXPECT_EQ(result, 1);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(main.messages, c.messages);
        EXPECT_EQ(host.current, c.current);
        EXPECT_EQ(store().getActiveProfile(), c.current);
        // Title and stored name of the resulting current profile must agree, also when that
        // profile was just renamed.
        EXPECT_EQ(host.title, name(c.current));
        EXPECT_EQ(host.tasks, c.tasks);
        EXPECT_EQ(names(), c.names);
    }
}

// A refused rename, whether the name is empty or the store fails, puts the entry's text back to
// what it showed before and does not mark the pop-up renamed.
TEST_F(ProfilesTest, RefusedEditsShowTheStoredNameAgain) {
    addProfiles({"Profile 1", "Gaming"});
    ASSERT_TRUE(loadProfiles(host));
    runPopup([&](ProfileDlg& popup) {
        auto* list = popup.GetControlAs<DUI::DListBox>(ProfileDlg::kListId);
        EXPECT_TRUE(user.editItem(popup, ProfileDlg::kListId, 1, ""));
        EXPECT_EQ(list->GetItemText(1), "Gaming");
        EXPECT_FALSE(popup.renamed());

        // A store that fails the rename: the entry goes back to its name too.
        store().close();
        EXPECT_TRUE(user.editItem(popup, ProfileDlg::kListId, 0, "Other"));
        // The entry goes back to the display name of "Profile 1", not to the stored text.
        EXPECT_EQ(list->GetItemText(0), "Preset  1");
        EXPECT_FALSE(popup.renamed());
        popup.DoCancel();
    });
}

}  // namespace
}  // namespace quorvik
