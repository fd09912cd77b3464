// Key-capture dialog (see RecordEditDlg.h). The key field's focus opens and
// closes the dialog's own capture session; keys reach the dialog as WM_INPUT
// once it registered for them, and only while it is the active window.
#include "ui/pages/RecordEditDlg.h"

#include "config/LanguageTexts.h"
#include "ui/toolkit/CImageButton.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"

namespace quorvik {
namespace {

constexpr std::uint32_t kWindowStyle = 0x96000000u;
constexpr int kCloseTipText = 5;
constexpr int kOkText = 22;
// The key field's caption in the current language: the "Key" of the step
// kinds (a fixed Chinese word would greet every other language in Chinese).
constexpr int kKeyCaptionText = 394;
constexpr std::uint32_t kBackColor = 0x2E2724;
constexpr std::uint32_t kBorderColor = 0x4A403A;
constexpr std::uint32_t kCaptionColor = 0xFFE8EAEE;

}  // namespace

RecordEditDlg::RecordEditDlg(KeyDecoder* decoder) : m_capture(decoder) {
    // The field shows each key as it is taken.
    m_capture.setSink(kCaptureStepKey, [this](const KeyEvent& key) {
        if (auto* field = GetControlAs<DUI::MEdit>(kKeyFieldId)) field->SetEditText(key.name);
    });
}

bool RecordEditDlg::run(DUI::HWND owner) {
    if (Create(owner, kTitle, kWindowStyle, 0, {0, 0, kWidth, kHeight}) == 0) return false;
    CenterWindow();
    const int result = ShowModal(DUI::SW_SHOW);
    m_capture.endCapture();
    DestroyWindow();
    return result == DUI::IDOK;
}

int RecordEditDlg::OnInitDialog() {
    const int result = MDialog::OnInitDialog();
    GetPaintManager().SetBackColor(kBackColor, kBorderColor);
    // The key field starts with the focus and shows the (empty) captured name.
    SetFocusControl(kKeyFieldId);
    return result;
}

void RecordEditDlg::InitUI() {
    const DUI::Rect client = GetClientRect();
    const int right = client.right;
    if (auto* caption = dynamic_cast<DUI::MText*>(CreateControl("MText", kCaptionId, {20, 12, right - 50, 40}))) {
        caption->SetTextColor(kCaptionColor);
        caption->SetFontWidth(14);
        caption->SetBold(true);
        caption->SetTitle(LangString("LAN", 397));
    }
    if (auto* close = dynamic_cast<DUI::CImageButton*>(
            CreateControl("CImageButton", kCloseId, {right - 36, 14, right - 17, 33}))) {
        close->SetImage("sysbtn_close.png");
        close->SetTooltip(LangString("LAN", kCloseTipText));
    }
    if (auto* keyCaption = dynamic_cast<DUI::MText*>(CreateControl("MText", kKeyCaptionId, {20, 56, 80, 88}))) {
        keyCaption->SetTextColor(kCaptionColor);
        keyCaption->SetVAlignment(1);
        keyCaption->SetTitle(LangString("LAN", kKeyCaptionText));
    }
    if (auto* field = dynamic_cast<DUI::MEdit*>(CreateControl("MEdit", kKeyFieldId, {90, 56, right - 20, 88}))) {
        field->SetImage("img_edit.png");
        field->SetEditText(m_capture.capturedName());
    }
    if (auto* ok = dynamic_cast<DUI::MButton*>(
            CreateControl("MButton", kOkId, {right - 120, client.bottom - 46, right - 20, client.bottom - 14}))) {
        ok->SetImage("img_button.png");
        ok->SetTitle(LangString("LAN", kOkText));
    }
}

void RecordEditDlg::showStateChanged() {
    MDialog::showStateChanged();
    // Shown: the dialog takes the keyboard, so the keys typed now are its own.
    if (IsWindowVisible() && !IsIconic()) SetForegroundWindow();
}

int RecordEditDlg::OnNcActivate(bool active) {
    m_active = active;
    return 1;
}

void RecordEditDlg::onKeyField(int code) {
    auto* field = GetControlAs<DUI::MEdit>(kKeyFieldId);
    if (field == nullptr) return;
    if (code == DUI::kNotifySetFocus) {
        field->SetEditText("");
        RegisterKeyInput();
        m_capture.startCapture(kCaptureStepKey);
    } else if (code == DUI::kNotifyKillFocus) {
        m_capture.endCapture();
    } else if (code == DUI::kNotifyTextChanged) {
        // Typing does not edit the field: it shows the key taken.
        if (field->GetEditText() != m_capture.capturedName()) field->SetEditText(m_capture.capturedName());
    }
}

int RecordEditDlg::OnMessage(int id, int code, std::intptr_t /*param*/) {
    switch (id) {
        case kKeyFieldId: onKeyField(code); return 1;
        case kOkId:
            if (code == DUI::kNotifyClick) DoOK();
            return 1;
        case kCloseId:
            if (code == DUI::kNotifyClick) DoCancel();
            return 1;
        default: return 0;
    }
}

DUI::LRESULT RecordEditDlg::OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) {
    if (message == DUI::WM_INPUT) {
        // Keys of another of the program's windows that arrive here are not ours.
        if (!m_active) return 0;
        if (DUI::KeyInput key; DUI::MWindow::GetKeyInput(lParam, key)) m_capture.onRawInput(key);
        return 0;
    }
    return MDialog::OnWindowMessage(message, wParam, lParam);
}

}  // namespace quorvik
