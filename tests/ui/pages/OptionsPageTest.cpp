// The options page driven as a user drives it on a headless dialog, checked in
// the settings file, in the autostart entry and in what it asks of its host:
// the language list, autostart with its start-minimised box, the close
// button's mode, the language switch, the restore buttons, the version labels,
// and a damaged settings file.
#include "PagesFixture.h"
#include "../toolkit/TestDialog.h"

#include "base/FileIo.h"
#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/AutostartEntry.h"
#include "config/ProgramNames.h"
#include "config/RegistryValues.h"
#include "ui/pages/OptionsPage.h"
#include "ui/toolkit/CCheckButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/Manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quorvik {
namespace {

using Page = OptionsPage;

// OptionsPage runs inside a TestDialog whose build and react callbacks hand control creation and
// every message to the page. FakeHost takes the main window's part: it counts re-applies and
// restores, records update checks and notices, and returns whatever firmware string and
// firmware-link flag a test sets. The fixture writes two language files whose texts are "e" or "z"
// plus the text id, points XDG_CONFIG_HOME into the test root so the settings file and the
// autostart entry land there, and puts back every global it changes in TearDown. Tests click or
// choose through the fixture's user, then read captions, check states, stored values and files.
class FakeHost : public OptionsHost {
public:
    // Like the main window: the re-apply reaches every page, this one too.
    void reapplyLanguage() override {
        ++reapplies;
        // The count goes up even when no page is open. page is set by openPage and cleared by
        // closePage, so a re-apply after closing changes no controls.
        if (page != nullptr) page->applyLanguage();
    }
    void restoreFactorySettings() override { ++restores; }
    std::string firmwareVersionText() override { return firmware; }
    void checkForUpdate(UpdateKind kind) override { checks.push_back(kind); }
    bool modelHasFirmwareLink() override { return hasFirmwareLink; }
    void showNotice(int captionId, int textId) override { notices.emplace_back(captionId, textId); }

    // Not owned: it points at the fixture's page while one is open.
    Page* page = nullptr;
    std::vector<UpdateKind> checks;
    // Starts true, so the firmware update button asks for a check until a test clears it.
    bool hasFirmwareLink = true;
    std::vector<std::pair<int, int>> notices;
    int reapplies = 0;
    int restores = 0;
    // Empty by default, which the firmware label shows as "-".
    std::string firmware;
};

// The page's own text ids; the language files give each a distinct text per
// language ("e<id>" English, "z<id>" Chinese).
const int kTextIds[] = {15, 16, 17, 551, 552, 558, 570, 580, 581, 582, 604, 605, 608, 609, 615, 616, 617, 618, 619, 620};

class OptionsPageTest : public test::PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        // Each file has one [LAN] section. Text 604, for example, becomes "604=e604" in 1033.lan
        // and "604=z604" in 2052.lan, so a caption shows which language it came from.
        std::string english = "[LAN]\n", chinese = "[LAN]\n";
        for (int id : kTextIds) {
            english += std::to_string(id) + "=e" + std::to_string(id) + "\n";
            chinese += std::to_string(id) + "=z" + std::to_string(id) + "\n";
        }
        ASSERT_TRUE(writeFileAtomically(m_root + "/program/language/1033.lan", english));
        ASSERT_TRUE(writeFileAtomically(m_root + "/program/language/2052.lan", chinese));
        // An unset variable is saved as empty, so TearDown removes it instead of leaving it set to
        // an empty value.
        m_savedConfigHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        m_savedName = programDeviceName();
        setProgramDeviceName("OptionsTest");
        // Only 1033 and 2052 have files here. Tests that change SupportedLanguages are undone from
        // this saved copy.
        m_savedLanguages = appConfig().SupportedLanguages;
        appConfig().SupportedLanguages = {1033, 2052};
        // A language switch sets the font for the whole toolkit, so the font is saved here and put
        // back in TearDown.
        m_savedFont = DUI::Manager::GetFontName();
        // The settings file exists from the first start on.
        readRegistryInt("LCID");
    }

    void TearDown() override {
        // Closing first ends the dialog and page while the test's language list, program name and
        // config folder are still in effect.
        closePage();
        appConfig().SupportedLanguages = m_savedLanguages;
        setProgramDeviceName(m_savedName);
        DUI::Manager::SetFontName(m_savedFont);
        if (m_savedConfigHome.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
        PagesFixture::TearDown();
    }

    // Builds the page on a new dialog, as the main window does at start.
    void openPage() {
        // Destroys any page opened earlier in the same test, so a case loop can reopen the page
        // for each case.
        closePage();
        page = std::make_unique<Page>(host);
        // Set as soon as the page exists, so any re-apply from then on reaches this page.
        host.page = page.get();
        dialog = std::make_unique<DUI::test::TestDialog>();
        dialog->build = [this](DUI::test::TestDialog& d) {
            // The container covers the settings page area of a 1300x788 client, the same rectangle
            // OptionsLayoutTest derives.
            DUI::MControl* container = d.CreateArea("MTabLayout", Page::kContainerId, {1, 50, 1299, 748});
            page->build(d, container);
        };
        // Every message from the dialog goes straight to onMessage with the control id, the
        // notification code and the parameter.
        dialog->react = [this](DUI::test::TestDialog&, int id, int code, std::intptr_t param) {
            return page->onMessage(id, code, param);
        };
        // An ASSERT inside this void helper only returns from openPage, so a caller goes on with
        // its own checks after a failed open.
        ASSERT_NE(dialog->open("Main", 1300, 788), 0u);
        // Placement is a separate step from build. It runs at scale 1.0 over the full client size
        // given to open.
        page->layout({0, 0, 1300, 788}, 1.0f);
    }
    void closePage() {
        // The window is destroyed while the page that react calls into still exists.
        if (dialog) dialog->DestroyWindow();
        dialog.reset();
        host.page = nullptr;
        page.reset();
    }

    template <class T>
    T& control(int id) {
        auto* c = dialog->GetControlAs<T>(id);
        // Names the id when no control of type T is found.
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    // GetCheck is nonzero for a checked box or radio.
    bool checked(int id) { return control<DUI::MButton2>(id).GetCheck() != 0; }
    bool enabled(int id) { return control<DUI::MControl>(id).IsEnabled(); }
    std::string title(int id) { return control<DUI::MControlFont>(id).GetTitle(); }
    std::string settings() { return readWholeFile(settingsFilePath()).value_or("<none>"); }
    // An absent value reads as an empty string.
    std::string stored(const char* name) { return readRegistryValue(name, KeyOpen::OpenExisting).text.value_or(""); }

    FakeHost host;
    std::unique_ptr<Page> page;
    std::unique_ptr<DUI::test::TestDialog> dialog;
    std::string m_savedConfigHome;
    std::string m_savedName;
    std::string m_savedFont;
    std::set<int> m_savedLanguages;
};

TEST_F(OptionsPageTest, LanguageListShowsTheListedLanguagesInItsOwnOrder) {
    struct Case {
        const char* name;
        std::set<int> supported;
        int current;
        std::vector<std::string> names;
        int selected;  // index, -1: none
    };
    // Chinese is listed first whatever the id order, so the index of the current language is
    // counted in the shown list. In "all six", 1041 is the fourth name shown, giving index 3. In
    // the third case 1049 has no name and is dropped, leaving English at 0.
    const Case cases[] = {
        {"English and Chinese: Chinese first", {1033, 2052}, 1033, {"简体中文", "English"}, 1},
        {"all six", {1058, 1042, 1041, 1028, 1033, 2052}, 1041,
         {"简体中文", "English", "繁体中文", "日本語にほんご", "한국어", "Українська Мова"}, 3},
        {"ids without a name are left out", {1033, 1049}, 1033, {"English"}, 0},
        {"current language not listed: nothing selected", {1033}, 2052, {"English"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before openPage, because the list is filled when the page is built.
        appConfig().SupportedLanguages = c.supported;
        setCurrentLanguageId(c.current);
        openPage();
        auto& list = control<DUI::MComboBox>(Page::kLanguageId);
        std::vector<std::string> names;
        for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i));
        EXPECT_EQ(names, c.names);
        // -1 means no item is selected when the current language is not offered.
        EXPECT_EQ(list.GetCurSel(), c.selected);
    }
}

TEST_F(OptionsPageTest, BuildShowsTheStoredOptions) {
    struct Case {
        const char* name;
        bool entry;         // an autostart entry exists
        const char* lines;  // the settings file
        bool autostart, minimizedEnabled, minimized, exitToTray;
    };
    // An entry of any content turns autostart on, and autorun_minimize counts only together with
    // an entry. exit_mode is read by its leading digits, so "1abc" gives 1 and the tray, while 2
    // gives quit.
    const Case cases[] = {
        {"first start", false, "", false, false, false, false},
        {"autostart with start minimised", true, "autorun_minimize=1\nexit_mode=1\n", true, true, true, true},
        {"autostart without start minimised", true, "autorun_minimize=0\n", true, true, false, false},
        {"start minimised stored but no entry", false, "autorun_minimize=1\n", false, false, false, false},
        {"exit mode read by its leading digits", false, "exit_mode=1abc\n", false, false, false, true},
        {"exit mode of another number ends the program", false, "exit_mode=2\n", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the file in every case, even as empty text, replaces the previous case's
        // settings.
        ASSERT_TRUE(writeFileAtomically(settingsFilePath(), c.lines));
        if (c.entry) {
            createFolderPath(m_root + "/config/autostart");
            // Whatever the entry runs, it counts.
            ASSERT_TRUE(writeFileAtomically(autostartEntryPath(), "[Desktop Entry]\nExec=/elsewhere\n"));
        } else {
            // Removes any entry left by the previous case.
            ASSERT_TRUE(disableAutostart());
        }
        openPage();
        EXPECT_EQ(checked(Page::kAutostartId), c.autostart);
        EXPECT_EQ(enabled(Page::kMinimizedId), c.minimizedEnabled);
        EXPECT_EQ(checked(Page::kMinimizedId), c.minimized);
        EXPECT_EQ(checked(Page::kExitToTrayId), c.exitToTray);
        // The two exit radios are exclusive in every case.
        EXPECT_EQ(checked(Page::kExitQuitId), !c.exitToTray);
        // Reading wrote nothing.
        EXPECT_EQ(settings(), c.lines);
    }
}

TEST_F(OptionsPageTest, AutostartOnAndOffWithTheStartMinimisedBox) {
    openPage();
    // The entry is named after the device name set in SetUp and lies under the autostart folder of
    // the redirected config home.
    const std::string entry = m_root + "/config/autostart/OptionsTest.desktop";
    ASSERT_FALSE(enabled(Page::kMinimizedId));
    // click reports false when the control does not take the click.
    EXPECT_FALSE(user.click(*dialog, Page::kMinimizedId)) << "a disabled box takes no click";

    // On: the entry runs this program with the switch; the box becomes usable, unchecked.
    ASSERT_TRUE(user.click(*dialog, Page::kAutostartId));
    const auto text = readWholeFile(entry);
    ASSERT_TRUE(text.has_value());
    // The Exec line must hold this program's path followed by -autorun, on a line of its own.
    EXPECT_NE(text->find("\nExec=" + programFilePath() + " -autorun\n"), std::string::npos) << *text;
    EXPECT_TRUE(checked(Page::kAutostartId));
    EXPECT_TRUE(enabled(Page::kMinimizedId));
    EXPECT_FALSE(checked(Page::kMinimizedId));

    // Each click writes the box's state at once, so three clicks store 1, 0, 1 in turn.
    ASSERT_TRUE(user.click(*dialog, Page::kMinimizedId));
    EXPECT_EQ(stored("autorun_minimize"), "1");
    ASSERT_TRUE(user.click(*dialog, Page::kMinimizedId));
    EXPECT_EQ(stored("autorun_minimize"), "0");
    ASSERT_TRUE(user.click(*dialog, Page::kMinimizedId));
    EXPECT_EQ(stored("autorun_minimize"), "1");

    // Off: the entry goes, the box is cleared and stored as 0 although it was checked.
    ASSERT_TRUE(user.click(*dialog, Page::kAutostartId));
    EXPECT_FALSE(fileExists(entry));
    EXPECT_FALSE(checked(Page::kAutostartId));
    EXPECT_FALSE(checked(Page::kMinimizedId));
    EXPECT_FALSE(enabled(Page::kMinimizedId));
    EXPECT_EQ(stored("autorun_minimize"), "0");

    // On again: the box comes back usable but unchecked.
    ASSERT_TRUE(user.click(*dialog, Page::kAutostartId));
    EXPECT_TRUE(fileExists(entry));
    EXPECT_TRUE(enabled(Page::kMinimizedId));
    EXPECT_FALSE(checked(Page::kMinimizedId));
}

TEST_F(OptionsPageTest, AutostartThatCannotBeWrittenStaysOff) {
    // A file where the autostart folder belongs.
    ASSERT_TRUE(writeFileAtomically(m_root + "/config/autostart", "in the way"));
    openPage();
    // The click is accepted even though creating the entry fails.
    ASSERT_TRUE(user.click(*dialog, Page::kAutostartId));
    // autostartEnabled checks for the entry itself, apart from what the box shows.
    EXPECT_FALSE(autostartEnabled());
    EXPECT_FALSE(checked(Page::kAutostartId)) << "the box must not claim an autostart that does not exist";
    EXPECT_FALSE(enabled(Page::kMinimizedId));
}

TEST_F(OptionsPageTest, ExitModeRadiosStoreTheCloseButtonsAction) {
    openPage();
    // A fresh settings file has no exit_mode, and that shows as quit.
    ASSERT_TRUE(checked(Page::kExitQuitId));
    struct Step {
        int click;
        const char* stored;
    };
    // Clicking tray, quit, tray stores 1, 0, 1, and after each click only the clicked radio is
    // checked.
    for (const Step& step : {Step{Page::kExitToTrayId, "1"}, {Page::kExitQuitId, "0"}, {Page::kExitToTrayId, "1"}}) {
        ASSERT_TRUE(user.click(*dialog, step.click));
        EXPECT_EQ(stored("exit_mode"), step.stored) << step.click;
        EXPECT_EQ(checked(Page::kExitToTrayId), step.click == Page::kExitToTrayId) << "one of the two at a time";
        EXPECT_EQ(checked(Page::kExitQuitId), step.click == Page::kExitQuitId);
    }
}

TEST_F(OptionsPageTest, LanguageSwitchStoresItAndReTextsTheWholePage) {
    setCurrentLanguageId(1033);
    openPage();
    // Setting another font first shows that the switch itself sets Page::kFontName on both the
    // toolkit and the dialog.
    DUI::Manager::SetFontName("Some Other Font");
    EXPECT_EQ(title(Page::kAutostartId), "e604");

    // chooseData selects the list item whose data is 2052.
    ASSERT_TRUE(user.chooseData(*dialog, Page::kLanguageId, 2052));
    EXPECT_EQ(CurrentLanguageId(), 2052);
    EXPECT_EQ(stored("LCID"), "2052");
    // The page asks the host for one re-apply. FakeHost then calls applyLanguage, which re-texts
    // the captions checked below.
    EXPECT_EQ(host.reapplies, 1);
    EXPECT_EQ(DUI::Manager::GetFontName(), Page::kFontName);
    EXPECT_EQ(dialog->GetFontName(), Page::kFontName);

    // Every caption of the page, control by control.
    const std::pair<int, int> captions[] = {
        {Page::kLanguageTitleId, 615}, {Page::kStartupTitleId, 616}, {Page::kAutostartId, 604},
        {Page::kMinimizedId, 605},     {Page::kExitTitleId, 617},    {Page::kExitToTrayId, 608},
        {Page::kExitQuitId, 609},      {Page::kRestoreId, 558},      {Page::kVersionTitleId, 15},
        {Page::kSoftwareUpdateId, 581}, {Page::kFirmwareUpdateId, 551}, {Page::kSecondFirmwareId, 552},
        {Page::kVersionRestoreId, 570}, {Page::kWebsiteLinkId, 618}, {Page::kFeedbackLinkId, 619},
        {Page::kHelpLinkId, 620},
    };
    // Each caption is "z" plus its text id, e.g. z604 for the autostart box.
    for (auto [id, textId] : captions) EXPECT_EQ(title(id), "z" + std::to_string(textId)) << id;
    // Text 16 is joined with "-" because host.firmware is empty.
    EXPECT_EQ(title(Page::kFirmwareVersionId), "z16: -");
    // The language names stay in their own language.
    EXPECT_EQ(control<DUI::MComboBox>(Page::kLanguageId).GetItemText(0), "简体中文");

    // Choosing the language shown again still stores and re-applies it.
    ASSERT_TRUE(user.chooseData(*dialog, Page::kLanguageId, 1033));
    EXPECT_EQ(stored("LCID"), "1033");
    EXPECT_EQ(title(Page::kAutostartId), "e604");
    // The second choice also stores and counts, even though 1033 had been the language before the
    // first switch.
    EXPECT_EQ(host.reapplies, 2);
}

TEST_F(OptionsPageTest, RestoreButtonsGoToTheHostsOneResetPath) {
    openPage();
    ASSERT_TRUE(user.click(*dialog, Page::kRestoreId));
    ASSERT_TRUE(user.click(*dialog, Page::kVersionRestoreId));
    // Both restore buttons reach the host's single restoreFactorySettings, one count each.
    EXPECT_EQ(host.restores, 2);
    // Other codes than a click do nothing.
    page->onMessage(Page::kRestoreId, 29, 0);
    EXPECT_EQ(host.restores, 2);
}

TEST_F(OptionsPageTest, UpdateButtonsAskTheServerOrSayThereIsNothingNewer) {
    openPage();
    // With the firmware link present, all three update buttons are shown.
    for (int id : {Page::kSoftwareUpdateId, Page::kFirmwareUpdateId, Page::kSecondFirmwareId})
        EXPECT_TRUE(control<DUI::MControl>(id).IsVisible()) << id;
    ASSERT_TRUE(user.click(*dialog, Page::kSoftwareUpdateId));
    ASSERT_TRUE(user.click(*dialog, Page::kFirmwareUpdateId));
    EXPECT_EQ(host.checks, (std::vector<UpdateKind>{UpdateKind::Software, UpdateKind::Firmware}));
    EXPECT_TRUE(host.notices.empty());

    // A model without a firmware address, and the receiver's button: a notice, no check.
    host.hasFirmwareLink = false;
    ASSERT_TRUE(user.click(*dialog, Page::kFirmwareUpdateId));
    ASSERT_TRUE(user.click(*dialog, Page::kSecondFirmwareId));
    // Neither click added a check. Each notice pairs the button's own caption id, 551 or 552, with
    // text 580.
    EXPECT_EQ(host.checks.size(), 2u);
    EXPECT_EQ(host.notices, (std::vector<std::pair<int, int>>{{551, 580}, {552, 580}}));

    // The links are the window's to open.
    for (int id : {Page::kWebsiteLinkId, Page::kFeedbackLinkId, Page::kHelpLinkId}) {
        EXPECT_TRUE(control<DUI::MControl>(id).IsVisible()) << id;
        // ownsControl is false, so the page leaves these clicks to the window.
        EXPECT_FALSE(page->ownsControl(id)) << id;
    }
}

TEST_F(OptionsPageTest, CheckAnswersShowOnTheVersionLabels) {
    openPage();
    page->setSoftwareVersion("1.0.4");
    host.firmware = "104";
    // fill reads the firmware string from the host, so host.firmware is set before it.
    page->fill();
    struct Case {
        UpdateKind kind;
        UpdateCheck state;
        const char* server;
        int label;
        const char* shown;
        bool buttonEnabled;  // the software update button
    };
    // Software versions get a lower-case "v", and firmware 105 becomes V1.05. UpToDate adds a
    // separator and text 580 after the version. The software button is enabled only after the
    // first case; the up-to-date answer disables it, and it stays disabled through the firmware
    // cases.
    const Case cases[] = {
        {UpdateKind::Software, UpdateCheck::Available, "1.0.5", Page::kSoftwareVersionId, "e582: v1.0.5", true},
        {UpdateKind::Software, UpdateCheck::UpToDate, "1.0.4", Page::kSoftwareVersionId, "e17: v1.0.4 \xE2\x80\x93 e580", false},
        {UpdateKind::Firmware, UpdateCheck::Available, "105", Page::kFirmwareVersionId, "e582: V1.05", false},
        {UpdateKind::Firmware, UpdateCheck::UpToDate, "104", Page::kFirmwareVersionId, "e16: V1.04 \xE2\x80\x93 e580", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        page->showUpdateCheck(c.kind, c.state, c.server);
        EXPECT_EQ(title(c.label), c.shown);
        EXPECT_EQ(enabled(Page::kSoftwareUpdateId), c.buttonEnabled);
    }
    // The answer stays through a language switch.
    setCurrentLanguageId(2052);
    // The label is rebuilt from the kept answer, now with z texts.
    page->applyLanguage();
    EXPECT_EQ(title(Page::kFirmwareVersionId), "z16: V1.04 \xE2\x80\x93 z580");
    // Put back so later tests start in English.
    setCurrentLanguageId(1033);
}

TEST_F(OptionsPageTest, FirmwareVersionLabelTexts) {
    struct Case {
        const char* version;
        const char* label;
    };
    // In these cases a string of three or more characters keeps its first character and its last
    // two, joined by a dot after "V": 105 gives V1.05 and 1203 gives V1.03. Shorter strings such
    // as "7" or "1A" are shown whole, and an empty one gives "-".
    const Case cases[] = {
        {"", "FW: -"}, {"105", "FW: V1.05"}, {"1A", "FW: V1A"}, {"7", "FW: V7"}, {"1203", "FW: V1.03"},
    };
    for (const Case& c : cases) EXPECT_EQ(firmwareVersionLabel("FW", c.version), c.label) << c.version;
}

TEST_F(OptionsPageTest, VersionLabelsFollowTheConfigurationAndTheMouse) {
    openPage();
    EXPECT_EQ(title(Page::kSoftwareVersionId), "") << "no version named yet";
    // setSoftwareVersion updates the label at once, without a fill.
    page->setSoftwareVersion("2.4.1");
    EXPECT_EQ(title(Page::kSoftwareVersionId), "e17: v2.4.1");
    EXPECT_EQ(title(Page::kFirmwareVersionId), "e16: -");
    // A mouse loaded: the worker fills the pages.
    host.firmware = "105";
    page->fill();
    EXPECT_EQ(title(Page::kFirmwareVersionId), "e16: V1.05");
    host.firmware = "";
    // The page reads the host's firmware again, so the cleared string turns the label back to "-".
    page->onDeviceIdentity(0, 4);
    EXPECT_EQ(title(Page::kFirmwareVersionId), "e16: -");
}

TEST_F(OptionsPageTest, DamagedSettingsFileGivesDefaultsAndIsKeptUntilAChange) {
    // The file mixes control bytes, a non-numeric exit_mode, a word for autorun_minimize and two
    // trailing NULs. The last part is built with an explicit length so the NULs stay in the
    // string.
    const std::string damaged =
        std::string("\x01\x02garbage\nexit_mode=\xFF\xFE\nautorun_minimize=yes\n") + std::string("\0\0", 2);
    ASSERT_TRUE(writeFileAtomically(settingsFilePath(), damaged));
    openPage();
    // Values that cannot be read fall back to quit and autostart off.
    EXPECT_TRUE(checked(Page::kExitQuitId));
    EXPECT_FALSE(checked(Page::kAutostartId));
    EXPECT_EQ(settings(), damaged) << "reading options must not rewrite the file";

    // The user's change is stored; every other byte stays as it was.
    ASSERT_TRUE(user.click(*dialog, Page::kExitToTrayId));
    // The new value is read back although the rest of the file is still damaged.
    EXPECT_EQ(readRegistryInt("exit_mode"), 1);
    const std::string after = settings();
    EXPECT_NE(after.find("\x01\x02garbage\n"), std::string::npos);
    EXPECT_NE(after.find("autorun_minimize=yes\n"), std::string::npos);
    // No temporary file is left beside it.
    const auto files = std::distance(std::filesystem::directory_iterator(m_root + "/config/OptionsTest"),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace quorvik
