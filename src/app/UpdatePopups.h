// The window's side of the update flow: the offer of a newer version, the
// download and firmware pop-ups while the worker runs the update, the reason
// when an update ends without being installed, and starting the installer.
// The worker side (UpdateView's calls) only posts to the window thread.
#pragma once

#include "ui/pages/UpdateProcessDlg.h"
#include "ui/pages/UpdateTipDlg.h"
#include "ui/toolkit/Messages.h"
#include "update/UpdateFlow.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace quorvik {

// Texts of an update that ended without being installed.
inline constexpr int kUpdateDownloadFailedText = 670;
inline constexpr int kUpdateNotSecureText = 671;
inline constexpr int kUpdateBadPackageText = 672;
inline constexpr int kUpdateFlashFailedText = 673;

class UpdatePopups {
public:
    struct Hooks {
        std::function<DUI::HWND()> owner;
        std::function<void(int task)> enqueueTask;
        std::function<std::string(UpdateKind)> serverVersion;
        std::function<void()> openWebsite;
        // The window asks itself to end (after the installer started).
        std::function<void()> requestExit;
    };
    explicit UpdatePopups(Hooks hooks);
    ~UpdatePopups();

    // --- Worker side (UpdateView) --------------------------------------------------------
    void offerUpdate(UpdateKind kind);
    void downloadProgress(int percent);
    void firmwareProgress(int textId, int percent);
    void updateEnded(UpdateKind kind, UpdateOutcome outcome);
    // Starts the installer in a session of its own, its output discarded.
    bool startInstaller(const std::string& path);

    // --- Window thread -----------------------------------------------------------------
    // Message 1692: asks the user, then runs the update with its pop-up
    // until it ends; says why when it ended without being installed.
    void onOffer(UpdateKind kind);
    // Message 1694: the download pop-up follows.
    void onDownloadProgress(int percent);
    // The pop-up that runs now, if any (tests, screenshots).
    UpdateProcessDlg* processPopup() { return m_process.get(); }
    UpdateTipDlg* tipPopup() { return m_tip.get(); }

private:
    void onEnded(UpdateKind kind, UpdateOutcome outcome);

    Hooks m_hooks;
    std::unique_ptr<UpdateProcessDlg> m_process;
    std::unique_ptr<UpdateTipDlg> m_tip;
    // The outcome of the update the pop-up runs for; set when it ends.
    bool m_ended = false;
    UpdateOutcome m_outcome = UpdateOutcome::Started;
};

}  // namespace quorvik
