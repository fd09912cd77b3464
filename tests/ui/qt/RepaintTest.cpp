// What the window shows after a change of one control equals a fresh drawing
// of the whole window: the window repaints only the changed control's part,
// and this catches a part left stale (an old place of a moved control, the
// children of a hidden container, a new battery fill).
#include "QtTestSupport.h"

#include "ui/qt/QtBackend.h"
#include "ui/qt/QtWindow.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/MControlFont.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <functional>

namespace DUI::test {
namespace {

void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The pixels on screen (the window's backing store) and a full drawing now.
QImage onScreen(QtWindow& widget) {
    return widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
QImage drawnAfresh(QtWindow& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(RepaintTest, AChangedControlLeavesNothingStaleOnScreen) {
    qtApp();
    QtBackend backend;
    BatteryCtrl* battery = nullptr;
    MControl* button = nullptr;
    MControl* area = nullptr;
    MControl* inArea = nullptr;
    BuiltDialog dialog;
    dialog.build = [&](BuiltDialog& d) {
        battery = dynamic_cast<BatteryCtrl*>(d.CreateControl("BatteryCtrl", 10, {20, 20, 160, 50}));
        battery->SetBatteryInfo(80, 0);
        button = d.CreateControl("MButton", 11, {20, 70, 140, 100}, "Move me");
        area = d.CreateArea("CArea", 12, {200, 20, 380, 200});
        inArea = d.CreateControl("MButton", 13, {210, 40, 360, 70}, "Inside", area);
        d.CreateControl("MButton", 14, {210, 90, 360, 120}, "Also inside", area);
    };
    ASSERT_NE(dialog.Create(0, "Repaint Test", 0x96000000, 0, {100, 100, 500, 340}), 0u);
    dialog.ShowWindow(SW_SHOW);
    QtWindow* widget = backend.widgetFor(dialog.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    settle();
    ASSERT_EQ(onScreen(*widget), drawnAfresh(*widget)) << "the first drawing is not on screen";

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"battery level falls", [&] { battery->SetBatteryInfo(30, 0); }},
        {"battery charges", [&] { battery->SetBatteryInfo(30, 1); }},
        {"button moves", [&] { button->SetRect({60, 220, 180, 250}); }},
        {"button grows", [&] { button->SetRect({60, 220, 300, 270}); }},
        {"button disabled", [&] { button->SetEnabled(false); }},
        {"button inside the area hidden", [&] { inArea->SetVisible(false); }},
        {"area hidden with its children", [&] { area->SetVisible(false); }},
        {"area shown again", [&] { area->SetVisible(true); }},
        {"area moves (its children stay)", [&] { area->SetRect({220, 40, 390, 210}); }},
        {"button title changes", [&] { dynamic_cast<MControlFont*>(inArea)->SetTitle("Renamed"); }},
        {"button inside the area shown again", [&] { inArea->SetVisible(true); }},
        {"button hidden", [&] { button->SetVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        settle();
        const QImage shown = onScreen(*widget);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, drawnAfresh(*widget));
    }
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace DUI::test
