// The main window's tray icon: shown at initialisation with the device name
// as its tip, removed at the end; a left click brings the window forward, a
// right click opens the menu with its one item, exit (command 100, which the
// window receives as WM_COMMAND).
#pragma once

#include "ui/toolkit/MenuWnd.h"

#include <string>

namespace DUI {
class MWindow;
}

namespace quorvik {

class MainTray {
public:
    // Adds the icon for `window`; false when the desktop has no tray.
    bool show(DUI::MWindow& window, DUI::HICON icon, const std::string& tip);
    // Removes it when shown.
    void remove();
    // Shown, and the desktop still has a tray to bring the window back from.
    bool canHideInto() const;
    // The tray's callback message (lParam = the mouse message); always 0.
    DUI::LRESULT onMessage(DUI::LPARAM mouseMessage);

private:
    DUI::MWindow* m_window = nullptr;
    bool m_shown = false;
    DUI::MenuWnd m_menu;
};

}  // namespace quorvik
