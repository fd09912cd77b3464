// One toolkit window shown by Qt (see QtWindow.h).
#include "ui/qt/QtWindow.h"

#include "ui/qt/ControlPainter.h"
#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/qt/views/ViewRegistry.h"
#include "ui/toolkit/MControl.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MRender.h"
#include "ui/toolkit/MenuWnd.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace DUI {
namespace {

using painting::toQ;

// Controls with a real Qt widget draw themselves and take the mouse themselves, so painting and
// hit tests here pass over them.
bool hasNativeWidget(const MControl& c) {
    return ViewRegistry::viewFor(c).hasNativeWidget();
}

// Antialiased edges and pens centred on a rectangle's border may touch the
// pixel beside it.
constexpr int kPaintMargin = 2;

bool isInside(const MControl& c, const MControl& container) {
    // The walk starts at c's parent, so c never counts as inside itself; changedRegion tests
    // equality separately.
    for (const MControl* p = c.GetParent(); p != nullptr; p = p->GetParent())
        if (p == &container) return true;
    return false;
}

}  // namespace

QtWindow::QtWindow(HWND hwnd, WidgetLookup lookup) : m_hwnd(hwnd), m_lookup(std::move(lookup)) {
    // QtBackend deletes this widget itself, so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Move events also arrive with no button held, which the hover state needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(Theme::styleSheet());
    applyWindowState();
}

QtWindow::~QtWindow() = default;

MWindow* QtWindow::window() const {
    // Once detached this is null, so dialog(), menu() and owns() give nothing and no handler
    // reaches the toolkit window.
    return m_detached ? nullptr : MWindow::FromHandle(m_hwnd);
}
MDialog* QtWindow::dialog() const {
    return dynamic_cast<MDialog*>(window());
}
MenuWnd* QtWindow::menu() const {
    return dynamic_cast<MenuWnd*>(window());
}
bool QtWindow::owns(const MControl* control) const {
    MDialog* d = dialog();
    // Stored control pointers are checked here before use: a control the dialog no longer lists is
    // treated as gone, and null gives false.
    return control != nullptr && d != nullptr && d->OwnsControl(control);
}

void QtWindow::detach() {
    // The edit is cancelled while the window is still attached, since endInlineEdit needs owns()
    // to reach the control.
    endInlineEdit(false);
    m_detached = true;
    m_hover = m_pressed = m_keyboardCurrent = nullptr;
    for (auto& [control, widget] : m_native)
        if (widget) widget->hide();
    hide();
}

void QtWindow::applyWindowState() {
    MWindow* w = window();
    if (w == nullptr) return;
    Qt::WindowFlags flags = Qt::Window;
    if (w->GetStyle() & WS_POPUP) flags |= Qt::FramelessWindowHint;
    // A tool window replaces the Window type with Tool rather than adding a flag.
    if (w->GetExStyle() & WS_EX_TOOLWINDOW) flags = (flags & ~Qt::Window) | Qt::Tool;
    if (w->IsTopmost()) flags |= Qt::WindowStaysOnTopHint;
    if (menu() != nullptr) flags |= Qt::WindowStaysOnTopHint;
    // While this is set, moves and resizes made here are not reported back to the toolkit window
    // (see reportGeometry).
    m_applying = true;
    // setWindowFlags hides the window, so it runs only on a real change, and the window is shown
    // again only if both sides want it visible.
    if (flags != m_flags) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);  // hides the widget; shown again below
        m_flags = flags;
        if (wasVisible && w->IsWindowVisible()) show();
    }
    const QString title = QString::fromStdString(w->GetTitle());
    if (windowTitle() != title) setWindowTitle(title);
    const QRect rect = toQ(w->GetWindowRect());
    // An invalid rectangle from the toolkit leaves the current geometry.
    if (rect.isValid() && geometry() != rect) setGeometry(rect);
    if (HICON icon = w->GetIcon()) {
        const QPixmap pixmap = SkinImages::instance().pixmap(MRender::GetIconPath(icon));
        if (!pixmap.isNull()) setWindowIcon(QIcon(pixmap));
    }
    if (w->IsWindowVisible()) {
        // Modality is set while hidden so showing the window is enough
        // (ShowModal shows it, then runs).
        if (!isVisible()) applyModality(w->IsModal());
        if (w->IsIconic()) {
            if (!isMinimized()) showMinimized();
        } else if (!isVisible() || isMinimized()) {
            showNormal();
        }
    } else if (isVisible()) {
        // Hiding commits any in-place edit first.
        endInlineEdit(true);
        hide();
    }
    m_applying = false;
    // Native widgets and the painting follow the new state.
    syncNativeWidgets();
    update();
}

void QtWindow::setModal(bool modal) {
    // Qt applies a modality change only to a hidden window, so a shown one is hidden, changed and
    // shown again. m_applying keeps these steps from reaching reportGeometry.
    const bool wasVisible = isVisible();
    m_applying = true;
    if (wasVisible) hide();
    applyModality(modal);
    if (wasVisible) show();
    m_applying = false;
}

void QtWindow::applyModality(bool modal) {
    // A run blocks the owner: the owner's window is the transient parent Qt
    // follows for Qt::WindowModal, up through the owner's own owners. The
    // main window has no owner and runs modally for the program's whole life;
    // its run must leave the tray menu, the pop-ups beside it and any later
    // window usable, so a run without owner is not modal to Qt at all.
    // A window that is not run (the please-wait notice) still belongs to its
    // owner while the owner shows: with the owner as transient parent the
    // desktop keeps it over the owner, and on Wayland, where a program cannot
    // place its own windows, the compositor places it there. Over a hidden
    // or minimised owner (the DPI pop-up while the window sits in the tray) it
    // stands alone.
    QtWindow* owner = nullptr;
    if (MWindow* w = window(); w != nullptr && w->GetOwner() != 0 && m_lookup) owner = m_lookup(w->GetOwner());
    // A window is never its own owner. A window that is not run drops an owner that is hidden or
    // minimised, while a run keeps it.
    if (owner == this || (owner != nullptr && !modal && (!owner->isVisible() || owner->isMinimized())))
        owner = nullptr;
    // A run with an owner blocks that owner; a run without one, and any window that is not run, is
    // NonModal.
    const Qt::WindowModality wanted = modal && owner != nullptr ? Qt::WindowModal : Qt::NonModal;
    if (windowModality() != wanted) setWindowModality(wanted);
    QWindow* parent = nullptr;
    if (owner != nullptr) {
        // An owner never shown yet gets its native window now.
        if (owner->windowHandle() == nullptr) owner->create();
        if (windowHandle() == nullptr) create();
        parent = owner->windowHandle();
    }
    // A null parent clears one set earlier, so a window whose owner hid stands alone again.
    if (QWindow* handle = windowHandle(); handle != nullptr && handle->transientParent() != parent)
        handle->setTransientParent(parent);
}

void QtWindow::controlChanged(MControl* control) {
    // A control of another window is ignored; null means the whole window.
    if (control != nullptr && !owns(control)) return;
    // Containers change what their children show, so every native widget
    // follows; they are few.
    syncNativeWidgets();
    if (control == nullptr) {
        // The whole window repaints, so the cache of drawn rectangles is rebuilt from scratch,
        // which also drops removed controls.
        rememberDrawn();
        update();
        return;
    }
    const QRegion region = changedRegion(*control);
    if (!region.isEmpty()) update(region);
}

QRect QtWindow::drawnRect(MControl& control) const {
    // Hidden or empty controls cover nothing. Otherwise the view's paint bounds, which may exceed
    // the control's rectangle, grow by kPaintMargin: a control at (10,10) of 100x20 whose bounds
    // equal its rectangle covers (8,8) of 104x24.
    if (!control.IsShown()) return {};
    const QRect r = toQ(control.GetRect());
    if (r.isEmpty()) return {};
    return ViewRegistry::viewFor(control)
        .paintBounds(control, r)
        .adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
}

QRegion QtWindow::changedRegion(MControl& control) {
    QRegion region;
    MDialog* d = dialog();
    if (d == nullptr) return region;
    for (MControl* c : d->GetControls()) {
        const QRect now = drawnRect(*c);
        // operator[] gives a control seen for the first time an empty remembered rectangle, so it
        // counts as changed and its area is repainted.
        QRect& before = m_drawn[c];
        // A control that moved, resized, appeared or vanished repaints both where it was and where
        // it is: a button moved from x 0 to x 60 clears its old place and draws the new one.
        if (now != before) {
            region += before;
            region += now;
            before = now;
        }
        // The changed control and everything nested in it repaint even when they did not move.
        if (c == &control || isInside(*c, control)) region += now;
    }
    return region;
}

void QtWindow::rememberDrawn() {
    m_drawn.clear();
    if (MDialog* d = dialog())
        for (MControl* c : d->GetControls()) m_drawn[c] = drawnRect(*c);
}

// --- native child widgets -------------------------------------------------

QWidget* QtWindow::createNative(MControl* control) {
    // The filter lets eventFilter turn the widget's focus changes into toolkit focus; a view
    // without a native widget returns null.
    QWidget* widget = ViewRegistry::viewFor(*control).createNativeWidget(*control, *this, *this);
    if (widget != nullptr) widget->installEventFilter(this);
    return widget;
}

bool QtWindow::isSyncing() const {
    return m_syncing;
}

void QtWindow::whileSyncing(const std::function<void()>& change) {
    // The previous value is restored rather than false, so a call nested inside another sync keeps
    // the outer flag.
    const bool was = m_syncing;
    m_syncing = true;
    change();
    m_syncing = was;
}

void QtWindow::syncNative(MControl* control) {
    QPointer<QWidget>& slot = m_native[control];
    // The QPointer turns null once the widget is deleted, and the widget is then created again.
    if (!slot) slot = createNative(control);
    QWidget* widget = slot.data();
    if (widget == nullptr) return;
    // Focus moved below comes from the program, not the user; m_syncing tells eventFilter to
    // ignore it.
    m_syncing = true;
    // A detached window's widgets stay hidden whatever the control says.
    const bool shown = control->IsShown() && !m_detached;
    widget->setGeometry(toQ(control->GetRect()));
    widget->setEnabled(control->IsEnabled());
    widget->setToolTip(QString::fromStdString(control->GetTooltip()));
    ViewRegistry::viewFor(*control).syncNativeWidget(*control, *widget, stateFor(control));
    widget->setVisible(shown);
    // Keyboard focus follows the dialog's focus control.
    if (shown && control->HasFocus() && !widget->hasFocus() && isVisible())
        widget->setFocus(Qt::OtherFocusReason);
    else if (!control->HasFocus() && widget->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_syncing = false;
}

void QtWindow::syncNativeWidgets() {
    MDialog* d = dialog();
    if (d == nullptr) return;
    for (MControl* control : d->GetControls())
        if (hasNativeWidget(*control)) syncNative(control);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (auto& [control, widget] : m_native) {
            // Only a native widget of a control this dialog still owns counts, and focus moves
            // made while syncing are skipped.
            if (widget.data() != watched || m_syncing || !owns(control)) continue;
            if (event->type() == QEvent::FocusIn) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Mouse, Tab, Shift+Tab and shortcut focus count as the user's choice; other
                // reasons, such as window activation or program calls, do not.
                const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                    reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
                if (byUser) {
                    control->userFocus();
                } else if (!control->HasFocus()) {
                    // Qt hands a newly shown window's focus to its first field;
                    // the program did not ask for it, so the window keeps it.
                    // The lambda captures a copy: clang before 16 cannot capture a structured binding.
                    QPointer<QWidget> field = widget;
                    MControl* const owner = control;
                    // The call is queued so it runs after Qt has finished showing the window. The
                    // checks repeat because by then the field may be deleted or may have been
                    // focused on purpose.
                    QMetaObject::invokeMethod(
                        this,
                        [this, field, owner] {
                            if (field && field->hasFocus() && owns(owner) && !owner->HasFocus())
                                setFocus(Qt::OtherFocusReason);
                        },
                        Qt::QueuedConnection);
                }
            } else {
                // A combo box opening its list keeps the focus.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason) control->userLeave();
            }
            break;
        }
    }
    if (watched == m_inlineEditor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        endInlineEdit(false);
        // Escape cancels the edit and is consumed, so the line edit does not handle it too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- painting -------------------------------------------------------------

ControlView::State QtWindow::stateFor(MControl* control) const {
    ControlView::State s;
    s.hover = control == m_hover;
    // A press shows only while the pointer is still over the pressed control, so dragging off it
    // looks released.
    s.pressed = control == m_pressed && control == m_hover;
    // The ring shows only after Tab has made it visible, and only while this window holds focus.
    s.keyboardCurrent = control == m_keyboardCurrent && m_focusRingVisible && hasFocus();
    // The hovered item and the first visible row (0 until scrolled) go to the view, so it can draw
    // the hovered row at the list's scroll position.
    s.hoverItem = control == m_hover ? m_hoverItem : -1;
    auto it = m_firstRow.find(control);
    s.firstRow = it == m_firstRow.end() ? 0 : it->second;
    if (MDialog* d = dialog()) s.dialogFont = d->GetFontName();
    return s;
}

void QtWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect client = rect();
    MWindow* w = window();
    if (MenuWnd* shownMenu = menu()) {
        // A menu window draws only its rows, with no background or controls.
        ControlPainter::paintMenu(p, *shownMenu, client, m_menuHover);
        return;
    }
    MDialog* d = dialog();
    bool background = false;
    if (d != nullptr && !d->GetBKImage().empty()) {
        const auto [mode, value] = d->GetBackMode();
        background = SkinImages::instance().draw(p, d->GetBKImage(), client, SkinImages::Fit::Frame,
                                                 mode == 1 ? value : -1);
    }
    if (!background) {
        QLinearGradient g(client.topLeft(), client.bottomLeft());
        if (w != nullptr && w->GetPaintManager().HasBackColor()) {
            const auto [top, bottom] = w->GetPaintManager().GetBackColor();
            g.setColorAt(0, Theme::fromColorRef(top));
            // A light bottom colour would wash out the dark theme: keep its
            // hue, darkened to the theme's range.
            QColor low = Theme::fromColorRef(bottom);
            // darker() divides brightness by factor/100: a lightness of 120 gives factor 360,
            // about 3.6 times darker.
            if (low.lightness() > 90) low = low.darker(std::max(100, low.lightness() * 3));
            g.setColorAt(1, low);
        } else {
            g.setColorAt(0, Theme::window());
            g.setColorAt(1, Theme::windowBottom());
        }
        p.fillRect(client, g);
    }
    if (d != nullptr) {
        for (MControl* control : d->GetControls()) {
            // Controls are painted in list order, later ones over earlier ones, which is why
            // interactiveAt searches from the end.
            if (!control->IsShown() || hasNativeWidget(*control)) continue;
            // Only what touches the part being repainted: the rest would be clipped away.
            if (!event->region().intersects(drawnRect(*control))) continue;
            ControlPainter::paint(p, *control, stateFor(control));
        }
    }
    // Frameless windows draw their own 1-pixel border unless maximised.
    if (w != nullptr && (w->GetStyle() & WS_POPUP) && !w->IsZoomed()) {
        p.setPen(QPen(Theme::border(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(client).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// --- mouse ----------------------------------------------------------------

MControl* QtWindow::interactiveAt(QPoint point) const {
    MDialog* d = dialog();
    if (d == nullptr) return nullptr;
    const auto controls = d->GetControls();
    // The search runs from the end, so the topmost control wins; a non-interactive control under
    // the point, such as a label, does not block one beneath it.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        MControl* c = *it;
        if (!c->IsShown()) continue;
        const ControlView& view = ViewRegistry::viewFor(*c);
        if (view.hasNativeWidget() || !toQ(c->GetRect()).contains(point)) continue;
        if (view.isInteractive()) return c;
    }
    return nullptr;
}

void QtWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A click outside the in-place editor commits it.
    if (m_inlineEditor != nullptr && !m_inlineEditor->geometry().contains(pos)) endInlineEdit(true);
    MWindow* w = window();
    if (w == nullptr) return;
    if (MenuWnd* shownMenu = menu()) {
        // Menu rows have a fixed height, so the row is y divided by it: if the row height were 24,
        // y 50 would be row 2. Only the left button chooses.
        const int row = pos.y() / MenuWnd::kRowHeight;
        const auto items = shownMenu->GetItems();
        if (event->button() == Qt::LeftButton && row >= 0 && row < static_cast<int>(items.size()))
            shownMenu->userChoose(items[row].command);
        return;
    }
    MControl* c = interactiveAt(pos);
    if (c == nullptr) {
        // Empty space: the edit fields lose the focus, and the frameless
        // window is moved by dragging its caption (small dialogs anywhere).
        setFocus(Qt::MouseFocusReason);
        // The drag zone is the top 60 pixels, or the whole window when it is under 400 pixels
        // high; a maximised window does not move.
        if (event->button() == Qt::LeftButton && !w->IsZoomed() && (pos.y() < 60 || height() < 400)) {
            // Where the platform cannot move the window itself, mouseMoveEvent moves it, keeping
            // the pointer's offset from the frame's corner.
            if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
                m_dragging = true;
                m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
            }
        }
        return;
    }
    m_pressed = c;
    m_keyboardCurrent = c;
    // A mouse press hides the focus ring until Tab shows it again.
    m_focusRingVisible = false;
    if (c->AcceptsFocus()) c->userFocus();
    const ControlView& view = ViewRegistry::viewFor(*c);
    // The first visible row lets the view turn the point into an item index of a scrolled list.
    const ControlView::Hit hit = view.hitTest(*c, pos, stateFor(c).firstRow);
    if (event->button() == Qt::RightButton) {
        view.contextClick(*c, hit.item);
        // A right click is not a press, so it leaves no pressed control behind.
        m_pressed = nullptr;
        update();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    view.press(*c, pos, hit, *this);
    update();
}

void QtWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    if (MenuWnd* shownMenu = menu()) {
        const int row = pos.y() / MenuWnd::kRowHeight;
        const int hover = row < static_cast<int>(shownMenu->GetItems().size()) ? row : -1;
        if (hover != m_menuHover) {
            m_menuHover = hover;
            update();
        }
        return;
    }
    // Drag goes to the pressed control while the left button is held, even when the pointer has
    // left it.
    if (m_pressed != nullptr && (event->buttons() & Qt::LeftButton) && owns(m_pressed))
        ViewRegistry::viewFor(*m_pressed).drag(*m_pressed, pos);
    MControl* c = interactiveAt(pos);
    const int item =
        c != nullptr ? ViewRegistry::viewFor(*c).hitTest(*c, pos, stateFor(c).firstRow).item : -1;
    // The repaint and the tooltip change only when the hovered control or item changes, not on
    // every move.
    if (c != m_hover || item != m_hoverItem) {
        m_hover = c;
        m_hoverItem = item;
        setToolTip(c != nullptr ? QString::fromStdString(c->GetTooltip()) : QString());
        update();
    }
}

void QtWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    m_dragging = false;
    MControl* pressed = m_pressed;
    // The pressed control is cleared before the view runs, so a handler that repaints or closes
    // sees no pressed control.
    m_pressed = nullptr;
    if (pressed == nullptr || !owns(pressed) || event->button() != Qt::LeftButton) {
        update();
        return;
    }
    // The view is told whether the pointer was still inside the control on release.
    const bool inside = toQ(pressed->GetRect()).contains(pos);
    ViewRegistry::viewFor(*pressed).release(*pressed, pos, inside);
    update();
}

void QtWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Qt sends a double-click event in place of the second press.
    MControl* c = interactiveAt(pos);
    if (c == nullptr || event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    const ControlView& view = ViewRegistry::viewFor(*c);
    if (view.doubleClick(*c, view.hitTest(*c, pos, stateFor(c).firstRow), *this)) return;
    // Anything else takes the second click as a click.
    mousePressEvent(event);
}

void QtWindow::wheelEvent(QWheelEvent* event) {
    MControl* c = interactiveAt(event->position().toPoint());
    if (c == nullptr) return;
    const ControlView& view = ViewRegistry::viewFor(*c);
    const int rows = view.itemCount(*c);
    const int visible = view.visibleRows(*c);
    if (rows > visible && visible > 0) {
        int& first = m_firstRow[c];
        // The list moves one row per wheel event, whatever the event's size, clamped to
        // 0..rows-visible: 30 rows with 10 visible scroll between 0 and 20.
        first = std::clamp(first + (event->angleDelta().y() > 0 ? -1 : 1), 0, rows - visible);
        update();
    } else {
        // A control without hidden rows gets +1 for a positive delta and -1 otherwise, zero
        // included.
        view.wheel(*c, event->angleDelta().y() > 0 ? 1 : -1);
    }
}

void QtWindow::leaveEvent(QEvent*) {
    // Leaving the window clears all hover state, so nothing stays highlighted.
    m_hover = nullptr;
    m_hoverItem = -1;
    m_menuHover = -1;
    update();
}

// --- in-place editing -----------------------------------------------------

void QtWindow::beginInlineEdit(MControl& control, int index) {
    // A running edit is committed before a new one starts.
    endInlineEdit(true);
    const ControlView& view = ViewRegistry::viewFor(control);
    // No text means the item cannot be edited, and nothing starts.
    const std::optional<QString> text = view.beginEdit(control, index);
    if (!text) return;
    // The item is scrolled into view first, so itemRect gives the row where it now shows.
    scrollToShow(&control, index);
    const QRect item = view.itemRect(control, index, stateFor(&control).firstRow);
    if (item.isEmpty()) return;
    m_inlineEditor = new QLineEdit(this);
    m_inlineEditor->installEventFilter(this);
    m_inlineEditor->setGeometry(view.editorRect(item));
    m_inlineEditor->setText(*text);
    m_inlineEditor->selectAll();
    m_inlineEditor->setFont(Theme::font({}, 14, false));
    m_inlineTarget = &control;
    m_inlineIndex = index;
    // The original is kept so a cancel can hand back the text as it was.
    m_inlineOriginal = *text;
    // editingFinished also fires when the editor loses focus, so clicking elsewhere commits.
    connect(m_inlineEditor, &QLineEdit::editingFinished, this, [this] { endInlineEdit(true); });
    m_inlineEditor->show();
    m_inlineEditor->setFocus(Qt::OtherFocusReason);
}

void QtWindow::endInlineEdit(bool commit) {
    // Hiding the editor can make it emit editingFinished again; m_inlineEnding and the cleared
    // pointer turn that nested call away.
    if (m_inlineEditor == nullptr || m_inlineEnding) return;
    m_inlineEnding = true;
    QLineEdit* editor = m_inlineEditor;
    MControl* target = m_inlineTarget;
    const std::string text = (commit ? editor->text() : m_inlineOriginal).toStdString();
    m_inlineEditor = nullptr;
    m_inlineTarget = nullptr;
    editor->hide();
    // The editor is deleted later because this may run inside its own signal or event handler.
    editor->deleteLater();
    // A cancel passes the original text with commit false; nothing is sent for a control the
    // dialog no longer owns.
    if (owns(target)) ViewRegistry::viewFor(*target).endEdit(*target, m_inlineIndex, text, commit);
    m_inlineEnding = false;
    // Focus returns to the window so the keyboard walk works again.
    setFocus(Qt::OtherFocusReason);
    update();
}

// --- keyboard -------------------------------------------------------------

void QtWindow::moveKeyboardCurrent(bool forward) {
    MDialog* d = dialog();
    if (d == nullptr) return;
    std::vector<MControl*> candidates;
    // Only shown, enabled, interactive controls take part, in the dialog's order.
    for (MControl* c : d->GetControls())
        if (c->IsShown() && c->IsEnabled() && ViewRegistry::viewFor(*c).isInteractive())
            candidates.push_back(c);
    if (candidates.empty()) return;
    m_focusRingVisible = true;
    auto it = std::find(candidates.begin(), candidates.end(), m_keyboardCurrent);
    // The walk wraps at both ends. A current control that is not in the list (none yet, or hidden
    // since) restarts the walk at the first control going forward, or at the last going back.
    if (it == candidates.end())
        m_keyboardCurrent = forward ? candidates.front() : candidates.back();
    else if (forward)
        m_keyboardCurrent = std::next(it) == candidates.end() ? candidates.front() : *std::next(it);
    else
        m_keyboardCurrent = it == candidates.begin() ? candidates.back() : *std::prev(it);
    update();
}

void QtWindow::activateKeyboardCurrent() {
    MControl* c = m_keyboardCurrent;
    if (!owns(c)) return;
    ViewRegistry::viewFor(*c).activate(*c, *this);
}

void QtWindow::stepKeyboardCurrent(int delta) {
    MControl* c = m_keyboardCurrent;
    if (!owns(c)) return;
    // The view returns the index it moved to, or a negative value when there is nothing to show.
    const int shown = ViewRegistry::viewFor(*c).step(*c, delta);
    if (shown >= 0) scrollToShow(c, shown);
}

void QtWindow::scrollToShow(MControl* control, int index) {
    const int visible = ViewRegistry::viewFor(*control).visibleRows(*control);
    if (visible <= 0) return;
    int& first = m_firstRow[control];
    // The list scrolls as little as possible: with 10 rows visible from row 0, index 12 makes row
    // 3 the first. An index above the first row becomes the first.
    if (index < first) first = index;
    if (index >= first + visible) first = index - visible + 1;
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab:
            moveKeyboardCurrent(true);
            return;
        case Qt::Key_Backtab:
            moveKeyboardCurrent(false);
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activateKeyboardCurrent();
            return;
        case Qt::Key_Up:
        case Qt::Key_Left:
            stepKeyboardCurrent(-1);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            stepKeyboardCurrent(1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool QtWindow::focusNextPrevChild(bool next) {
    // Tab on the window itself walks the painted controls; inside an edit
    // field it moves between the Qt widgets as usual.
    if (focusWidget() == nullptr || focusWidget() == this) {
        moveKeyboardCurrent(next);
        // Returning true tells Qt the Tab was used, so Qt does not move focus itself.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// --- geometry and activation ----------------------------------------------

void QtWindow::reportGeometry() {
    // Changes made by applyWindowState or setModal come from the toolkit and are not echoed back;
    // neither is the geometry of a hidden window.
    if (m_applying) return;
    MWindow* w = window();
    if (w == nullptr || !isVisible()) return;
    const QRect g = geometry();
    // Qt's size is converted back to the toolkit's edge form, where right = left + width.
    w->backendGeometryChanged(Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
}

void QtWindow::moveEvent(QMoveEvent*) {
    reportGeometry();
}
void QtWindow::resizeEvent(QResizeEvent*) {
    reportGeometry();
}

void QtWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (MWindow* w = window()) w->backendActivated(isActiveWindow());
        // The window repaints because the focus ring depends on it having focus.
        update();
    }
    QWidget::changeEvent(event);
}

void QtWindow::closeEvent(QCloseEvent* event) {
    // The desktop's close request goes through the toolkit like the
    // program's own close button: WM_CLOSE, which ends a modal run with 2.
    event->ignore();
    // The message is posted, not sent, so the toolkit handles it from its queue; a detached window
    // posts nothing.
    if (window() != nullptr) MWindow::PostMessage(m_hwnd, WM_CLOSE, 2, 0);
}

}  // namespace DUI
