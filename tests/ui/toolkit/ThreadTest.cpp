// The worker thread and the UI thread together (run under ThreadSanitizer in
// build-toolkit-tsan): controls set from a worker while the UI thread reads and
// draws them, messages posted from many threads, and a worker ending or
// closing modal windows and starting timers.
#include "TestDialog.h"

#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/DPIControl.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace DUI::test {
namespace {

using namespace std::chrono_literals;

// Counts backend calls that arrive off the UI thread (there must be none).
class CheckingBackend : public HeadlessBackend {
public:
    // offThread counts backend calls made from any thread other than the one that built this
    // backend. redraws counts every invalidate call.
    std::atomic<int> offThread{0};
    std::atomic<int> redraws{0};

    // Each override checks the calling thread first and then delegates, so the headless behaviour
    // stays the same and only the count is added.
    void invalidate(MWindow& window, MControl* control) override {
        check();
        ++redraws;
        HeadlessBackend::invalidate(window, control);
    }
    void windowChanged(MWindow& window) override {
        check();
        HeadlessBackend::windowChanged(window);
    }
    void setTimer(HWND hwnd, std::uintptr_t id, unsigned ms) override {
        check();
        HeadlessBackend::setTimer(hwnd, id, ms);
    }
    void killTimer(HWND hwnd, std::uintptr_t id) override {
        check();
        HeadlessBackend::killTimer(hwnd, id);
    }

private:
    void check() {
        if (std::this_thread::get_id() != m_ui) ++offThread;
    }
    // Captured when the backend is constructed, so the backend must be built on the thread that
    // later calls processEvents.
    std::thread::id m_ui = std::this_thread::get_id();
};

TEST(ThreadTest, WorkerUpdatesControlsWhileTheUiThreadReadsAndDraws) {
    CheckingBackend backend;
    TestDialog main;
    main.build = [](TestDialog& d) {
        d.CreateControl("CDeviceState", 44, Rect{25, 11, 125, 38});
        d.CreateControl("CDeviceList", 57, Rect{200, 200, 1100, 688});
        d.CreateControl("DPIControl", 116, Rect{});
        d.CreateControl("MComboBox", 120, Rect{});
        // The battery control gets its own timer. SetMTimer(10) on the dialog, together with
        // advance(10) on each UI round, lets timers fire while the worker is writing.
        d.CreateControl("BatteryCtrl", 43, Rect{})->AddMTimer();
        d.CreateControl("MTabCtrl", 48, Rect{});
    };
    ASSERT_NE(main.open("Quorvik", 1300, 788), 0u);
    main.SetMTimer(10);
    auto* status = main.GetControlAs<MControlFont>(44);
    auto* devices = main.GetControlAs<CDeviceList>(57);
    auto* stages = main.GetControlAs<DPIControl>(116);
    auto* count = main.GetControlAs<MComboBox>(120);
    auto* battery = main.GetControlAs<BatteryCtrl>(43);
    auto* tabs = main.GetControlAs<MTabCtrl>(48);
    devices->AddDevice("M1", 101, "m1.png");
    tabs->AddItem(1, "Home", "");
    tabs->AddItem(2, "Keys", "");

    // With 3000 rounds, the last one has i = 2999. That gives 2999 % 6 + 1 = 6 stages and an odd
    // i, so the window ends up shown.
    constexpr int kRounds = 3000;
    std::atomic<bool> done{false};
    std::atomic<bool> uiRunning{false};
    // The worker spins until the UI loop has started, so its writes overlap the reads and draws
    // instead of all finishing before them.
    std::thread worker([&] {
        while (!uiRunning) std::this_thread::yield();
        for (int i = 0; i < kRounds; ++i) {
            status->SetTitle("state " + std::to_string(i));
            devices->SetDeviceState(101, i % 2, 1);
            devices->SetSelectDevice(101);
            stages->ClearList();
            for (int s = 0; s <= i % 6; ++s) stages->AddItem(400 * (s + 1), 0xFF);
            stages->SetSelectItem(i % 6);
            count->DelAllItems();
            count->AddItem("6", 6);
            count->SelectData(6);
            battery->SetBatteryInfo(i % 101, i % 2);
            tabs->SetCurSel(i % 2);
            main.ShowWindow(i % 2 ? SW_SHOW : SW_HIDE);
        }
        done = true;
    });
    long reads = 0;
    // One more round after the worker ends, so the UI thread has read at least
    // once even when the worker ran all its rounds while this thread slept.
    for (bool last = false; !last;) {
        // done is read before events are processed. The round in which it is first seen true still
        // runs, so work queued by the worker's last round is handled.
        last = done;
        uiRunning = true;
        // Anything the worker's setters queued runs here on the test thread. That is why offThread
        // should stay 0.
        backend.processEvents();
        backend.advance(10);
        // What a drawing backend reads.
        reads += static_cast<long>(status->GetTitle().size() + devices->GetRows().size() +
                                   stages->GetStages().size());
        reads += count->GetCurData() + battery->GetDisplayLevel() + tabs->GetCurSel();
    }
    worker.join();
    // One more pass after the join applies anything still queued from the worker's final round,
    // before the final values are checked.
    backend.processEvents();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(status->GetTitle(), "state " + std::to_string(kRounds - 1));
    EXPECT_EQ(stages->GetItemCount(), (kRounds - 1) % 6 + 1);
    EXPECT_EQ(count->GetCurData(), 6);
    EXPECT_EQ(devices->GetSelectDevice(), 101);
    EXPECT_EQ(main.IsWindowVisible(), ((kRounds - 1) % 2) != 0);
    EXPECT_GT(backend.redraws.load(), 0);
    // Zero means that no setter called on the worker touched the backend from the worker thread.
    EXPECT_EQ(backend.offThread.load(), 0);
    // No redraw is left waiting.
    EXPECT_EQ(Dispatcher::PendingCount(), 0u);
}

TEST(ThreadTest, MessagesFromManyThreadsKeepEachThreadsOrder) {
    HeadlessBackend backend;
    TestDialog main;
    main.open("Main");
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&main, t] {
            // Each sender posts lParam 0 to 499 and tags each message with its thread index in
            // wParam.
            for (int n = 0; n < kEach; ++n) main.PostMessage(WM_USER + 670, static_cast<WPARAM>(t), n);
        });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The loop stops when all 2000 messages have been recorded, or after 20 seconds. When a pass
    // handles nothing, it waits on the dispatcher instead of spinning.
    while (main.posted.size() < static_cast<std::size_t>(kThreads * kEach) &&
           std::chrono::steady_clock::now() < deadline) {
        if (backend.processEvents() == 0) Dispatcher::WaitForPending(10ms);
    }
    for (std::thread& s : senders) s.join();
    backend.processEvents();
    ASSERT_EQ(main.posted.size(), static_cast<std::size_t>(kThreads * kEach));
    // Holds the next lParam expected from each sender, starting at 0 through the map's default
    // value. Messages from different threads may interleave in any way, but each thread's own
    // messages must arrive as 0, 1, 2 and so on.
    std::map<WPARAM, LPARAM> next;
    for (const Posted& p : main.posted) {
        EXPECT_EQ(p.lParam, next[p.wParam]) << "thread " << p.wParam;
        next[p.wParam] = p.lParam + 1;
    }
}

TEST(ThreadTest, WorkerEndsAModalDialogAfterPostingProgress) {
    HeadlessBackend backend;
    backend.setModalWaitTimeout(10s);
    TestDialog progress;
    progress.open("UpdateTipDlg");
    std::thread worker([&progress] {
        // Posts 0, 25, 50, 75 and 100, which is five messages. These are delivered by the modal
        // loop that ShowModal runs on this thread.
        for (int percent = 0; percent <= 100; percent += 25) progress.PostMessage(WM_USER + 670, 0, percent);
        std::this_thread::sleep_for(20ms);
        progress.DoOK();
    });
    // This call blocks in the modal loop until DoOK, called from the worker, ends it. The 10
    // second wait timeout bounds the test if the worker never ends it.
    const int result = progress.ShowModal(SW_SHOW);
    worker.join();
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(progress.posted.size(), 5u);
    EXPECT_EQ(progress.posted.back().lParam, 100);
    EXPECT_TRUE(backend.modalLog()[0].answered);
}

TEST(ThreadTest, WorkerClosesTheMessageBoxByTitleAsCancelled) {
    HeadlessBackend backend;
    backend.setModalWaitTimeout(10s);
    TestDialog box;
    box.open("MessageBox");
    std::thread worker([] {
        // The device went away: close helper windows from the worker.
        HWND found = 0;
        while ((found = MWindow::FindWindow("MWindow", "MessageBox")) == 0) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(5ms);
        // A WM_CLOSE with wParam 2 ends the modal run as Cancel, which matches the wParam cases in
        // WindowTest.
        MWindow::PostMessage(found, WM_CLOSE, 2, 0);
    });
    EXPECT_EQ(box.ShowModal(SW_SHOWNORMAL), IDCANCEL);
    worker.join();
    EXPECT_TRUE(backend.modalLog()[0].answered);
}

TEST(ThreadTest, WorkerShowsAPopupStartsItsTimerAndTakesTheFocus) {
    CheckingBackend backend;
    TestDialog popup, main;
    popup.open("DPIMsgDlg", 300, 130);
    main.build = [](TestDialog& d) { d.CreateControl("MEdit", 93, Rect{}); };
    main.open("Main");
    main.timer = nullptr;
    // When timer 100 fires, it is killed and the popup is hidden. This shows that a timer started
    // from the worker still fires on the virtual clock.
    popup.timer = [](TestDialog& d, std::uintptr_t id) {
        if (id == 100) {
            d.KillTimer(100);
            d.ShowWindow(SW_HIDE);
        }
    };
    std::thread::id notifiedOn;
    // Records which thread delivered the kill-focus notification. The test expects it to be the
    // test thread, not the worker.
    main.react = [&notifiedOn](TestDialog&, int, int code, std::intptr_t) {
        if (code == kNotifyKillFocus) notifiedOn = std::this_thread::get_id();
        return 0;
    };
    // The field gets focus first, and the notes from that are cleared, so only the notification
    // from losing focus is left to compare.
    main.GetControl(93)->OnFocus(true);
    main.notes.clear();
    std::thread worker([&popup, &main] {
        popup.MoveWindow(Rect{1618, 908, 1918, 1038});
        popup.ShowWindow(SW_SHOW);
        popup.SetTimer(100, 2000);
        main.GetControl(93)->OnFocus(false);  // helper windows closed: focus leaves the field
    });
    worker.join();
    // The worker's move, show, timer and focus calls are queued. None of them takes effect until
    // processEvents runs on this thread.
    EXPECT_FALSE(popup.IsWindowVisible());  // marshalled, not yet applied
    backend.processEvents();
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(popup.GetWindowRect(), (Rect{1618, 908, 1918, 1038}));
    EXPECT_EQ(main.notes, (std::vector<Note>{{93, 29, 0}}));
    EXPECT_EQ(notifiedOn, std::this_thread::get_id());
    // Timer 100 was set for 2000 ms, so advancing the clock by exactly 2000 fires it and its
    // handler hides the popup again.
    backend.advance(2000);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(backend.offThread.load(), 0);
}

}  // namespace
}  // namespace DUI::test
