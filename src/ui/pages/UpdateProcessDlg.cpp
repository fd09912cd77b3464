// Download pop-up of a program update (see UpdateProcessDlg.h).
#include "ui/pages/UpdateProcessDlg.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "ui/toolkit/MProgress.h"
#include "ui/toolkit/MText.h"

namespace quorvik {
namespace {

constexpr std::uint32_t kWindowStyle = 0x96000000u;
constexpr std::uint32_t kTextColor = 0xFFFFFFFFu;

// Example: with the label "Downloading files" and percent 42, the line reads "Downloading files:
// 42%". The doubled %% writes the percent sign.
std::string progressText(int percent) {
    return format("%s: %d%%", LangString("LAN", UpdateProcessDlg::kDownloadingText).c_str(), percent);
}

}  // namespace

// The background image and mode are set in the constructor, before run creates the window.
UpdateProcessDlg::UpdateProcessDlg() {
    LoadBKImage("img_area_content.png");
    SetBackMode(1, 30);
}

// Returns -1 when the window cannot be created; otherwise it returns whatever ShowModal returns
// once the dialog ends.
int UpdateProcessDlg::run(DUI::HWND owner) {
    if (Create(owner, "UpdateProcessDlg", kWindowStyle, DUI::WS_EX_TOOLWINDOW, {0, 0, 360, 100}) == 0) return -1;
    CenterWindow();
    return ShowModal(DUI::SW_SHOW);
}

void UpdateProcessDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    SetLayeredWindow(true);
    if (auto* text = dynamic_cast<DUI::MText*>(CreateControl("MText", kTextId, {20, 18, w - 20, 48}))) {
        text->SetTextColor(kTextColor);
        text->SetFontWidth(15);
        text->SetAlignment(1);
        // Both controls start from m_percent, so a value given to setProgress before the window
        // exists shows as soon as it opens.
        text->SetTitle(progressText(m_percent));
    }
    if (auto* bar = dynamic_cast<DUI::MProgress*>(CreateControl("MProgress", kProgressId, {20, 60, w - 20, 74}))) {
        bar->SetRange(100);
        bar->SetProgress(m_percent);
    }
}

// m_percent is stored first, and each control is updated only if it is found. Called before run,
// this only records the value for InitUI.
void UpdateProcessDlg::setProgress(int percent) {
    m_percent = percent;
    if (auto* bar = GetControlAs<DUI::MProgress>(kProgressId)) bar->SetProgress(percent);
    if (auto* text = GetControlAs<DUI::MText>(kTextId)) text->SetTitle(progressText(percent));
}

std::string UpdateProcessDlg::text() const { return progressText(m_percent); }

int UpdateProcessDlg::OnMessage(int, int, std::intptr_t) { return 0; }

}  // namespace quorvik
