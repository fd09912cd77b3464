// A dialog for the toolkit tests: records every control notification, posted
// user message and timer, and lets a test build its controls and react.
#pragma once

#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/Messages.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace DUI::test {

// One recorded control notification: the control id, the notification code and its parameter. The
// defaulted == and the << operator let gtest compare whole vectors of notes and print any that
// differ.
struct Note {
    int id = 0;
    int code = 0;
    std::intptr_t param = 0;
    bool operator==(const Note&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Note& n) {
    return out << "{" << n.id << ", " << n.code << ", " << n.param << "}";
}

// One message seen by TestDialog::OnWindowMessage, kept with both parameters so a test can check
// what was posted and in what order.
struct Posted {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& p) {
    return out << "{" << p.message << ", " << p.wParam << ", " << p.lParam << "}";
}

class TestDialog : public MDialog {
public:
    // Called from InitUI, so every Create, including one after DestroyWindow, builds the controls
    // again. If react is unset, OnMessage returns 0.
    std::function<void(TestDialog&)> build;
    std::function<int(TestDialog&, int id, int code, std::intptr_t param)> react;
    std::function<void(TestDialog&, std::uintptr_t id)> timer;
    std::function<void(TestDialog&, bool active)> activation;
    std::function<void(TestDialog&, LPARAM handle)> keyInput;
    // Messages from WM_USER on, as the main window would route them.
    std::function<void(TestDialog&, UINT message, WPARAM wParam, LPARAM lParam)> userMessage;

    // These records grow in arrival order and the dialog never clears them, so a test clears them
    // itself before the part it checks.
    std::vector<Note> notes;
    std::vector<Posted> posted;
    std::vector<std::uintptr_t> timers;
    std::vector<Rect> sizes;
    // Counts OnInitDialog calls: a dialog that is created, destroyed and opened again reads 2.
    int initCount = 0;

    // Counts the call before delegating, so the base dialog setup still runs as usual.
    int OnInitDialog() override {
        ++initCount;
        return MDialog::OnInitDialog();
    }
    void InitUI() override {
        if (build) build(*this);
    }
    // Records each client rect that layout is given. Tests use this to check which size changes
    // led to a layout and which did not.
    void UISize(const Rect& client) override { sizes.push_back(client); }
    // The note is recorded before react runs, so it is kept whatever react returns.
    int OnMessage(int id, int code, std::intptr_t param) override {
        notes.push_back({id, code, param});
        return react ? react(*this, id, code, param) : 0;
    }
    // Reports activation to the test and returns 1 in both the active and the inactive case.
    int OnNcActivate(bool active) override {
        if (activation) activation(*this, active);
        return 1;
    }
    void OnTimer(std::uintptr_t id) override {
        timers.push_back(id);
        if (timer) timer(*this, id);
    }
    // WM_INPUT reaches keyInput with its lParam as the input handle. WM_COMMAND is recorded but
    // not passed to userMessage. Every message then goes to the base, so built-in handling such as
    // WM_CLOSE still runs after it is recorded.
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INPUT && keyInput) keyInput(*this, lParam);
        if (message >= WM_USER || message == WM_COMMAND) posted.push_back({message, wParam, lParam});
        if (message >= WM_USER && userMessage) userMessage(*this, message, wParam, lParam);
        return MDialog::OnWindowMessage(message, wParam, lParam);
    }

    // Creates the window (hidden) with the given title and size.
    HWND open(const std::string& title, int width = 400, int height = 300, HWND owner = 0) {
        // The window is placed at the origin as a popup with no extended style. Create's result is
        // returned unchanged, so 0 means the window was not created, for example because it
        // already exists.
        return Create(owner, title, WS_POPUP, 0, Rect{0, 0, width, height});
    }
};

}  // namespace DUI::test
