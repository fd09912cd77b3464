// The device controller: starting and stopping the worker, the state it keeps
// for the window, a model opened by the user, the hot-plug inbox, and the
// reports of the device layer passed on to the view. Discovery and the state
// refresh are in DeviceStates.cpp, the routine table in WorkerRoutines.cpp.
#include "app/DeviceController.h"

#include "base/Text.h"
#include "base/Trace.h"
#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/RegistryValues.h"
#include "device/DeviceChange.h"
#include "device/DeviceTask.h"
#include "device/UdevHotPlugSource.h"
#include "base/Text.h"

#include <cstdio>
#include <cstdlib>

namespace quorvik {

namespace {

DeviceManager& managerOf(const MainWindowServices& services) {
    return services.manager != nullptr ? *services.manager : DeviceManager::Instance();
}

SettingsStore& storeOf(const MainWindowServices& services) {
    return services.store != nullptr ? *services.store : SettingsStore::instance();
}

UpdateSources updateSourcesOf(const MainWindowServices& services) {
    if (services.updates) return *services.updates;
    UpdateSources sources;
    sources.softwareBase = appConfig().updateServerBase;
    sources.localVersion = appConfig().softwareVersion;
    sources.tempFolder = UserDataFolder() + "/temp";
    return sources;
}

}  // namespace

DeviceController::DeviceController(MainWindowServices services, DeviceView& view)
    : m_services(std::move(services)),
      m_manager(managerOf(m_services)),
      m_store(storeOf(m_services)),
      m_view(view),
      m_session(m_manager, m_store, *this),
      m_settings(m_session),
      m_bindings(m_session),
      m_notifications(m_session, m_settings),
      m_updates(updateSourcesOf(m_services), view),
      m_worker(m_queue, buildRoutines()) {
    // A queued task cuts the worker's idle read short.
    m_manager.setReadInterrupt(m_queue.readInterrupt());
}

DeviceController::~DeviceController() { stop(); }

// --- Running --------------------------------------------------------------------------------

void DeviceController::start() {
    enqueueTask(kTaskDiscoverAndLoad);
    enqueueTask(kTaskSoftwareCheck);
    if (m_worker.isActive()) return;
    const auto period = m_services.workerPeriod.count() > 0 ? m_services.workerPeriod : CThreadBasic::kPeriod;
    m_worker.Start(CThreadBasic::Mode::Periodic, period);
}

void DeviceController::stop() {
    if (m_hotPlug) m_hotPlug->stop();
    // A download or version check in progress ends after its current block.
    m_updates.Abort();
    if (!m_worker.isActive()) return;
    if (m_worker.Stop() != CThreadBasic::StopResult::Abandoned) return;
    // A routine still runs on the view and the objects it holds: nothing
    // may be destroyed under it, so the process ends here.
    trace("worker did not stop in time");
    if (m_services.endProcessNow) {
        m_services.endProcessNow();
        return;
    }
    std::fflush(nullptr);
    std::quick_exit(0);
}

void DeviceController::shutDown() {
    stop();
    m_store.close();
}

// --- State ------------------------------------------------------------------------------------

DeviceText DeviceController::connectionText() {
    if (!m_deviceConnected.load()) return DeviceText::NotConnected;
    return m_manager.CurrentMode() == kModeReceiver ? DeviceText::ConnectedReceiver : DeviceText::ConnectedWired;
}

DeviceDescription DeviceController::description() const {
    std::lock_guard lock(m_modelMutex);
    return m_description;
}

std::string DeviceController::wirelessFirmware() const {
    std::lock_guard lock(m_modelMutex);
    return m_firmwareText;
}

int DeviceController::wiredRelease() {
    std::uint32_t release = 0;
    return m_manager.ReleaseOfMode(release, kModeWired) ? static_cast<int>(release) : 0;
}

std::string DeviceController::firmwareVersionText() {
    switch (connectionText()) {
        case DeviceText::ConnectedWired:
            if (const int release = wiredRelease(); release != 0) return format("%X", release);
            return {};
        case DeviceText::ConnectedReceiver:
            return wirelessFirmware();
        default:
            return {};
    }
}

// --- Asked by the window ------------------------------------------------------------------------

bool DeviceController::openModel(int deviceType) {
    if (!m_manager.IsTypeConnected(deviceType)) return false;
    const bool otherModel = deviceType != m_selectedType.load();
    if (otherModel) {
        m_selectedType.store(deviceType);
        writeRegistryInt("DeviceType", deviceType);
        // The window shows the model's description at once; the worker makes
        // it the device manager's current model and switches the database
        // (after the task it may be running for the previous model), then
        // reloads the pages with the new model's profiles, values and sensor.
        loadDescription(ModelDatabase::Keep);
        enqueueTask(kTaskOpenModel);
    } else {
        showCurrentBattery();
    }
    if (m_manager.ModeOfType(deviceType) == kModeReceiver) {
        m_view.showStatus(DeviceText::ConnectedReceiver);
        if (!otherModel) enqueueTask(kTaskReloadPages);
    } else {
        m_view.showStatus(DeviceText::ConnectedWired);
    }
    return true;
}

void DeviceController::requestFactoryReset() {
    m_session.forgetReadModels();
    enqueueTask(kTaskFactoryReset);
}

void DeviceController::showCurrentBattery() {
    // From the identity as last read: a wired model is not read again on opening.
    if (DeviceEntry entry; m_manager.CurrentEntry(entry) && entry.info.batteryLevel() != 0)
        m_view.showBattery(entry.info.batteryLevel(), entry.info.chargingState());
}

// --- Hot-plug ---------------------------------------------------------------------------------------

void DeviceController::startHotPlug() {
    if (m_hotPlug) return;
    if (m_services.makeHotPlugSource) m_hotPlug = m_services.makeHotPlugSource();
    else m_hotPlug = std::make_unique<UdevHotPlugSource>();
    if (!m_hotPlug) return;
    // Events arrive on the source's thread: they wait in the inbox and the
    // window thread answers each device-change message in order.
    m_hotPlug->start([this](const HidHotPlugEvent& event) {
        {
            std::lock_guard lock(m_inboxMutex);
            m_deviceChanges.emplace_back(deviceChangeCode(event.kind), event.path);
        }
        m_view.postDeviceChange();
    });
}

void DeviceController::onDeviceChangeMessage() { enqueueTask(kTaskDeviceChange); }

void DeviceController::handleDeviceChange() {
    std::pair<std::uint32_t, std::string> change;
    {
        std::lock_guard lock(m_inboxMutex);
        if (m_deviceChanges.empty()) return;
        change = std::move(m_deviceChanges.front());
        m_deviceChanges.pop_front();
    }
    const std::vector<SupportedDevice> modes = supportedModes();
    DeviceChangeContext context;
    context.modes = modes;
    context.devicePresent = m_devicePresent.load();
    context.isVendorCollection = [this](const std::string& path) { return m_manager.IsVendorCollectionPath(path); };
    context.enqueueTask = [this](std::int32_t code) { enqueueTask(code); };
    OnDeviceChange(change.first, &change.second, context);
}

// --- DeviceEvents ---------------------------------------------------------------------------------

void DeviceController::OnCommandFailure() {
    // Through a receiver a failed command means the mouse went away: close
    // what was open over the page and mark its row offline.
    if (m_manager.CurrentMode() != kModeReceiver) return;
    m_view.closeHelperWindows();
    m_view.showRowOffline(m_selectedType.load());
}

void DeviceController::resetBatteryDisplay(int deviceType) { m_view.resetBatteryDisplay(deviceType); }

void DeviceController::showBattery(int level, int charging) { m_view.showBattery(level, charging); }

void DeviceController::showDeviceListBattery(int deviceType, int charging, int level) {
    m_view.showDeviceListBattery(deviceType, charging, level);
}

void DeviceController::showDeviceIdentity(const DeviceInfoBlock& info) {
    m_view.showDeviceIdentity(info.sensorId(), reportRateCount(info.reportRateCapability()));
}

void DeviceController::showWirelessFirmware(const std::string& versionText) {
    std::lock_guard lock(m_modelMutex);
    m_firmwareText = versionText;
}

void DeviceController::closeHelperWindows() { m_view.closeHelperWindows(); }

void DeviceController::showMouseOnline(int deviceType, int mode, DeviceText status) {
    m_deviceConnected.store(true);
    m_view.showMouseOnline(deviceType, mode, status);
}

void DeviceController::showMouseOffline(int deviceType) {
    m_deviceConnected.store(false);
    m_view.showMouseOffline(deviceType);
}

void DeviceController::refreshPages() { m_view.fillPages(); }

void DeviceController::refreshLightingPage() { m_view.fillLightingPage(); }

void DeviceController::setCurrentLightMode(int mode) { m_session.setLightMode(mode); }

void DeviceController::dpiStageCountChanged(int count) { m_view.dpiStageCountChanged(count); }

void DeviceController::dpiStageChanged(int stage, int dpi) { m_view.dpiStageChanged(stage, dpi); }

void DeviceController::macroCut(int stepsSent, int stepCount) { m_view.postMacroCut(stepsSent, stepCount); }

// The firmware update's pop-up shows the write's progress.
void DeviceController::showFlashProgress(int percent) { m_view.firmwareProgress(kTextWritingFirmware, percent); }

}  // namespace quorvik
