// Firmware update pop-up (see UpdateTipDlg.h).
#include "ui/pages/UpdateTipDlg.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "ui/toolkit/MProgress.h"
#include "ui/toolkit/MText.h"

namespace quorvik {
namespace {

constexpr std::uint32_t kWindowStyle = 0x96000000u;
constexpr std::uint32_t kTextColor = 0xFFFFFFFFu;

}  // namespace

// The background image and mode are set here, before run creates the window.
UpdateTipDlg::UpdateTipDlg() {
    LoadBKImage("img_upgrade_bkg.png");
    SetBackMode(1, 30);
}

// Returns -1 when the window cannot be created; otherwise it returns what ShowModal returns when
// the dialog ends.
int UpdateTipDlg::run(DUI::HWND owner) {
    if (Create(owner, "UpdateTipDlg", kWindowStyle, DUI::WS_EX_TOOLWINDOW, {0, 0, 391, 130}) == 0) return -1;
    CenterWindow();
    return ShowModal(DUI::SW_SHOW);
}

void UpdateTipDlg::InitUI() {
    const int w = GetClientRect().Width();
    SetLayeredWindow(true);
    // Makes one white, centred, word-wrapped text control. A control the toolkit fails to make is
    // skipped, and the rest of the layout still gets built.
    auto text = [this](int id, const DUI::Rect& rect, const std::string& title, int fontWidth) {
        auto* made = dynamic_cast<DUI::MText*>(CreateControl("MText", id, rect));
        if (made == nullptr) return;
        made->SetTextColor(kTextColor);
        made->SetFontWidth(fontWidth);
        made->SetAlignment(1);
        made->SetWordWrap(true);
        made->SetTitle(title);
    };
    text(kTitleId, {16, 12, w - 16, 52}, LangString("LAN", kWarningText), 15);
    // The step line starts from m_step, which stays empty until setProgress is called, so progress
    // set before the window opens appears at once.
    text(kStepId, {16, 58, w - 16, 84}, m_step, 14);
    if (auto* bar = dynamic_cast<DUI::MProgress*>(CreateControl("MProgress", kProgressId, {20, 96, w - 20, 110}))) {
        bar->SetRange(100);
        bar->SetProgress(m_percent);
    }
}

// Example: label "Writing" with 70 gives "Writing: 70%". The text and percent are stored before
// the controls are touched, so InitUI can rebuild them when the controls do not exist yet.
void UpdateTipDlg::setProgress(const std::string& label, int percent) {
    m_step = format("%s: %d%%", label.c_str(), percent);
    m_percent = percent;
    if (auto* bar = GetControlAs<DUI::MProgress>(kProgressId)) bar->SetProgress(percent);
    if (auto* step = GetControlAs<DUI::MText>(kStepId)) step->SetTitle(m_step);
}

int UpdateTipDlg::OnMessage(int, int, std::intptr_t) { return 0; }

}  // namespace quorvik
