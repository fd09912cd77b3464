// Which view draws and operates each control class: one registration line per
// class name (MControl::GetClassName()) in ViewRegistry.cpp. A class without
// a line gets the default view, which draws nothing and takes no input
// (MTabLayout, the invisible container of a tab's controls, is drawn so).
#pragma once

#include <string_view>

namespace DUI {

class ControlView;
class MControl;

class ViewRegistry {
public:
    // The view of the control's class; the default view when it has none.
    static const ControlView& viewFor(const MControl& control);
    // The view registered for `className`; nullptr when none is.
    static const ControlView* find(std::string_view className);
    // The view of the classes without their own.
    static const ControlView& defaultView();
};

}  // namespace DUI
