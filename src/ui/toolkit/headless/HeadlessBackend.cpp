// The backend without a display (see HeadlessBackend.h). Everything happens
// on the test's thread except posting, which other threads may do; a modal
// loop drains the queue, applies its scripted answer and, when nothing ends
// the window, waits for other threads as long as allowed, then cancels it.
#include "ui/toolkit/headless/HeadlessBackend.h"

#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MWindow.h"

#include <limits>

namespace DUI {

// Saves the previously installed backend before replacing it. The destructor undoes both steps in
// the same order (clear, then set), so nested instances hand the dispatcher back to each other in
// turn.
HeadlessBackend::HeadlessBackend() : m_previous(Dispatcher::GetBackend()) {
    Dispatcher::Clear();
    Dispatcher::SetBackend(this);
}

HeadlessBackend::~HeadlessBackend() {
    Dispatcher::Clear();
    Dispatcher::SetBackend(m_previous);
}

std::size_t HeadlessBackend::processEvents() {
    return Dispatcher::ProcessPending();
}

// A negative ms counts as 0, so the clock never goes back. Example: at now 0, a timer set with
// interval 30 has deadline 30. advance(100) fires it at 30, 60 and 90, moving m_now to each
// deadline first. The clock then ends at 100, with the next deadline at 120.
void HeadlessBackend::advance(std::int64_t ms) {
    const std::int64_t target = m_now.load() + (ms > 0 ? ms : 0);
    // Work queued before the clock moves is delivered at the current time, so timers it sets count
    // from the old now.
    processEvents();
    for (;;) {
        std::pair<HWND, std::uintptr_t> due{};
        bool found = false;
        {
            std::lock_guard lock(m_mutex);
            // Each round rescans every timer and takes the earliest deadline within the target,
            // breaking ties by the smaller set-order counter. Rescanning lets timers that handlers
            // set or kill during this advance take part.
            std::int64_t best = std::numeric_limits<std::int64_t>::max();
            std::uint64_t bestOrder = 0;
            for (const auto& [key, timer] : m_timers) {
                if (timer.deadline > target) continue;
                if (timer.deadline < best || (timer.deadline == best && timer.order < bestOrder)) {
                    best = timer.deadline;
                    bestOrder = timer.order;
                    due = key;
                    found = true;
                }
            }
            if (!found) break;
            // The next deadline moves on by one interval while the lock is still held. A timer its
            // own handler kills is simply absent at the next scan.
            Timer& timer = m_timers[due];
            // Handlers that call now() during the tick see the deadline the timer fired at, not
            // the target.
            m_now = timer.deadline;
            timer.deadline += timer.interval;
        }
        // Posting and draining happen outside the lock because handlers may call setTimer or
        // killTimer, which take m_mutex again, and std::mutex is not recursive.
        Dispatcher::PostMessage(due.first, WM_TIMER, due.second, 0);
        processEvents();
    }
    // The clock lands on the target even when no timer was due, and work queued by the last tick
    // is drained at that time.
    m_now = target;
    processEvents();
}

int HeadlessBackend::activeTimerCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_timers.size());
}

bool HeadlessBackend::isTimerActive(HWND hwnd, std::uintptr_t id) const {
    std::lock_guard lock(m_mutex);
    return m_timers.contains({hwnd, id});
}

// Answers queue per title and are taken from the front, one per modal window opened with that
// title.
void HeadlessBackend::answerModal(const std::string& title, int result) {
    std::lock_guard lock(m_mutex);
    m_modalAnswers[title].push_back({result, {}});
}

void HeadlessBackend::answerModal(const std::string& title, ModalAction action) {
    std::lock_guard lock(m_mutex);
    m_modalAnswers[title].push_back({std::nullopt, std::move(action)});
}

void HeadlessBackend::setModalWaitTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(m_mutex);
    m_modalWait = timeout;
}

std::vector<HeadlessBackend::ModalRecord> HeadlessBackend::modalLog() const {
    std::lock_guard lock(m_mutex);
    return m_modalLog;
}

void HeadlessBackend::answerFileDialog(std::optional<std::string> path) {
    std::lock_guard lock(m_mutex);
    m_fileAnswers.push_back(std::move(path));
}

std::vector<FileDialogRequest> HeadlessBackend::fileDialogLog() const {
    std::lock_guard lock(m_mutex);
    return m_fileLog;
}

void HeadlessBackend::answerSystemMessageBox(int result) {
    std::lock_guard lock(m_mutex);
    m_messageBoxAnswers.push_back(result);
}

std::vector<std::string> HeadlessBackend::systemMessageBoxLog() const {
    std::lock_guard lock(m_mutex);
    return m_messageBoxLog;
}

void HeadlessBackend::injectKey(const KeyInput& input) {
    MWindow::DispatchKeyInput(input);
}

void HeadlessBackend::setTrayAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_trayAvailable = available;
}

std::optional<TrayIconState> HeadlessBackend::trayIcon() const {
    std::lock_guard lock(m_mutex);
    return m_tray;
}

bool HeadlessBackend::clickTray(UINT mouseMessage) {
    std::optional<TrayIconState> tray = trayIcon();
    if (!tray || !tray->shown) return false;
    return Dispatcher::PostMessage(tray->owner, tray->callbackMessage, tray->id,
                                   static_cast<LPARAM>(mouseMessage));
}

std::vector<std::string> HeadlessBackend::openedUrls() const {
    std::lock_guard lock(m_mutex);
    return m_urls;
}

void HeadlessBackend::setWorkArea(const Rect& area) {
    std::lock_guard lock(m_mutex);
    m_workArea = area;
}

void HeadlessBackend::setCursorPos(Point pos) {
    std::lock_guard lock(m_mutex);
    m_cursor = pos;
}

void HeadlessBackend::setScreen(const Rect& screen, int dpi) {
    std::lock_guard lock(m_mutex);
    m_screen = screen;
    m_dpi = dpi;
}

std::vector<HWND> HeadlessBackend::raisedWindows() const {
    std::lock_guard lock(m_mutex);
    return m_raised;
}

// The active handle is swapped under the lock, but windows are notified outside it. Re-activating
// the already active window notifies nobody. Otherwise the old window hears that it lost
// activation before the new one hears that it gained it.
void HeadlessBackend::activate(MWindow& window) {
    HWND previous = 0;
    {
        std::lock_guard lock(m_mutex);
        previous = m_active;
        m_active = window.GetSafeHwnd();
    }
    if (previous == window.GetSafeHwnd()) return;
    if (MWindow* old = MWindow::FromHandle(previous)) old->backendActivated(false);
    window.backendActivated(true);
    processEvents();
}

// The window is told it lost activation even if it was not the active one; only the stored handle
// depends on that check.
void HeadlessBackend::deactivate(MWindow& window) {
    {
        std::lock_guard lock(m_mutex);
        if (m_active == window.GetSafeHwnd()) m_active = 0;
    }
    window.backendActivated(false);
    processEvents();
}

// A control never invalidated counts 0, with no entry created. Whole-window redraws are counted
// under the nullptr key.
int HeadlessBackend::invalidationCount(const MControl* control) const {
    std::lock_guard lock(m_mutex);
    auto it = m_invalidations.find(control);
    return it == m_invalidations.end() ? 0 : it->second;
}

// Nothing to wake: work is delivered only when the test or a modal loop drains the dispatcher's
// queue.
void HeadlessBackend::wakeUp() {}

std::int64_t HeadlessBackend::now() {
    return m_now.load();
}

void HeadlessBackend::windowCreated(MWindow& /*window*/) {}

void HeadlessBackend::windowChanged(MWindow& /*window*/) {}

// Drops every timer of the window, its active mark and the tray icon it owns. This keeps a later
// advance from posting WM_TIMER to a destroyed handle.
void HeadlessBackend::windowDestroyed(HWND hwnd) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_timers, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
    if (m_active == hwnd) m_active = 0;
    if (m_tray && m_tray->owner == hwnd) m_tray.reset();
}

// The log entry is reserved first and later addressed by index, because a nested modal loop run by
// a handler may push more entries. That would invalidate a reference but not the index.
void HeadlessBackend::runModalLoop(MWindow& window) {
    const auto ended = [&window] { return window.IsModalEnded(); };
    std::size_t record = 0;
    std::optional<Answer> answer;
    std::chrono::milliseconds wait{0};
    {
        std::lock_guard lock(m_mutex);
        record = m_modalLog.size();
        m_modalLog.push_back({window.GetTitle(), 0, false});
        auto it = m_modalAnswers.find(window.GetTitle());
        if (it != m_modalAnswers.end() && !it->second.empty()) {
            answer = std::move(it->second.front());
            it->second.pop_front();
        }
        wait = m_modalWait;
    }
    // The queue is drained before the scripted answer is applied. If that work already ends the
    // window, the answer is not used, though it has still been taken from the queue.
    Dispatcher::ProcessPending(ended);
    if (answer && !ended()) {
        // A scripted result ends the window directly. Otherwise the action runs on it as a user
        // would act, and that action may or may not end it.
        if (answer->result)
            window.EndModal(*answer->result);
        else if (answer->action)
            answer->action(window);
    }
    // Drains until nothing is delivered, then waits up to `wait` for work posted by other threads.
    // A false return from WaitForPending stops waiting. With the default wait of 0, an unanswered
    // window is cancelled as soon as the queue is empty.
    while (!ended()) {
        if (Dispatcher::ProcessPending(ended) > 0) continue;
        if (ended()) break;
        if (!Dispatcher::WaitForPending(wait)) break;
    }
    const bool answered = ended();
    // Nothing ended the window, so it is cancelled with IDCANCEL and logged as unanswered with the
    // result EndModal left.
    if (!answered) window.EndModal(IDCANCEL);
    std::lock_guard lock(m_mutex);
    m_modalLog[record].answered = answered;
    m_modalLog[record].result = window.GetModalResult();
}

void HeadlessBackend::modalEnded(MWindow& /*window*/) {}

// An interval of 0 becomes 1 ms, so advance always moves forward between ticks of one timer.
// Setting an existing (hwnd, id) again replaces it, restarting its deadline from now and giving it
// a newer tie-break order. Example: at now 50 with interval 20, the deadline is 70.
void HeadlessBackend::setTimer(HWND hwnd, std::uintptr_t id, unsigned intervalMs) {
    std::lock_guard lock(m_mutex);
    const unsigned interval = intervalMs == 0 ? 1 : intervalMs;
    m_timers[{hwnd, id}] = {m_now.load() + interval, interval, ++m_timerOrder};
}

void HeadlessBackend::killTimer(HWND hwnd, std::uintptr_t id) {
    std::lock_guard lock(m_mutex);
    m_timers.erase({hwnd, id});
}

void HeadlessBackend::invalidate(MWindow& /*window*/, MControl* control) {
    std::lock_guard lock(m_mutex);
    ++m_invalidations[control];
}

// Every request is logged, even one with no scripted answer. A missing answer, std::nullopt or an
// empty string all give a result that is not accepted.
FileDialogResult HeadlessBackend::runFileDialog(const FileDialogRequest& request) {
    std::optional<std::string> answer;
    {
        std::lock_guard lock(m_mutex);
        m_fileLog.push_back(request);
        if (!m_fileAnswers.empty()) {
            answer = std::move(m_fileAnswers.front());
            m_fileAnswers.pop_front();
        }
    }
    FileDialogResult result;
    if (answer && !answer->empty()) {
        result.accepted = true;
        result.path = *answer;
    }
    return result;
}

// Logged as "caption: text". With no scripted answer left, it returns 1.
int HeadlessBackend::systemMessageBox(const std::string& caption, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_messageBoxLog.push_back(caption + ": " + text);
    if (m_messageBoxAnswers.empty()) return 1;
    const int result = m_messageBoxAnswers.front();
    m_messageBoxAnswers.pop_front();
    return result;
}

bool HeadlessBackend::trayAvailable() {
    std::lock_guard lock(m_mutex);
    return m_trayAvailable;
}

// Showing an icon replaces whatever icon is held. Hiding one clears the held icon only when owner
// and id match, so hiding another icon leaves the current one in place.
void HeadlessBackend::updateTrayIcon(const TrayIconState& state) {
    std::lock_guard lock(m_mutex);
    if (state.shown)
        m_tray = state;
    else if (m_tray && m_tray->owner == state.owner && m_tray->id == state.id)
        m_tray.reset();
}

// Only records the URL, and always reports success.
bool HeadlessBackend::openUrl(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_urls.push_back(url);
    return true;
}

Rect HeadlessBackend::workArea() {
    std::lock_guard lock(m_mutex);
    return m_workArea;
}

Point HeadlessBackend::cursorPos() {
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

Rect HeadlessBackend::screenRect() {
    std::lock_guard lock(m_mutex);
    return m_screen;
}

int HeadlessBackend::screenDpi() {
    std::lock_guard lock(m_mutex);
    return m_dpi;
}

// The raise is recorded under the lock, and activate is called only after the lock is released,
// because activate takes m_mutex itself.
void HeadlessBackend::raiseWindow(MWindow& window) {
    {
        std::lock_guard lock(m_mutex);
        m_raised.push_back(window.GetSafeHwnd());
    }
    activate(window);
}

}  // namespace DUI
