// Options page (see OptionsPage.h). Nothing is cached: the controls show what
// was read at build time and every change is written at once, to the settings
// file or to the autostart entry.
#include "ui/pages/OptionsPage.h"

#include "base/Text.h"
#include "config/AppConfig.h"
#include "config/AutostartEntry.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "ui/pages/OptionsLayout.h"
#include "ui/pages/PageControlMaker.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CCheckButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/CTextButton.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/Manager.h"
#include "update/Versions.h"

#include <algorithm>
#include <array>

namespace quorvik {
namespace {

// The texts of the page, by their ids in the language files.
namespace text {
constexpr int kVersionTitle = 15;
constexpr int kFirmwareVersion = 16;
constexpr int kSoftwareVersion = 17;
constexpr int kMouseFirmware = 551;
constexpr int kReceiverFirmware = 552;
constexpr int kRestoreDefaults = 558;
constexpr int kRestoreFactory = 570;
constexpr int kSoftwareUpdate = 581;
constexpr int kAutostart = 604;
constexpr int kMinimized = 605;
constexpr int kExitToTray = 608;
constexpr int kExitQuit = 609;
constexpr int kLanguageTitle = 615;
constexpr int kStartupTitle = 616;
constexpr int kExitTitle = 617;
constexpr int kWebsite = 618;
constexpr int kFeedback = 619;
constexpr int kHelp = 620;
}  // namespace text

// These are the ten ids onMessage acts on. The panels, labels and three links are absent, so
// ownsControl is false for them and onMessage returns 0.
constexpr std::array<int, 10> kHandledIds = {OptionsPage::kLanguageId,       OptionsPage::kAutostartId,
                                             OptionsPage::kMinimizedId,      OptionsPage::kExitToTrayId,
                                             OptionsPage::kExitQuitId,       OptionsPage::kVersionRestoreId,
                                             OptionsPage::kRestoreId,        OptionsPage::kSoftwareUpdateId,
                                             OptionsPage::kFirmwareUpdateId, OptionsPage::kSecondFirmwareId};

// Looks of the page, those of the other pages: panels a shade lighter than
// the window, titles in the text colour, labels dimmed.
constexpr std::uint32_t kPanelColor = kPagePanelColor;
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kLabelColor = 0xFF9AA1AD;
constexpr int kTitleFont = 18;
constexpr int kLabelFont = 14;
constexpr int kAlignLeft = 0;
constexpr int kAlignMiddle = 1;  // vertical

std::string lan(int id) { return LangString("LAN", id); }

// The page's captions: group titles, and the labels inside a group.
const CaptionStyle kTitleStyle{kTitleFont, true, kTitleColor, kAlignLeft, kAlignMiddle};
const CaptionStyle kLabelStyle{kLabelFont, false, kLabelColor, kAlignLeft, kAlignMiddle};

}  // namespace

// Only the first character and the last two are used. "1234" gives "V1.34", dropping the middle
// digit, while a two-character "12" gives "V12".
std::string firmwareVersionLabel(const std::string& caption, const std::string& versionText) {
    if (versionText.empty()) return caption + ": -";
    if (versionText.size() < 3) return caption + ": V" + versionText;
    return caption + ": V" + versionText.substr(0, 1) + "." + versionText.substr(versionText.size() - 2);
}

OptionsPage::OptionsPage(OptionsHost& host) : m_host(host) {}

// --- Building and layout ----------------------------------------------------

void OptionsPage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    // The dialog is kept so that onLanguageChosen can switch its font later.
    m_dialog = &dialog;
    Controls& c = m_controls;
    PageControlMaker make(dialog, c);
    // Drawn in the accent colour, like the website link under the title.
    const auto link = [&](int id, DUI::MControl* parent, int textId) {
        make.create<DUI::CTextButton>("CTextButton", id, parent, textId);
    };

    // Each panel is created before the controls placed inside it, the same order optionsLayout
    // returns.
    DUI::MControl* options = make.filledArea(kOptionsPanelId, container, kPanelColor);
    make.caption(kLanguageTitleId, options, text::kLanguageTitle, kTitleStyle);
    c.language = make.create<DUI::MComboBox>("MComboBox", kLanguageId, options);
    make.caption(kStartupTitleId, options, text::kStartupTitle, kTitleStyle);
    c.autostart = make.create<DUI::CCheckButton>("CCheckButton", kAutostartId, options, text::kAutostart);
    c.minimized = make.create<DUI::CCheckButton>("CCheckButton", kMinimizedId, options, text::kMinimized);
    make.caption(kExitTitleId, options, text::kExitTitle, kTitleStyle);
    c.exitToTray = make.create<DUI::CRadioButton>("CRadioButton", kExitToTrayId, options, text::kExitToTray);
    c.exitQuit = make.create<DUI::CRadioButton>("CRadioButton", kExitQuitId, options, text::kExitQuit);
    make.button("MButton", kRestoreId, options, text::kRestoreDefaults);

    DUI::MControl* versions = make.filledArea(kVersionPanelId, container, kPanelColor);
    make.caption(kVersionTitleId, versions, text::kVersionTitle, kTitleStyle);
    // The text id 0 leaves these labels blank here; showSoftwareVersion and showFirmwareVersion
    // set their text once m_built is true.
    c.softwareVersion = make.caption(kSoftwareVersionId, versions, 0, kLabelStyle);
    c.firmwareVersion = make.caption(kFirmwareVersionId, versions, 0, kLabelStyle);
    c.softwareUpdate = make.button("MButton", kSoftwareUpdateId, versions, text::kSoftwareUpdate);
    c.firmwareUpdate = make.button("MButton", kFirmwareUpdateId, versions, text::kMouseFirmware);
    make.button("MButton", kSecondFirmwareId, versions, text::kReceiverFirmware);
    make.button("MButton", kVersionRestoreId, versions, text::kRestoreFactory);
    link(kWebsiteLinkId, versions, text::kWebsite);
    link(kFeedbackLinkId, versions, text::kFeedback);
    link(kHelpLinkId, versions, text::kHelp);
    // m_built then stays false, so layout, applyLanguage, the version labels and every handler
    // return early and never touch a null control pointer.
    if (!make.complete()) return;  // a control could not be made: the page stays inert

    // Languages appear in kLanguages order, and only those whose id is in the configured set.
    const std::set<int>& supported = appConfig().SupportedLanguages;
    for (const Language& language : kLanguages)
        if (supported.count(language.id) != 0) c.language->AddItem(language.name, language.id);
    c.language->SelectData(CurrentLanguageId());
    // Both radio buttons get the same group name, which is what ties them together as one
    // exit-mode choice.
    c.exitToTray->SetGroup(kExitGroup);
    c.exitQuit->SetGroup(kExitGroup);
    // This must be set before readOptions and applyLanguage, because the show functions they reach
    // check m_built.
    m_built = true;

    readOptions();
    applyLanguage();
}

// Start-minimised is shown checked only when autostart is on and the stored value is 1. An
// exit_mode other than 1, including a missing one, selects quit.
void OptionsPage::readOptions() {
    const Controls& c = m_controls;
    const bool autostart = autostartEnabled();
    c.autostart->SetCheck(autostart ? 1 : 0);
    c.minimized->SetEnabled(autostart);
    c.minimized->SetCheck(autostart && readRegistryInt("autorun_minimize") == 1 ? 1 : 0);
    if (readRegistryInt("exit_mode") == 1)
        c.exitToTray->SetCheck(1);
    else
        c.exitQuit->SetCheck(1);
}

// The scale is ignored; positions depend only on the client rectangle.
void OptionsPage::layout(const DUI::Rect& client, float /*scale*/) {
    if (!m_built.load()) return;
    m_controls.place(optionsLayout(client));
}

void OptionsPage::applyLanguage() {
    if (!m_built.load()) return;
    m_controls.applyCaptions();
    showSoftwareVersion();
    showFirmwareVersion();
}

// --- Versions -----------------------------------------------------------------

void OptionsPage::setSoftwareVersion(const std::string& version) {
    {
        // The lock is released before showSoftwareVersion because softwareVersionLabel takes the
        // same non-recursive mutex, and holding it there would deadlock.
        std::lock_guard lock(m_versionMutex);
        m_softwareVersion = version;
    }
    showSoftwareVersion();
}

void OptionsPage::showUpdateCheck(UpdateKind kind, UpdateCheck state, const std::string& serverVersion) {
    {
        std::lock_guard lock(m_versionMutex);
        (kind == UpdateKind::Software ? m_softwareCheck : m_firmwareCheck) = state;
        (kind == UpdateKind::Software ? m_softwareServer : m_firmwareServer) = serverVersion;
    }
    if (kind == UpdateKind::Software) {
        showSoftwareVersion();
        // The m_built check guards softwareUpdate, which is null before a complete build. The
        // firmware button is never disabled here.
        if (m_built.load()) m_controls.softwareUpdate->SetEnabled(state != UpdateCheck::UpToDate);
    } else {
        showFirmwareVersion();
    }
}

// A check's answer shown on a version label: the newer version the server
// has, or the label followed by "up to date".
namespace {
// Available replaces the label entirely with the server's version, UpToDate appends a suffix, and
// any other state leaves the label unchanged.
std::string withCheck(const std::string& label, UpdateCheck state, const std::string& newer) {
    if (state == UpdateCheck::Available) return lan(kTextNewVersion) + ": " + newer;
    if (state == UpdateCheck::UpToDate) return label + " \xE2\x80\x93 " + lan(kTextUpToDate);
    return label;
}
}  // namespace

std::string OptionsPage::softwareVersionLabel() {
    std::lock_guard lock(m_versionMutex);
    // Until setSoftwareVersion has run, the label part is empty.
    const std::string label = m_softwareVersion.empty() ? std::string() : lan(text::kSoftwareVersion) + ": v" + m_softwareVersion;
    return withCheck(label, m_softwareCheck, "v" + m_softwareServer);
}

std::string OptionsPage::firmwareLabel() {
    // The host is asked before the page mutex is taken, so the host's call never runs while the
    // lock is held.
    const std::string label = firmwareVersionLabel(lan(text::kFirmwareVersion), m_host.firmwareVersionText());
    std::lock_guard lock(m_versionMutex);
    return withCheck(label, m_firmwareCheck, firmwareVersionShown(m_firmwareServer));
}

void OptionsPage::showSoftwareVersion() {
    if (!m_built.load()) return;
    m_controls.softwareVersion->SetTitle(softwareVersionLabel());
}

void OptionsPage::showFirmwareVersion() {
    if (!m_built.load()) return;
    m_controls.firmwareVersion->SetTitle(firmwareLabel());
}

// The sensor and report-rate arguments are unused; a new identity only refreshes the firmware
// label.
void OptionsPage::onDeviceIdentity(int, int) { showFirmwareVersion(); }

// --- Handlers -----------------------------------------------------------------

bool OptionsPage::ownsControl(int id) const {
    return std::find(kHandledIds.begin(), kHandledIds.end(), id) != kHandledIds.end();
}

int OptionsPage::onMessage(int id, int code, std::intptr_t) {
    if (!ownsControl(id)) return 0;
    // An owned control's notification is reported as handled (1) even when it is ignored, whether
    // because the page is inert or because the code is not a click. The language combo is likewise
    // acted on only for a click code.
    if (!m_built.load() || code != DUI::kNotifyClick) return 1;
    switch (id) {
        case kLanguageId:
            onLanguageChosen();
            break;
        case kAutostartId:
            onAutostartChanged();
            break;
        case kMinimizedId:
            onMinimizedChanged();
            break;
        case kExitToTrayId:
        case kExitQuitId:
            onExitModeChosen();
            break;
        case kVersionRestoreId:
        case kRestoreId:
            // Both restore buttons lead to the host's single factory-reset path.
            m_host.restoreFactorySettings();
            break;
        case kSoftwareUpdateId:
            m_host.checkForUpdate(UpdateKind::Software);
            break;
        case kFirmwareUpdateId:
            // A model without a firmware address has nothing newer to offer.
            if (m_host.modelHasFirmwareLink()) {
                m_host.checkForUpdate(UpdateKind::Firmware);
            } else {
                m_host.showNotice(text::kMouseFirmware, kTextUpToDate);
            }
            break;
        case kSecondFirmwareId:
            // The receiver button only ever shows the up-to-date notice.
            m_host.showNotice(text::kReceiverFirmware, kTextUpToDate);
            break;
        default:
            break;
    }
    return 1;
}

void OptionsPage::onLanguageChosen() {
    // A data value of 0 is treated as no selection, and nothing changes.
    const int languageId = static_cast<int>(m_controls.language->GetCurData());
    if (languageId == 0) return;
    // The new id is set before the font change and the host's re-apply, so every text read
    // afterwards comes in the chosen language.
    setCurrentLanguageId(languageId);
    writeRegistryInt("LCID", languageId);
    DUI::Manager::SetFontName(kFontName);
    if (m_dialog != nullptr) m_dialog->SetFontName(kFontName);
    // Every control of every page, this one included, takes the new texts now.
    m_host.reapplyLanguage();
}

void OptionsPage::onAutostartChanged() {
    const Controls& c = m_controls;
    // The box's state after the click decides which way to go: checked means turn autostart on.
    if (c.autostart->GetCheck() != 0) {
        // An entry that could not be written leaves autostart off, and the
        // box says so.
        const bool on = enableAutostart();
        c.autostart->SetCheck(on ? 1 : 0);
        c.minimized->SetEnabled(on);
        return;
    }
    // Start-minimised is cleared and stored as 0 before the entry is removed, and it stays stored
    // as 0 even when removal fails.
    c.minimized->SetCheck(0);
    c.minimized->SetEnabled(false);
    writeRegistryInt("autorun_minimize", 0);
    // An entry that could not be removed still starts the program: the box
    // stays checked, its start-minimised box usable again.
    const bool off = disableAutostart();
    c.autostart->SetCheck(off ? 0 : 1);
    c.minimized->SetEnabled(!off);
}

void OptionsPage::onMinimizedChanged() {
    // A checked box is stored as 1 and an unchecked one as 0, the value readOptions tests for 1.
    writeRegistryInt("autorun_minimize", m_controls.minimized->GetCheck() != 0 ? 1 : 0);
}

void OptionsPage::onExitModeChosen() {
    // exit_mode 1 means the tray; anything else reads back as quit.
    writeRegistryInt("exit_mode", m_controls.exitToTray->GetCheck() != 0 ? 1 : 0);
}

}  // namespace quorvik
