// Drawing of a window's contents for the Qt backend: each control by the view
// registered for its class (views/ViewRegistry.h), with the focus ring on the
// control the keyboard acts on, and the pop-up menu window.
#pragma once

#include "ui/qt/views/ControlView.h"

#include <QRect>

class QPainter;

namespace DUI {

class MControl;
class MenuWnd;

class ControlPainter {
public:
    using State = ControlView::State;

    // Draws `control` into its rectangle (painter in window client coordinates).
    static void paint(QPainter& painter, MControl& control, const State& state);
    static void paintMenu(QPainter& painter, MenuWnd& menu, const QRect& client, int hoverRow);
};

}  // namespace DUI
