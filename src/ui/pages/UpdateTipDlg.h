// The pop-up of a firmware update: a warning not to unplug the mouse, the
// step it is at with its percentage, and a bar. Modal over the main window
// while the worker downloads, unpacks and writes the firmware.
#pragma once

#include "ui/toolkit/MDialog.h"

#include <string>

namespace quorvik {

class UpdateTipDlg : public DUI::MDialog {
public:
    static constexpr int kTitleId = 31;
    static constexpr int kStepId = 33;
    static constexpr int kProgressId = 32;
    static constexpr int kWarningText = 596;

    UpdateTipDlg();
    // Runs modally over `owner` (391 x 130, centred); returns when ended.
    int run(DUI::HWND owner);
    // UI thread: "<label>: <percent>%" and the bar.
    void setProgress(const std::string& label, int percent);
    std::string stepText() const { return m_step; }

    void InitUI() override;
    int OnMessage(int id, int code, std::intptr_t param) override;

private:
    std::string m_step;
    int m_percent = 0;
};

}  // namespace quorvik
