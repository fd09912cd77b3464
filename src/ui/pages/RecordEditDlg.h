// The key-capture dialog of the macro page's insert menu: a small modal
// window whose key field shows the key the user presses. It has its own
// capture, so it never disturbs a capture of the main window, and it takes
// keys only while its key field has the focus and its window is the active one.
#pragma once

#include "input/KeyCapture.h"
#include "ui/toolkit/MDialog.h"

#include <string>

namespace quorvik {

class KeyDecoder;

class RecordEditDlg : public DUI::MDialog {
public:
    static constexpr const char* kTitle = "RecordEditDlg";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 150;

    static constexpr int kCaptionId = 31;
    static constexpr int kCloseId = 32;
    static constexpr int kKeyCaptionId = 33;
    static constexpr int kKeyFieldId = 34;
    static constexpr int kOkId = 35;

    // `decoder` turns the raw records into keys (the process-wide one when null).
    explicit RecordEditDlg(KeyDecoder* decoder = nullptr);

    // UI thread. Creates the dialog over `owner`, centred on it, and runs it:
    // true when it ended with OK. The captured key is read afterwards.
    bool run(DUI::HWND owner);

    // The key taken last: its virtual-key code (0 when none) and its name.
    int capturedVk() const { return m_capture.capturedVk(); }
    const std::string& capturedName() const { return m_capture.capturedName(); }
    // Whether keys are taken now.
    bool capturing() const { return m_capture.capturing(); }

    // --- MDialog ------------------------------------------------------------
    int OnInitDialog() override;
    void InitUI() override;
    int OnMessage(int id, int code, std::intptr_t param) override;
    DUI::LRESULT OnWindowMessage(DUI::UINT message, DUI::WPARAM wParam, DUI::LPARAM lParam) override;
    int OnNcActivate(bool active) override;

protected:
    void showStateChanged() override;

private:
    void onKeyField(int code);

    KeyCapture m_capture;
    bool m_active = false;
};

}  // namespace quorvik
