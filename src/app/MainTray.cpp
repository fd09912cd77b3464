// The main window's tray icon and its menu (see MainTray.h).
#include "app/MainTray.h"

#include "app/MainWindowIds.h"
#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "ui/toolkit/Desktop.h"
#include "ui/toolkit/MWindow.h"
#include "ui/toolkit/TrayIcon.h"

namespace quorvik {

using namespace mainwnd;

namespace {
// The menu width passed to MenuWnd::Create; kExitText is the language text id of the menu's single
// exit item.
constexpr int kMenuWidth = 160;
constexpr int kExitText = 12;
}  // namespace

bool MainTray::show(DUI::MWindow& window, DUI::HICON icon, const std::string& tip) {
    // The window is remembered even when the tray refuses the icon, so onMessage still has a
    // window to act on.
    m_window = &window;
    m_shown = DUI::TrayIcon::Show(window.GetSafeHwnd(), kTrayIconId, kTrayMessage, icon,
                                  cutCodePoints(tip, kTrayTipLimit));
    return m_shown;
}

void MainTray::remove() {
    // Does nothing before show or after a failed show; m_shown is cleared first, so a second call
    // returns early.
    if (!m_shown || m_window == nullptr) return;
    m_shown = false;
    DUI::TrayIcon::Remove(m_window->GetSafeHwnd(), kTrayIconId);
}

bool MainTray::canHideInto() const { return m_shown && DUI::TrayIcon::IsAvailable(); }

DUI::LRESULT MainTray::onMessage(DUI::LPARAM mouseMessage) {
    if (m_window == nullptr) return 0;
    // The tray passes the mouse message in lParam; other mouse messages are ignored.
    switch (static_cast<DUI::UINT>(mouseMessage)) {
        case DUI::WM_LBUTTONDOWN:
        case DUI::WM_LBUTTONDBLCLK:
            m_window->SetForegroundWindow();
            m_window->ShowWindow(DUI::SW_SHOWNORMAL);
            m_window->UpdateWindow();
            m_window->BringWindowToTop();
            break;
        case DUI::WM_RBUTTONUP:
            // The menu is built anew at the cursor on each right-button release; choosing exit
            // sends WM_COMMAND with command 100 to the window.
            m_menu.Create(m_window->GetSafeHwnd(), DUI::WM_COMMAND, DUI::Desktop::GetCursorPos(), kMenuWidth);
            m_menu.AddMenu(kTrayExitCommand, LangString("LAN", kExitText));
            m_menu.TrackMenu();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace quorvik
