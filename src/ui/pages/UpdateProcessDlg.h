// The pop-up that shows a program update's download: a line of text and a
// bar, moved by the download's progress messages. Modal over the main window
// while the worker downloads; the main window ends it when the update ends.
#pragma once

#include "ui/toolkit/MDialog.h"

namespace quorvik {

class UpdateProcessDlg : public DUI::MDialog {
public:
    static constexpr int kTextId = 31;
    static constexpr int kProgressId = 32;
    static constexpr int kDownloadingText = 674;  // "Downloading files"

    UpdateProcessDlg();
    // Runs modally over `owner` (360 x 100, centred); returns when ended.
    int run(DUI::HWND owner);
    // UI thread: the bar at `percent` and "<downloading>: <percent>%".
    void setProgress(int percent);
    // The text shown now (for tests and the screenshot).
    std::string text() const;

    void InitUI() override;
    int OnMessage(int id, int code, std::intptr_t param) override;

private:
    int m_percent = 0;
};

}  // namespace quorvik
