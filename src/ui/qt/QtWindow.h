// The Qt widget of one toolkit window: a frameless top-level widget that
// paints the window's controls, hosts the Qt edit fields and combo boxes that
// stand in for MEdit and MComboBox, and hands mouse and keyboard input to the
// view of the control it reaches (views/ControlView.h). It holds the window's
// handle, never a pointer, so a window destroyed meanwhile is simply not found.
#pragma once

#include "ui/qt/views/ControlView.h"
#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/Messages.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QLineEdit;

namespace DUI {

class MControl;
class MDialog;
class MWindow;
class MenuWnd;

class QtWindow : public QWidget, private ViewHost {
    Q_OBJECT
public:
    // The widget of another window by handle (nullptr when it has none): how
    // a window finds its owner's widget.
    using WidgetLookup = std::function<QtWindow*(HWND)>;

    explicit QtWindow(HWND hwnd, WidgetLookup lookup = {});
    ~QtWindow() override;

    HWND hwnd() const { return m_hwnd; }
    // Title, flags, geometry, visibility and icon from the toolkit window.
    void applyWindowState();
    // A control (nullptr: the whole window) changed: native widgets follow
    // their controls and what the control covers is repainted (see
    // changedRegion), the whole window for nullptr.
    void controlChanged(MControl* control);
    // The window is gone on the toolkit side: stop acting on it.
    void detach();
    // A modal run blocks the window's owner (and the owner's owners); the run
    // of a window without owner blocks nothing.
    void setModal(bool modal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

public:
    // How `control` is drawn now: hover, pressed, focus ring, first row.
    ControlView::State stateFor(MControl* control) const;

private:
    MWindow* window() const;
    MDialog* dialog() const;
    MenuWnd* menu() const;
    // The topmost shown control under `point` that reacts to the mouse.
    MControl* interactiveAt(QPoint point) const;
    // Where `control` draws (its view's bounds, widened by kPaintMargin for
    // antialiased edges) in client coordinates; empty when it is not shown.
    QRect drawnRect(MControl& control) const;
    // The part of the window a change of `control` repaints: where it and the
    // controls inside it draw now, plus the old and new places of every
    // control that moved, was resized, shown or hidden since the last change
    // (a container hidden takes its children with it). Updates m_drawn.
    QRegion changedRegion(MControl& control);
    // m_drawn from every control's current place (after a whole repaint).
    void rememberDrawn();
    void syncNativeWidgets();
    void syncNative(MControl* control);
    QWidget* createNative(MControl* control);
    void reportGeometry();
    // Modality and transient parent for a run (`modal`) or none; call it
    // while the widget is hidden, Qt reads both when the window is shown.
    void applyModality(bool modal);
    // What the controls' views ask of the window (ViewHost).
    bool owns(const MControl* control) const override;
    // In-place editor over a list row or DPI stage.
    void beginInlineEdit(MControl& control, int index) override;
    bool isSyncing() const override;
    void whileSyncing(const std::function<void()>& change) override;
    void endInlineEdit(bool commit);
    // Keyboard use of painted controls.
    void moveKeyboardCurrent(bool forward);
    void activateKeyboardCurrent();
    void stepKeyboardCurrent(int delta);
    void scrollToShow(MControl* control, int index);

    HWND m_hwnd = 0;
    WidgetLookup m_lookup;
    bool m_detached = false;
    bool m_applying = false;  // geometry set by the toolkit, not by the user
    bool m_syncing = false;   // native widgets being updated from their controls
    std::map<MControl*, QPointer<QWidget>> m_native;
    std::map<const MControl*, int> m_firstRow;
    // Where each control drew when its last change was handled.
    std::map<const MControl*, QRect> m_drawn;
    MControl* m_hover = nullptr;
    int m_hoverItem = -1;
    MControl* m_pressed = nullptr;
    MControl* m_keyboardCurrent = nullptr;
    // The focus ring shows only once the keyboard moved among the controls;
    // a click makes the control current without drawing it.
    bool m_focusRingVisible = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QLineEdit* m_inlineEditor = nullptr;
    MControl* m_inlineTarget = nullptr;
    int m_inlineIndex = -1;
    QString m_inlineOriginal;
    bool m_inlineEnding = false;
    int m_menuHover = -1;
    Qt::WindowFlags m_flags;
};

}  // namespace DUI
