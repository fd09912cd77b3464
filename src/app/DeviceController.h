// The main window's device side, without any user interface: the worker and
// its task queue, the device session with the commands it sends, discovery and
// the state refresh, the model shown with its description and settings
// database, and the hot-plug inbox. It shows what it finds only through a
// DeviceView, so it runs in a test against a fake view. The device layer
// reports to it (DeviceEvents, on the worker thread); what is to be shown
// goes on to the view.
#pragma once

#include "app/DeviceView.h"
#include "device/BindingTransfer.h"
#include "device/CThreadBasic.h"
#include "device/DeviceEvents.h"
#include "device/DeviceManager.h"
#include "device/DeviceSession.h"
#include "device/DeviceSettingsCommands.h"
#include "device/HotPlugSource.h"
#include "device/NotificationHandler.h"
#include "device/TaskQueue.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "update/UpdateFlow.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvik {

// What the main window works with besides the process-wide objects. Every
// field has a default: the process-wide manager over hidapi, the process-wide
// store, the libudev hot-plug monitor, and a real orderly exit.
struct MainWindowServices {
    DeviceManager* manager = nullptr;
    SettingsStore* store = nullptr;
    // Called when the worker did not stop in time: a routine is still running
    // and uses the window, so the process must end before anything is torn
    // down. Empty: the process ends at once with status 0 (std::quick_exit).
    std::function<void()> endProcessNow;
    std::function<std::unique_ptr<HotPlugSource>()> makeHotPlugSource;
    // The period of the worker; tests may slow it down. Zero: the default 2 ms.
    std::chrono::milliseconds workerPeriod{0};
    // Where the update checks ask and what they compare. Empty: config.xml's
    // upgrade url, the program's version, the user's temp folder. A test
    // points it at its own server, or leaves the base empty for no check.
    std::optional<UpdateSources> updates;
};

class DeviceController final : public DeviceEvents {
public:
    // `view` must outlive the worker: the destructor stops it, and so does stop().
    DeviceController(MainWindowServices services, DeviceView& view);
    ~DeviceController() override;
    DeviceController(const DeviceController&) = delete;
    DeviceController& operator=(const DeviceController&) = delete;

    // --- Running ------------------------------------------------------------------------
    // Queues the first discovery and the software check, then starts the worker.
    void start();
    // Stops the hot-plug source and the worker. A worker that does not stop
    // in time ends the process (see MainWindowServices::endProcessNow).
    void stop();
    // stop(), then the store is closed: the orderly exit.
    void shutDown();
    // Appends a task code for the worker; never blocks. Any thread.
    void enqueueTask(int code) { m_queue.enqueueTask(code); }
    TaskQueue& taskQueue() { return m_queue; }
    bool workerRunning() const { return m_worker.isRunning(); }
    // How many times the worker found nothing queued (and asked whether to
    // poll): once this grows after the queue was seen empty, every task
    // queued before has finished.
    std::uint64_t idleTurns() const { return m_idleTurns.load(); }

    // --- State (any thread) ---------------------------------------------------------------
    DeviceManager& manager() { return m_manager; }
    SettingsStore& store() { return m_store; }
    DeviceSession& session() { return m_session; }
    int selectedDeviceType() const { return m_selectedType.load(); }
    bool devicePresent() const { return m_devicePresent.load(); }
    // The last look for devices met a supported mouse this user may not open.
    bool accessRefused() const { return m_accessRefused.load(); }
    bool deviceConnected() const { return m_deviceConnected.load(); }
    // The status text of the connection as it is now.
    DeviceText connectionText();
    DeviceDescription description() const;
    // The wireless mouse's own firmware version as last read through its
    // receiver ("105"); empty when none was read.
    std::string wirelessFirmware() const;
    // The release of the wired interface (bcdDevice); 0 when none is open.
    int wiredRelease();
    // The firmware version text of the mouse shown, as the update check
    // compares it: wired, the interface release as "%X"; through the
    // receiver, the mouse's own version as last read. Empty while the model
    // is not connected or no version is known.
    std::string firmwareVersionText();
    // The update checks and transfers (their routines run on the worker).
    UpdateFlow& updates() { return m_updates; }

    // --- Asked by the window (UI thread) ----------------------------------------------------
    // The user opens the model of a list row. False when no device of it is
    // connected (nothing changes). Another model than the one shown has its
    // description shown at once and is made current by the worker, which then
    // reloads the pages; the same model shows its battery again. The status
    // text follows the model's connection.
    bool openModel(int deviceType);
    // The mouse and the current model's profiles go back to their factory
    // state; the next configuration read asks the mouse again.
    void requestFactoryReset();
    // Starts the hot-plug source (once): each event waits in the inbox and
    // the view is asked to post a device-change message for it.
    void startHotPlug();
    // The answer to that message: the worker looks at the change, since it
    // owns every HID call.
    void onDeviceChangeMessage();

    // --- DeviceEvents (worker thread) --------------------------------------------------------
    void OnCommandFailure() override;
    void resetBatteryDisplay(int deviceType) override;
    void showBattery(int level, int charging) override;
    void showDeviceListBattery(int deviceType, int charging, int level) override;
    void showDeviceIdentity(const DeviceInfoBlock& info) override;
    void showWirelessFirmware(const std::string& versionText) override;
    void closeHelperWindows() override;
    void showMouseOnline(int deviceType, int mode, DeviceText status) override;
    void showMouseOffline(int deviceType) override;
    void refreshPages() override;
    void refreshLightingPage() override;
    void setCurrentLightMode(int mode) override;
    void dpiStageCountChanged(int count) override;
    void dpiStageChanged(int stage, int dpi) override;
    void macroCut(int stepsSent, int stepCount) override;
    void showFlashProgress(int percent) override;

private:
    // Discovery and the state refresh (DeviceStates.cpp), on the worker.
    // The mode list of config.xml as the device manager registers it.
    static std::vector<SupportedDevice> supportedModes();
    void discoverDevices();
    void refreshDeviceStates();
    // The model whose row is shown among `entries`: the saved one when it has
    // a row and a device, else the first row with a device.
    int chooseModel(int savedType, const std::vector<DeviceEntry>& entries);
    // Loads the description of the model named by "DeviceType" and shows it.
    // Switch also switches the settings database to that model: only the
    // worker does that, between two tasks.
    enum class ModelDatabase { Switch, Keep };
    void loadDescription(ModelDatabase database = ModelDatabase::Switch);
    // The database of the model named by "DeviceType" becomes the store's.
    void switchModelDatabase();
    // After a switch: a database that could not be opened (another program
    // holds it) is reported to the user once, instead of every change
    // silently failing to save.
    void noteStoreOpened();
    // The battery of the current model's interface, as last identified.
    void showCurrentBattery();
    // The oldest device change of the inbox.
    void handleDeviceChange();

    // The routine table (WorkerRoutines.cpp), on the worker.
    TaskRoutineTable buildRoutines();
    void loadDevice(int delayMs);
    void reloadDeviceConfig();
    void reloadPagesAndConfig();
    void writeAll();
    void factoryReset();
    void resetDpiStages();
    void checkFirmwareVersion();
    void updateFirmware();

    MainWindowServices m_services;
    DeviceManager& m_manager;
    SettingsStore& m_store;
    DeviceView& m_view;

    TaskQueue m_queue;
    DeviceSession m_session;
    DeviceSettingsCommands m_settings;
    BindingTransfer m_bindings;
    NotificationHandler m_notifications;
    UpdateFlow m_updates;
    CThreadBasic m_worker;

    std::unique_ptr<HotPlugSource> m_hotPlug;
    // Hot-plug events wait here for the worker (each posts one message).
    std::mutex m_inboxMutex;
    std::deque<std::pair<std::uint32_t, std::string>> m_deviceChanges;

    // The model shown. The description is written by the worker (model loads)
    // and by the window thread (a model opened), and read by both.
    mutable std::mutex m_modelMutex;
    DeviceDescription m_description;
    std::string m_firmwareText;  // the wireless mouse's own version, "" when none

    std::atomic<int> m_selectedType{0};
    std::atomic<bool> m_devicePresent{false};
    std::atomic<bool> m_deviceConnected{false};
    std::atomic<bool> m_accessRefused{false};
    std::atomic<bool> m_storeNoticeShown{false};
    std::atomic<std::uint64_t> m_idleTurns{0};
};

}  // namespace quorvik
