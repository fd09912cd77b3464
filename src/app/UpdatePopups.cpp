// The window's side of the update flow (see UpdatePopups.h).
#include "app/UpdatePopups.h"

#include "app/MainWindowIds.h"
#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "device/DeviceTask.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/toolkit/Dispatcher.h"
#include "update/Versions.h"

#include <fcntl.h>
#include <spawn.h>

// Passed to posix_spawn, so the installer inherits this process's environment.
extern char** environ;

namespace quorvik {

using namespace mainwnd;

namespace {

std::string lan(int id) { return LangString("LAN", id); }

// Started has no text and maps to 0; onOffer returns before looking up a text for it.
int endedText(UpdateOutcome outcome) {
    switch (outcome) {
        case UpdateOutcome::DownloadFailed: return kUpdateDownloadFailedText;
        case UpdateOutcome::NotSecure: return kUpdateNotSecureText;
        case UpdateOutcome::BadPackage: return kUpdateBadPackageText;
        case UpdateOutcome::FlashFailed: return kUpdateFlashFailedText;
        case UpdateOutcome::Started: break;
    }
    return 0;
}

}  // namespace

UpdatePopups::UpdatePopups(Hooks hooks) : m_hooks(std::move(hooks)) {}

UpdatePopups::~UpdatePopups() = default;

// --- Worker side ------------------------------------------------------------------------------

void UpdatePopups::offerUpdate(UpdateKind kind) {
    // Posted, so the worker returns at once while onOffer's modal pop-up runs on the window
    // thread. wParam carries the kind.
    DUI::Dispatcher::PostMessage(m_hooks.owner(), kUpdateOffer, static_cast<DUI::WPARAM>(kind), 1);
}

void UpdatePopups::downloadProgress(int percent) {
    DUI::Dispatcher::PostMessage(m_hooks.owner(), kDownloadProgress, 0, percent);
}

void UpdatePopups::firmwareProgress(int textId, int percent) {
    // Runs on the window thread. m_tip is set only while the firmware pop-up runs, so progress
    // arriving outside that time is dropped.
    DUI::Dispatcher::Post(m_hooks.owner(), [this, textId, percent] {
        if (m_tip) m_tip->setProgress(lan(textId), percent);
    });
}

void UpdatePopups::updateEnded(UpdateKind kind, UpdateOutcome outcome) {
    // onEnded runs on the window thread, where it closes the running pop-up's modal loop.
    DUI::Dispatcher::Post(m_hooks.owner(), [this, kind, outcome] { onEnded(kind, outcome); });
}

bool UpdatePopups::startInstaller(const std::string& path) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 0, 1 and 2 are reopened on /dev/null: stdin read-only, stdout and stderr
    // write-only.
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the installer outlives this program, which ends now.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string program = path;
    // argv[0] is the path itself; it is copied into program so data() gives a mutable char*.
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &files, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // The exit request is posted only when the spawn succeeded; on failure the window keeps
    // running and false is returned.
    if (started) DUI::Dispatcher::Post(m_hooks.owner(), [this] { m_hooks.requestExit(); });
    return started;
}

// --- Window thread ----------------------------------------------------------------------------

void UpdatePopups::onOffer(UpdateKind kind) {
    const std::string version = m_hooks.serverVersion(kind);
    // An empty server version means there is nothing to offer, so no box is shown.
    if (version.empty()) return;
    const bool software = kind == UpdateKind::Software;
    const std::string shown = software ? "V" + version : firmwareVersionShown(version);
    const std::string text = format("%s:%s, %s", lan(kTextNewVersion).c_str(), shown.c_str(), lan(583).c_str());
    const DUI::HWND owner = m_hooks.owner();
    // Any answer other than OK in the two-button box declines the update.
    if (showMessageBox(lan(software ? 581 : kTextMouseFirmware), text, owner, CUIMessageBox::kTwoButtons) != DUI::IDOK)
        return;

    // Cleared before the task is queued, so the ending of an earlier update is not read as this
    // one's.
    m_ended = false;
    if (software) {
        m_hooks.enqueueTask(kTaskSoftwareUpdate);
        m_process = std::make_unique<UpdateProcessDlg>();
        // The task is queued before the pop-up runs. run blocks in a modal loop until onEnded
        // calls EndModal, and progress messages reach the pop-up only during that time.
        m_process->run(owner);
        m_process->DestroyWindow();
        m_process.reset();
    } else {
        m_hooks.enqueueTask(kTaskFirmwareUpdate);
        m_tip = std::make_unique<UpdateTipDlg>();
        m_tip->run(owner);
        m_tip->DestroyWindow();
        m_tip.reset();
    }
    // Nothing more is said when the pop-up closed without an ending or when the update started.
    if (!m_ended || m_outcome == UpdateOutcome::Started) return;
    if (m_outcome == UpdateOutcome::NotSecure) {
        // The website tells where to get it instead.
        if (showMessageBox(lan(576), lan(kUpdateNotSecureText), owner, CUIMessageBox::kTwoButtons) == DUI::IDOK)
            m_hooks.openWebsite();
        return;
    }
    // DownloadFailed, BadPackage and FlashFailed each get a one-button notice with their own text.
    showMessageBox(lan(576), lan(endedText(m_outcome)), owner, CUIMessageBox::kOneButton);
}

void UpdatePopups::onDownloadProgress(int percent) {
    // Progress arriving while no download pop-up runs is dropped.
    if (m_process) m_process->setProgress(percent);
}

void UpdatePopups::onEnded(UpdateKind kind, UpdateOutcome outcome) {
    m_ended = true;
    m_outcome = outcome;
    // The outcome is stored before EndModal, so onOffer reads it once run returns; each kind
    // closes only its own pop-up.
    if (kind == UpdateKind::Software && m_process) m_process->EndModal(DUI::IDOK);
    if (kind == UpdateKind::Firmware && m_tip) m_tip->EndModal(DUI::IDOK);
}

}  // namespace quorvik
