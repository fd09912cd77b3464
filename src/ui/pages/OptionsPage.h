// The options page (the settings page the frame's settings button shows):
// the program's own options, not the mouse's. The user-interface language,
// starting at log-in (the desktop's autostart entry) with its start-minimised
// box, what the close button does, the restore-defaults buttons, the software
// and firmware versions, and the web links. The options live in the settings
// file (readRegistryInt / writeRegistryInt), never in the model's database;
// they are read when the page is built and written at each change.
#pragma once

#include "ui/pages/OptionsHost.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageControls.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace DUI {
class CCheckButton;
class CRadioButton;
class MComboBox;
class MControl;
class MDialog;
class MButton;
class MText;
}  // namespace DUI

namespace quorvik {

// The version label's text for the mouse's firmware version text: "105" is
// shown as "<caption>: V1.05" (first digit, then the last two); a shorter
// text as "<caption>: V<text>"; no text as "<caption>: -".
std::string firmwareVersionLabel(const std::string& caption, const std::string& versionText);

class OptionsPage : public Page {
public:
    // The main window's settings-page container.
    static constexpr int kContainerId = 56;

    // Controls the page handles.
    static constexpr int kLanguageId = 279;
    static constexpr int kAutostartId = 281;
    static constexpr int kMinimizedId = 282;
    static constexpr int kExitToTrayId = 286;  // "exit_mode" 1: closing hides the window
    static constexpr int kExitQuitId = 287;    // "exit_mode" 0: closing ends the program
    static constexpr int kVersionRestoreId = 250;
    static constexpr int kRestoreId = 277;

    // The update buttons: the program's check, the mouse firmware's check,
    // and the receiver's firmware (which is not updated from here).
    static constexpr int kFirmwareUpdateId = 248;
    static constexpr int kSecondFirmwareId = 249;
    static constexpr int kSoftwareUpdateId = 276;
    static constexpr int kWebsiteLinkId = 289;
    static constexpr int kFeedbackLinkId = 290;
    static constexpr int kHelpLinkId = 291;

    // Panels and labels of the page (no handler).
    static constexpr int kOptionsPanelId = 292;
    static constexpr int kVersionPanelId = 293;
    static constexpr int kLanguageTitleId = 294;
    static constexpr int kStartupTitleId = 295;
    static constexpr int kExitTitleId = 296;
    static constexpr int kVersionTitleId = 297;
    static constexpr int kSoftwareVersionId = 298;
    static constexpr int kFirmwareVersionId = 299;

    static constexpr const char* kExitGroup = "IDC_SET_STC_EXITMODE";
    // The font every language uses.
    static constexpr const char* kFontName = "Open Sans Semibold";

    // The language list: native name and language id, in the order shown;
    // only the ids config.xml lists appear.
    struct Language {
        const char* name;
        int id;
    };
    static constexpr Language kLanguages[] = {
        {"简体中文", 2052}, {"English", 1033},  {"繁体中文", 1028},
        {"日本語にほんご", 1041}, {"한국어", 1042}, {"Українська Мова", 1058},
    };

    // The page needs nothing of the shared page context (no store, no
    // device task of its own): only what `host` offers.
    explicit OptionsPage(OptionsHost& host);
    OptionsPage(const OptionsPage&) = delete;
    OptionsPage& operator=(const OptionsPage&) = delete;

    // --- Page -------------------------------------------------------------
    int containerId() const override { return kContainerId; }
    // Creates the controls, fills the language list and sets the option
    // controls from the stored options and the autostart entry.
    void build(DUI::MDialog& dialog, DUI::MControl* container) override;
    void layout(const DUI::Rect& client, float scale) override;
    // The firmware version label follows the mouse loaded.
    void fill() override { showFirmwareVersion(); }
    bool ownsControl(int id) const override;
    // 1 when the id belongs to the page, 0 otherwise.
    int onMessage(int id, int code, std::intptr_t param) override;
    void applyLanguage() override;
    void onDeviceIdentity(int sensorId, int reportRateLevel) override;

    // Any thread. The software version config.xml names; the label shows it
    // ("<text 17>: v<version>") once known, nothing before.
    void setSoftwareVersion(const std::string& version);
    // Any thread. The answer of an update check: the label shows the newer
    // version, or the version with "up to date"; an up-to-date program's
    // update button is disabled.
    void showUpdateCheck(UpdateKind kind, UpdateCheck state, const std::string& serverVersion);
    // The label texts as shown (tests).
    std::string softwareVersionLabel();
    std::string firmwareLabel();

    // The controls, kept at build time (public for the page's builder).
    struct Controls : PageControls {
        DUI::MComboBox* language = nullptr;
        DUI::CCheckButton* autostart = nullptr;
        DUI::CCheckButton* minimized = nullptr;
        DUI::CRadioButton* exitToTray = nullptr;
        DUI::CRadioButton* exitQuit = nullptr;
        DUI::MText* softwareVersion = nullptr;
        DUI::MText* firmwareVersion = nullptr;
        DUI::MButton* softwareUpdate = nullptr;
        DUI::MButton* firmwareUpdate = nullptr;
    };

private:
    // Sets the autostart, start-minimised and exit-mode controls from the
    // autostart entry and the stored options.
    void readOptions();
    void onLanguageChosen();
    void onAutostartChanged();
    void onMinimizedChanged();
    void onExitModeChosen();
    void showSoftwareVersion();
    void showFirmwareVersion();

    OptionsHost& m_host;
    DUI::MDialog* m_dialog = nullptr;
    Controls m_controls;
    std::atomic<bool> m_built{false};
    std::mutex m_versionMutex;
    std::string m_softwareVersion;
    UpdateCheck m_softwareCheck = UpdateCheck::Unknown;
    std::string m_softwareServer;
    UpdateCheck m_firmwareCheck = UpdateCheck::Unknown;
    std::string m_firmwareServer;
};

}  // namespace quorvik
