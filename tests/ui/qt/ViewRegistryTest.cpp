// The registry of control views: every class the toolkit creates by name has
// its view or is one of the few the default view draws, and each view is
// registered only for classes it can read. A control class added without its
// view fails here.
#include "QtTestSupport.h"

#include "ui/qt/views/ControlView.h"
#include "ui/qt/views/ViewRegistry.h"
#include "ui/toolkit/MControl.h"
#include "ui/toolkit/detail/ControlFactory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace DUI::test {
namespace {

// Classes that show nothing of their own and take no input.
const std::set<std::string_view> kDrawnByDefault = {
    "MTabLayout",  // the invisible container of one tab's controls
};

TEST(ViewRegistryTest, EveryClassTheToolkitCreatesHasItsViewOrIsDrawnByTheDefault) {
    const std::vector<std::string_view> names = detail::controlClassNames();
    ASSERT_FALSE(names.empty());
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const bool registered = ViewRegistry::find(name) != nullptr;
        const bool byDefault = kDrawnByDefault.count(name) != 0;
        EXPECT_TRUE(registered || byDefault) << "no view: register one in views/ViewRegistry.cpp";
        EXPECT_FALSE(registered && byDefault) << "has a view: take it off the default list";
    }
    for (std::string_view name : kDrawnByDefault)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is no toolkit class";
}

TEST(ViewRegistryTest, EachViewIsRegisteredForClassesItCanRead) {
    for (std::string_view name : detail::controlClassNames()) {
        SCOPED_TRACE(std::string(name));
        const std::unique_ptr<MControl> control = detail::createControlByName(std::string(name));
        ASSERT_NE(control, nullptr);
        const ControlView* registered = ViewRegistry::find(name);
        const ControlView& view = ViewRegistry::viewFor(*control);
        EXPECT_EQ(&view, registered != nullptr ? registered : &ViewRegistry::defaultView());
        // A view casts its controls to its class without checking.
        EXPECT_TRUE(view.accepts(*control));
    }
}

TEST(ViewRegistryTest, AClassWithoutAViewDrawsNothingAndTakesNoInput) {
    qtApp();
    EXPECT_EQ(ViewRegistry::find("NoSuchControl"), nullptr);
    const std::unique_ptr<MControl> layout = detail::createControlByName("MTabLayout");
    ASSERT_NE(layout, nullptr);
    const ControlView& view = ViewRegistry::viewFor(*layout);
    ASSERT_EQ(&view, &ViewRegistry::defaultView());
    EXPECT_FALSE(view.isInteractive());
    EXPECT_FALSE(view.hasNativeWidget());
    EXPECT_EQ(view.itemCount(*layout), 0);
    EXPECT_EQ(view.hitTest(*layout, QPoint(5, 5), 0).item, -1);

    QImage blank(40, 30, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    QImage image = blank;
    {
        QPainter painter(&image);
        ControlView::State state;
        state.hover = true;
        state.keyboardCurrent = true;
        view.paint(painter, *layout, QRect(0, 0, 40, 30), state);
    }
    EXPECT_EQ(image, blank);
}

}  // namespace
}  // namespace DUI::test
