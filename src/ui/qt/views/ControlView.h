// The Qt backend's view of one family of toolkit controls: how it is drawn,
// where its items lie (one geometry for drawing and hit-testing), and what the
// mouse, the wheel and the keys do to it. ViewRegistry gives every control
// class its view; this base is also the view of a class without one, and then
// draws nothing and takes no input.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace DUI {

class MControl;
class ViewHost;

class ControlView {
public:
    // What the window knows beyond the control's own state.
    struct State {
        bool hover = false;
        bool pressed = false;
        bool keyboardCurrent = false;  // the keyboard acts on it (focus ring)
        int hoverItem = -1;
        int firstRow = 0;        // scrolled-away rows of a list
        std::string dialogFont;  // the dialog's font name
    };

    // Part of an item a point falls on.
    enum class Part { None, Row, Swatch, EditButton };

    // The item under a point (-1 for none) and the part of it.
    struct Hit {
        int item = -1;
        Part part = Part::None;
    };

    ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;
    virtual ~ControlView() = default;

    // Whether `control` is of the class this view reads it as. The registry
    // hands a view only controls of the classes registered for it; its test
    // checks this for every registration.
    virtual bool accepts(const MControl& control) const;

    // --- drawing -----------------------------------------------------------
    // Draws `control` into `rect`, its rectangle in window client coordinates.
    virtual void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const;
    // Everything `paint` may touch for a control of rectangle `rect`: the
    // rectangle itself unless the view draws beyond it. A change of the
    // control repaints this much of the window.
    virtual QRect paintBounds(const MControl& control, const QRect& rect) const;
    // Whether the mouse and the keyboard's Tab reach it.
    virtual bool isInteractive() const;
    // Whether a Qt widget stands in for it: the window then neither paints
    // nor hit-tests it, and keeps the widget in step with the control.
    virtual bool hasNativeWidget() const;

    // --- items: rows, tabs, stages, callouts, cards --------------------------
    virtual int itemCount(const MControl& control) const;
    // The item's rectangle in window client coordinates; empty when the item
    // does not exist or is scrolled away.
    virtual QRect itemRect(const MControl& control, int index, int firstRow) const;
    // How many rows fit (lists scroll by whole rows); 0 when it does not scroll.
    virtual int visibleRows(const MControl& control) const;
    // The item under `point` by itemRect; where items overlap, the last
    // drawn (topmost) wins.
    Hit hitTest(const MControl& control, QPoint point, int firstRow) const;
    // The selected item, -1 for none.
    virtual int selection(const MControl& control) const;
    // Chooses item `index` the way a click on it does.
    virtual void select(MControl& control, int index) const;

    // --- mouse (points in window client coordinates) -------------------------
    // Left button down on the control, `hit` under it. The base selects the item.
    virtual void press(MControl& control, QPoint point, Hit hit, ViewHost& host) const;
    // Right button down on item `item` (-1: on no item).
    virtual void contextClick(MControl& control, int item) const;
    // Moved with the left button held since a press on the control.
    virtual void drag(MControl& control, QPoint point) const;
    // Left button up after a press on the control; `inside`: still over it.
    virtual void release(MControl& control, QPoint point, bool inside) const;
    // Second press of a double click; false when it counts as a plain press.
    virtual bool doubleClick(MControl& control, Hit hit, ViewHost& host) const;
    // Wheel over a control with no rows to scroll: `steps` > 0 away from the user.
    virtual void wheel(MControl& control, int steps) const;

    // --- keyboard (on the control the keyboard acts on) ----------------------
    // Space or Enter.
    virtual void activate(MControl& control, ViewHost& host) const;
    // Arrow keys: moves by `delta`. Returns the item to scroll into view, -1
    // for none. The base moves the selection among the items, past those
    // canSelect refuses.
    virtual int step(MControl& control, int delta) const;

    // --- in-place editor over an item ----------------------------------------
    // The editor's first text for item `index`; nullopt when it cannot be
    // edited now.
    virtual std::optional<QString> beginEdit(MControl& control, int index) const;
    // The editor's rectangle over the item's rectangle `item`.
    virtual QRect editorRect(const QRect& item) const;
    // The editor closed holding `text` (the first text when cancelled).
    virtual void endEdit(MControl& control, int index, const std::string& text, bool commit) const;

    // --- the Qt widget of a control with hasNativeWidget() -------------------
    // A new widget for `control`, child of `parent`, whose signals reach the
    // control through `host`.
    virtual QWidget* createNativeWidget(MControl& control, QWidget& parent, ViewHost& host) const;
    // Brings the widget's content in line with the control (the window keeps
    // geometry, enabling, tooltip, visibility and focus).
    virtual void syncNativeWidget(MControl& control, QWidget& widget, const State& state) const;

protected:
    // The part of item `item` (its rectangle) that `point` lies on.
    virtual Part partAt(const MControl& control, const QRect& item, QPoint point) const;
    // Keyboard: whether the selection may rest on item `index`.
    virtual bool canSelect(const MControl& control, int index) const;
    // Keyboard: makes item `index` the selection (the base: as a click does).
    virtual void keyboardSelect(MControl& control, int index) const;

    // The control as the class T it was registered as (see accepts()).
    template <class T>
    static T& as(MControl& control) {
        return static_cast<T&>(control);
    }
    template <class T>
    static const T& as(const MControl& control) {
        return static_cast<const T&>(control);
    }
    template <class T>
    static bool isA(const MControl& control) {
        return dynamic_cast<const T*>(&control) != nullptr;
    }
};

}  // namespace DUI
