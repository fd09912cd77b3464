// Which windows take clicks while others run modally. The clicks go through
// the window system (QTest on the widget's QWindow), where Qt drops input to
// windows blocked by a modal one; sending events straight to a widget would
// skip that check. The main window runs modally for the program's whole life,
// so its run must not block the pop-ups beside it, while a message box or any
// other dialog run over a window blocks that window.
#include "QtTestSupport.h"

#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtWindow.h"
#include "ui/toolkit/MenuWnd.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace DUI::test {
namespace {

constexpr std::uint32_t kPopupStyle = 0x96000000u;
constexpr int kButtonId = 10;
constexpr QPoint kButtonCentre{40, 25};  // of the button BuiltWindow creates
constexpr int kExitCommand = 100;

// A dialog with one button that records WM_COMMAND as well as notifications.
class BuiltWindow : public BuiltDialog {
public:
    std::vector<WPARAM> commands;

    BuiltWindow() {
        build = [](BuiltDialog& d) { d.CreateControl("MButton", kButtonId, {10, 10, 70, 40}, "Go"); };
    }
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) commands.push_back(wParam);
        return BuiltDialog::OnWindowMessage(message, wParam, lParam);
    }
    int clicks() const {
        int n = 0;
        for (const Note& note : notes) n += note.id == kButtonId && note.code == kNotifyClick ? 1 : 0;
        return n;
    }
};

class QtModalityTest : public ::testing::Test {
protected:
    // A left click as the window system delivers it.
    void click(HWND hwnd, QPoint at) {
        QtWindow* widget = backend.widgetFor(hwnd);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QWindow* handle = widget->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // Runs `main` modally, as the program runs its main window, and calls
    // `during` inside the run; the run is ended afterwards (or after five
    // seconds when `during` hangs).
    void runMain(BuiltWindow& main, const std::function<void()>& during) {
        QObject scope;  // timers still pending when the run is over are dropped with it
        QTimer::singleShot(0, &scope, [&] {
            during();
            main.EndModal(0);
        });
        QTimer::singleShot(5000, &scope, [&main] { main.EndModal(99); });
        EXPECT_EQ(main.ShowModal(SW_SHOW), 0);
    }

    QApplication& app = qtApp();  // before the backend, which needs it
    QtBackend backend;
};

TEST_F(QtModalityTest, PopupsBesideTheRunningMainWindowTakeClicks) {
    BuiltWindow main;
    ASSERT_NE(main.Create(0, "Modality Main", kPopupStyle, 0, {100, 100, 700, 500}), 0u);
    quorvik::DPIMsgDlg dpi;
    ASSERT_TRUE(dpi.create(main.GetSafeHwnd()));
    MenuWnd menu;
    BuiltWindow later;  // a window without owner opened while the main window runs

    struct Case {
        const char* what;
        std::function<HWND()> open;  // shows the pop-up, returns its window
        QPoint at;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"DPI pop-up's close button",
         [&] {
             dpi.showDpi(3200);
             return dpi.GetSafeHwnd();
         },
         {quorvik::DPIMsgDlg::kWidth - 20, 25},
         [&] { return !dpi.IsWindowVisible(); }},
        {"tray menu's exit item",
         [&] {
             menu.Create(main.GetSafeHwnd(), WM_COMMAND, {300, 300}, 180);
             menu.AddMenu(kExitCommand, "Exit");
             menu.TrackMenu();
             return menu.GetSafeHwnd();
         },
         {60, MenuWnd::kRowHeight / 2},
         [&] { return main.commands == std::vector<WPARAM>{kExitCommand}; }},
        {"window opened later without owner",
         [&] {
             later.Create(0, "Modality Later", kPopupStyle, 0, {150, 150, 450, 350});
             later.ShowWindow(SW_SHOW);
             return later.GetSafeHwnd();
         },
         kButtonCentre, [&] { return later.clicks() == 1; }},
    };
    runMain(main, [&] {
        ASSERT_TRUE(main.IsModal());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const HWND hwnd = c.open();
            ASSERT_NE(hwnd, 0u);
            QApplication::processEvents();
            click(hwnd, c.at);
            QApplication::processEvents();  // the menu's command is posted
            EXPECT_TRUE(c.reached());
        }
        // And the running main window takes its own clicks.
        click(main.GetSafeHwnd(), kButtonCentre);
        EXPECT_EQ(main.clicks(), 1);
    });
    later.DestroyWindow();
    menu.DestroyWindow();
    dpi.DestroyWindow();
    main.DestroyWindow();
}

TEST_F(QtModalityTest, DialogRunOverAWindowBlocksItUntilItEnds) {
    BuiltWindow main;
    ASSERT_NE(main.Create(0, "Modality Main", kPopupStyle, 0, {100, 100, 700, 500}), 0u);
    // An owned dialog run modally over the main window, and a message box run
    // over that dialog: each run blocks every window it is owned by.
    BuiltWindow chooser;
    int boxAnswer = 0;
    int chooserAnswer = 0;
    // Runs that do not end fail the test instead of hanging it.
    QObject scope;
    QTimer::singleShot(4000, &scope, [&chooser] {
        MWindow::PostMessage(MWindow::FindWindow(kWindowClassName, "MessageBox"), WM_CLOSE, IDCANCEL, 0);
        chooser.EndModal(99);
    });
    runMain(main, [&] {
        ASSERT_NE(
            chooser.Create(main.GetSafeHwnd(), "Modality Chooser", kPopupStyle, 0, {200, 200, 500, 400}), 0u);
        chooser.react = [](BuiltDialog& d, const Note& n) {
            if (n.id == kButtonId && n.code == kNotifyClick) d.DoOK();
        };
        QTimer::singleShot(0, [&] {
            click(main.GetSafeHwnd(), kButtonCentre);
            EXPECT_EQ(main.clicks(), 0) << "the chooser's run blocks the main window";
            QTimer::singleShot(0, [&] {
                const HWND box = MWindow::FindWindow(kWindowClassName, "MessageBox");
                ASSERT_NE(box, 0u);
                click(main.GetSafeHwnd(), kButtonCentre);
                click(chooser.GetSafeHwnd(), kButtonCentre);
                EXPECT_EQ(main.clicks(), 0) << "the box blocks the main window";
                EXPECT_EQ(chooser.clicks(), 0) << "the box blocks the chooser";
                // The box's button: 60 to 370 across, 180 to 216 down.
                click(box, {215, 198});
            });
            boxAnswer = quorvik::showMessageBox("Caption", "Text", chooser.GetSafeHwnd(),
                                                quorvik::CUIMessageBox::kOneButton);
            // The box is gone: the chooser takes clicks again, and its OK ends it.
            click(chooser.GetSafeHwnd(), kButtonCentre);
        });
        chooserAnswer = chooser.ShowModal(SW_SHOW);
        // Both runs ended: the main window takes clicks again.
        click(main.GetSafeHwnd(), kButtonCentre);
        EXPECT_EQ(main.clicks(), 1);
    });
    EXPECT_EQ(boxAnswer, IDOK);
    EXPECT_EQ(chooserAnswer, IDOK);
    chooser.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
