// The program's message box (see CUIMessageBox.h): white centred texts on the
// prompt background, buttons laid out around the middle of the box.
#include "ui/pages/CUIMessageBox.h"

#include "config/LanguageTexts.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MText.h"

#include <memory>

namespace quorvik {
namespace {

constexpr std::uint32_t kWindowStyle = 0x96000000u;
constexpr std::uint32_t kTextColor = 0xFFFFFFFFu;
constexpr int kFontWidth = 16;
constexpr int kCentred = 1;
constexpr int kCentredWrapped = 4;

// Takes the common font base so that both texts and buttons share one style. A null pointer from a
// failed dynamic_cast is ignored, so callers can pass the cast result straight in.
void styleText(DUI::MControlFont* text) {
    if (text == nullptr) return;
    text->SetTextColor(kTextColor);
    text->SetFontWidth(kFontWidth);
    text->SetAlignment(kCentred);
}

}  // namespace

// The background image and back mode are set in the constructor, before showMessageBox calls
// Create.
CUIMessageBox::CUIMessageBox(std::string caption, std::string text, int style)
    : m_caption(std::move(caption)), m_text(std::move(text)), m_style(style) {
    LoadBKImage("bk_prompt.png");
    SetBackMode(1, 30);
}

int CUIMessageBox::OnInitDialog() {
    // The base dialog initialises first; the topmost placement follows so the box stays above
    // every other window.
    const int result = MDialog::OnInitDialog();
    // Above every other window, where it was placed.
    SetWindowPos(DUI::HWND_TOPMOST, 0, 0, 0, 0, DUI::SWP_NOMOVE | DUI::SWP_NOSIZE);
    return result;
}

void CUIMessageBox::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    SetLayeredWindow(true);

    // Caption row from 15 to 45 pixels, with 20-pixel margins on both sides.
    auto* caption = dynamic_cast<DUI::MText*>(CreateControl("MText", kCaptionId, {20, 15, w - 20, 45}));
    styleText(caption);
    if (caption) caption->SetTitle(m_caption);

    // The body fills the space between the caption and the button row that starts 50 pixels above
    // the bottom.
    auto* body = dynamic_cast<DUI::MText*>(CreateControl("MText", kTextId, {20, 50, w - 20, h - 50}));
    styleText(body);
    if (body) {
        body->SetVAlignment(kCentredWrapped);
        body->SetWordWrap(true);
        body->SetTitle(m_text);
    }

    auto addButton = [this](int id, const DUI::Rect& rect, int textId) {
        auto* button = dynamic_cast<DUI::MButton*>(CreateControl("MButton", id, rect));
        if (button == nullptr) return;
        styleText(button);
        button->SetImage("img_button.png");
        button->SetTitle(LangString("LAN", textId));
    };
    // One button spans the width less 60 pixels on each side. Two buttons are each 100 pixels wide
    // with 40 pixels between them, centred on the middle: for a width of 430 they sit at 95–195
    // and 235–335. Any other style creates no buttons.
    if (m_style == kOneButton) {
        addButton(kFirstButtonId, {60, h - 50, w - 60, h - 14}, 20);
    } else if (m_style == kTwoButtons) {
        const int middle = w / 2;
        addButton(kFirstButtonId, {middle - 120, h - 50, middle - 20, h - 14}, 23);
        addButton(kSecondButtonId, {middle + 20, h - 50, middle + 120, h - 14}, 25);
    }
}

int CUIMessageBox::OnMessage(int id, int code, std::intptr_t /*param*/) {
    // Only clicks count: the first button ends the box with DoOK and the second with DoCancel.
    if (code != DUI::kNotifyClick) return 0;
    if (id == kFirstButtonId) DoOK();
    if (id == kSecondButtonId) DoCancel();
    return 0;
}

int showMessageBox(const std::string& caption, const std::string& text, DUI::HWND owner, int style) {
    // The unique_ptr owns the box and frees it when showMessageBox returns, after DestroyWindow.
    auto box = std::make_unique<CUIMessageBox>(caption, text, style);
    if (box->Create(owner, "MessageBox", kWindowStyle, DUI::WS_EX_TOOLWINDOW, {0, 0, 430, 230}) == 0)
        return DUI::IDCANCEL;
    box->CenterWindow();
    const int result = box->ShowModal(DUI::SW_SHOWNORMAL);
    box->DestroyWindow();
    // Every result other than IDOK collapses to IDCANCEL, so callers only need to compare against
    // one of the two.
    return result == DUI::IDOK ? DUI::IDOK : DUI::IDCANCEL;
}

}  // namespace quorvik
