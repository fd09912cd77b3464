// Base of every program dialog (see MDialog.h). The control list has its own
// lock: the worker thread looks controls up while the UI thread builds pages.
#include "ui/toolkit/MDialog.h"

#include "ui/toolkit/Backend.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MControl.h"
#include "ui/toolkit/MControlFont.h"
#include "ui/toolkit/detail/ControlFactory.h"

#include <algorithm>

namespace DUI {

MDialog::MDialog() = default;

MDialog::~MDialog() {
    // Forget the handle before the controls go, so queued work finds nothing.
    destroyNow();
}

MControl* MDialog::CreateControl(const std::string& className, int id, const Rect& rect,
                                 const std::string& title, MControl* parent) {
    // The parent must be one of this dialog's controls and a container. Otherwise nothing is
    // created.
    if (parent != nullptr && (!OwnsControl(parent) || !parent->IsContainer())) return nullptr;
    std::unique_ptr<MControl> control = detail::createControlByName(className);
    // An unknown class name gives nullptr.
    if (!control) return nullptr;
    // attach runs first, so the control already has its dialog, id and parent when SetRect and
    // SetTitle run.
    control->attach(this, id, parent);
    control->SetRect(rect);
    if (!title.empty())
        if (auto* text = dynamic_cast<MControlFont*>(control.get())) text->SetTitle(title);
    // The raw pointer is taken before the move. It stays valid while m_controls owns the control,
    // that is until OnInitDialog clears the list or the dialog is destroyed.
    MControl* raw = control.get();
    {
        std::lock_guard lock(m_controlsMutex);
        m_controls.push_back(std::move(control));
    }
    // The first redraw request is how a backend hears of a new control.
    raw->UpdateControl();
    return raw;
}

MControl* MDialog::CreateArea(const std::string& className, int id, const Rect& rect,
                              const std::string& title, MControl* parent) {
    // CreateArea accepts only container class names. Everything else is refused before creation.
    if (!detail::isContainerClass(className)) return nullptr;
    return CreateControl(className, id, rect, title, parent);
}

MControl* MDialog::GetControl(int id) const {
    std::lock_guard lock(m_controlsMutex);
    // The search is linear. With duplicate ids, the control created first wins.
    for (const auto& c : m_controls)
        if (c->GetId() == id) return c.get();
    return nullptr;
}

std::vector<MControl*> MDialog::GetControls() const {
    std::lock_guard lock(m_controlsMutex);
    // The result is a snapshot: the pointers are not guarded once the lock is released.
    std::vector<MControl*> out;
    for (const auto& c : m_controls) out.push_back(c.get());
    return out;
}

std::vector<MControl*> MDialog::GetChildren(const MControl* parent) const {
    std::lock_guard lock(m_controlsMutex);
    std::vector<MControl*> out;
    // A null parent gives the top-level controls.
    for (const auto& c : m_controls)
        if (c->GetParent() == parent) out.push_back(c.get());
    return out;
}

bool MDialog::OwnsControl(const MControl* control) const {
    if (control == nullptr) return false;
    std::lock_guard lock(m_controlsMutex);
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [control](const auto& c) { return c.get() == control; });
}

void MDialog::DoOK() {
    EndModal(IDOK);
}

void MDialog::DoCancel() {
    EndModal(IDCANCEL);
}

void MDialog::SetMTimer(unsigned intervalMs) {
    {
        std::lock_guard lock(m_controlsMutex);
        m_mTimerInterval = intervalMs;
        m_mTimerWanted = true;
        // Clearing the armed flag makes updateMTimer call SetTimer again, so a running timer picks
        // up the new interval.
        m_mTimerArmed = false;  // armed again below with the new interval
    }
    updateMTimer();
}

void MDialog::KillMTimer() {
    {
        std::lock_guard lock(m_controlsMutex);
        m_mTimerWanted = false;
        m_mTimerArmed = false;
    }
    // The timer is killed outside the lock, like updateMTimer's own calls.
    KillTimer(kMTimerId);
}

void MDialog::updateMTimer() {
    // The decision is made under the lock, and SetTimer and KillTimer run after it is released.
    bool arm = false, disarm = false;
    unsigned interval = 0;
    {
        std::lock_guard lock(m_controlsMutex);
        // The window's state is read under the controls' lock (the window's
        // own lock is never held while taking it), so a show or hide that
        // lands meanwhile is seen by its own update, which comes after.
        const bool onScreen = IsWindowVisible() && !IsIconic();
        bool wanted = false;
        // The timer is wanted only if SetMTimer was called, the window is visible and not
        // minimized, and at least one registered control wants it now.
        if (m_mTimerWanted && onScreen)
            for (const MControl* c : m_timerControls)
                if (c->WantsMTimer()) wanted = true;
        if (wanted && !m_mTimerArmed) arm = true;
        if (!wanted && m_mTimerArmed) disarm = true;
        // The armed flag records the outcome, so only changes from off to on or on to off call
        // SetTimer or KillTimer.
        m_mTimerArmed = wanted;
        interval = m_mTimerInterval;
    }
    if (arm) SetTimer(kMTimerId, interval);
    if (disarm) KillTimer(kMTimerId);
}

void MDialog::showStateChanged() {
    updateMTimer();
}

void MDialog::LoadBKImage(const std::string& name) {
    {
        std::lock_guard lock(m_controlsMutex);
        m_bkImage = name;
    }
    // notifyChanged runs after the lock is released, here and in the setters below.
    notifyChanged();
}

std::string MDialog::GetBKImage() const {
    std::lock_guard lock(m_controlsMutex);
    return m_bkImage;
}

void MDialog::SetBackMode(int mode, int value) {
    {
        std::lock_guard lock(m_controlsMutex);
        m_backMode = mode;
        m_backValue = value;
    }
    notifyChanged();
}

std::pair<int, int> MDialog::GetBackMode() const {
    std::lock_guard lock(m_controlsMutex);
    return {m_backMode, m_backValue};
}

void MDialog::SetLayeredWindow(bool layered) {
    {
        std::lock_guard lock(m_controlsMutex);
        m_layered = layered;
    }
    notifyChanged();
}

bool MDialog::IsLayeredWindow() const {
    std::lock_guard lock(m_controlsMutex);
    return m_layered;
}

void MDialog::SetFontName(const std::string& fontName) {
    std::lock_guard lock(m_controlsMutex);
    // Unlike the other setters, a font change does not call notifyChanged.
    m_fontName = fontName;
}

std::string MDialog::GetFontName() const {
    std::lock_guard lock(m_controlsMutex);
    return m_fontName;
}

void MDialog::SetFocusControl(int id) {
    // Without a window handle, the request is dropped.
    if (GetSafeHwnd() == 0) return;
    // The focus change runs on the UI thread. An id of 0 clears the focus, and so does an id with
    // no control, since GetControl then returns nullptr.
    Dispatcher::RunOnUiThread(GetSafeHwnd(), [this, id] { setFocus(id == 0 ? nullptr : GetControl(id)); });
}

MControl* MDialog::GetFocusControl() const {
    return m_focus.load();
}

void MDialog::setFocus(MControl* control) {
    MControl* old = m_focus.load();
    // Setting the current focus again runs no handlers.
    if (old == control) return;
    m_focus = control;
    // The old control's handler runs only if the old control is still one of this dialog's.
    if (old != nullptr && OwnsControl(old)) old->OnFocusChanged(false);
    // The losing control's handler may have moved the focus on already.
    if (control != nullptr && m_focus.load() == control) control->OnFocusChanged(true);
}

void MDialog::registerMTimer(MControl* control) {
    std::lock_guard lock(m_controlsMutex);
    // A duplicate registration is ignored, so each control gets one tick per timer event.
    if (std::find(m_timerControls.begin(), m_timerControls.end(), control) == m_timerControls.end())
        m_timerControls.push_back(control);
}

void MDialog::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void MDialog::OnMaximize() {
    if (GetSafeHwnd() == 0) return;
    Dispatcher::RunOnUiThread(GetSafeHwnd(), [this] {
        if (IsZoomed()) {
            setZoomed(false, restoreRect());
        } else {
            Backend* backend = Dispatcher::GetBackend();
            // Maximizing fills the backend's work area. Without a backend, the window keeps its
            // current rectangle.
            setZoomed(true, backend ? backend->workArea() : GetWindowRect());
        }
    });
}

void MDialog::OnRestore() {
    ShowWindow(SW_RESTORE);
}

LRESULT MDialog::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kMTimerId) {
        std::vector<MControl*> controls;
        unsigned interval = 0;
        {
            std::lock_guard lock(m_controlsMutex);
            // The list is copied so OnMTimer runs without the controls' lock. A handler that
            // reached registerMTimer or CreateControl would otherwise block on this non-recursive
            // mutex.
            controls = m_timerControls;
            interval = m_mTimerInterval;
        }
        // Each control is passed the configured interval, not the measured time between ticks.
        for (MControl* c : controls) c->OnMTimer(interval);
        // updateMTimer runs after the ticks, so a control that stopped wanting the timer in its
        // tick disarms it now.
        updateMTimer();  // stops when nothing is left to animate
        return 0;
    }
    return MWindow::OnWindowMessage(message, wParam, lParam);
}

int MDialog::OnInitDialog() {
    {
        // A dialog created again starts from an empty control list.
        std::lock_guard lock(m_controlsMutex);
        // The timer list and focus pointer are cleared along with the controls, so neither keeps
        // pointers to controls destroyed by the clear below.
        m_timerControls.clear();
        m_mTimerWanted = false;
        m_mTimerArmed = false;
        m_focus = nullptr;
        m_controls.clear();
    }
    return MWindow::OnInitDialog();
}

}  // namespace DUI
