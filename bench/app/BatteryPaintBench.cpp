// The cost of a shown main window whose battery animates: in-process, the Qt
// backend off-screen, the main window over the simulated mice with the wired
// model opened on the tab that shows its battery, charging below full. Over
// 10 seconds: the CPU the process used, how often its threads woke (context
// switches of every thread) and how many times the window was painted.
#include "app/DeviceMainDlg.h"
#include "app/MainWindowIds.h"
#include "app/Simulation.h"
#include "base/FileIo.h"
#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"
#include "store/SettingsStore.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtWindow.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/Manager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace quorvik {
namespace {

constexpr int kModelM2 = 2;  // the wired model of the simulated mice
// Index passed to the tab control's userSelect; after selecting it, the run waits until the
// battery control is shown and charging.
constexpr int kBatteryTab = 2;

// Context switches (voluntary and not) of every thread of this process, the
// ones that ended meanwhile excluded.
long contextSwitches() {
    long total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream status(task.path() / "status");
        // Each thread's status file has the two counts on separate lines, and both are summed. A
        // thread that ends between the directory listing and the open gives an empty stream and
        // adds nothing; if the task folder can't be read, the total is 0.
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

// User plus system CPU time of the whole process, all threads, in seconds: a timeval of 1 s and
// 250000 us gives 1.25.
double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop until `done` or `ms` passed.
bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // Each pass handles pending events for at most 5 ms, then checks done. After the deadline,
        // done is checked once more so a last-moment success still counts.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done()) return true;
    }
    return done();
}

// Blocks in a nested event loop until the single-shot timer quits it, instead of polling, so CPU
// and wakeups measured meanwhile come from the window's own work rather than from this wait.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts paint events reaching the widget it is installed on; returning false lets every event
// through, so painting itself is unchanged.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Builds one QApplication on the first call and keeps it for the process; argc and argv are static
// because QApplication keeps references to them. The platform is set only when unset, so one given
// in the environment wins, and it must be set before construction.
QApplication& application() {
    static int argc = 1;
    static char name[] = "bench-battery-paint";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void BM_ShownWindowChargingBattery(benchmark::State& state) {
    QApplication& app = application();
    (void)app;
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the created folder, under which
    // the config and data folders are pointed.
    char pattern[] = "/tmp/quorvik-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string root = pattern;
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setProgramFolderOverride(std::string(QUORVIK_SOURCE_DIR) + "/data/");
    setCurrentLanguageId(1033);
    DUI::Manager::SetSkinFolder(SkinFolder());
    DUI::Manager::SetDeviceName("Quorvik");
    if (!loadStartupConfig()) {
        state.SkipWithError("config.xml did not load");
        return;
    }
    readRegistryInt("LCID");
    createFolderPath(UserDataFolder() + "db");
    {
        DUI::QtBackend backend;
        std::vector<VirtualMouseConfig> mice = simulatedMice();
        for (VirtualMouseConfig& mouse : mice)
            if (mouse.mode == ConnectionMode::Wired) mouse.battery = 60;  // charging, below full
        auto sim = std::make_shared<SimulatedHidBackend>(mice);
        DeviceManager manager(sim);
        MainWindowServices services = simulatedServices(sim, manager);
        services.store = &SettingsStore::instance();
        DeviceMainDlg window(services);
        window.Create(0, DUI::Manager::GetDeviceName(), DeviceMainDlg::kWindowStyle, 0,
                      {0, 0, mainwnd::kDesignWidth, mainwnd::kDesignHeight});
        window.ShowWindow(DUI::SW_SHOWNORMAL);
        auto* list = window.GetControlAs<DUI::CDeviceList>(mainwnd::kDeviceList);
        // Index of the first row whose device type is the wired model, or -1 until it appears; it
        // is re-read on every poll because rows fill in as the event loop runs.
        const auto rowOf = [&] {
            const auto rows = list->GetRows();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].deviceType == kModelM2) return static_cast<int>(i);
            return -1;
        };
        auto* battery = window.GetControlAs<DUI::BatteryCtrl>(mainwnd::kBattery);
        // Short-circuit chain, up to 20 s per wait: the row appears, opening it is accepted, the
        // window's task queue drains, the tab is selected, the battery shows charging. Any failure
        // skips the benchmark but still reaches the cleanup below.
        if (!runUntil([&] { return rowOf() >= 0; }, 20000) || !list->userOpen(rowOf()) ||
            !runUntil([&] { return window.taskQueue().empty(); }, 20000) ||
            !window.GetControlAs<DUI::MTabCtrl>(mainwnd::kTabs)->userSelect(kBatteryTab) ||
            !runUntil([&] { return battery->IsShown() && battery->IsCharging(); }, 20000)) {
            state.SkipWithError("the model with its charging battery did not show");
        } else {
            PaintCounter counter;
            // If the backend has no widget for the handle, no filter is installed and
            // paints_per_second stays 0.
            if (DUI::QtWindow* widget = backend.widgetFor(window.GetSafeHwnd())) widget->installEventFilter(&counter);
            runFor(2000);  // let the opening settle
            for (auto _ : state) {
                // Reset per iteration so the paint rate covers only this run.
                counter.paints = 0;
                const double cpuBefore = cpuSeconds();
                const long switchesBefore = contextSwitches();
                QElapsedTimer clock;
                clock.start();
                runFor(10000);
                // Measured wall time rather than the nominal 10 s, since the loop can return late.
                const double seconds = clock.nsecsElapsed() / 1e9;
                // A thread that ends during the run takes its earlier count out of the second
                // total, so this difference can undercount.
                const long switches = contextSwitches() - switchesBefore;
                state.counters["cpu_percent_of_one_core"] = 100.0 * (cpuSeconds() - cpuBefore) / seconds;
                state.counters["wakeups_per_second"] = static_cast<double>(switches) / seconds;
                state.counters["paints_per_second"] = counter.paints / seconds;
            }
        }
        // Destroyed and closed inside the block, before the backend goes out of scope and before
        // the temporary folder is removed.
        window.DestroyWindow();
        SettingsStore::instance().close();
    }
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // The error-code overload keeps a failed delete from throwing after the measurement.
    std::error_code error;
    std::filesystem::remove_all(root, error);
}
BENCHMARK(BM_ShownWindowChargingBattery)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace quorvik
