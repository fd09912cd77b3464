// The device controller's discovery and state refresh, run by the worker: the
// manager enumerates, the model shown is chosen among the devices found, its
// description and database are loaded, and the view is told which situation
// to show (device list, no device) and which pop-ups to close.
#include "app/DeviceController.h"

#include "config/AppConfig.h"
#include "config/RegistryValues.h"
#include "model/ModelDescriptionLoader.h"
#include "model/ModelSources.h"

namespace quorvik {

void DeviceController::loadDescription(ModelDatabase database) {
    ModelSources sources = ModelSources::current();
    sources.store = database == ModelDatabase::Switch ? &m_store : nullptr;
    DeviceDescription loaded = description();
    ModelSections sections;
    loadModelDescription(loaded, sources, &sections);
    if (database == ModelDatabase::Switch) noteStoreOpened();
    m_view.showDescription(loaded, sections);
    std::lock_guard lock(m_modelMutex);
    m_description = std::move(loaded);
}

void DeviceController::switchModelDatabase() {
    ModelSources sources = ModelSources::current();
    sources.store = &m_store;
    openModelDatabase(sources);
    noteStoreOpened();
}

void DeviceController::noteStoreOpened() {
    // Told once per failure: a store that opens again re-arms the notice.
    if (m_store.isOpen()) {
        m_storeNoticeShown.store(false);
        return;
    }
    if (!m_storeNoticeShown.exchange(true)) m_view.postStoreUnavailable();
}

std::vector<SupportedDevice> DeviceController::supportedModes() {
    std::vector<SupportedDevice> modes;
    for (const DeviceModelEntry& mode : appConfig().modes)
        modes.push_back({mode.vid, mode.pid, {}, mode.device_type, mode.mode, mode.dev_id});
    return modes;
}

void DeviceController::discoverDevices() {
    const int savedType = readRegistryInt("DeviceType");
    m_manager.CloseAll();
    m_manager.ClearSupportedDevices();
    for (SupportedDevice& mode : supportedModes()) m_manager.AddSupportedDevice(std::move(mode));
    m_manager.SetReady();
    m_manager.Enumerate();
    bool found = false;
    for (const DeviceEntry& entry : m_manager.entries())
        if (entry.deviceType == savedType) found = true;
    // When the saved model is not among the devices found, the state refresh
    // that follows chooses among those that are.
    if (!found) return;
    loadDescription();
}

int DeviceController::chooseModel(int savedType, const std::vector<DeviceEntry>& entries) {
    auto found = [&](int type) {
        for (const DeviceEntry& entry : entries)
            if (entry.deviceType == type) return true;
        return false;
    };
    const int chosen = m_view.selectDeviceRow(savedType);
    if (found(chosen)) return chosen;
    // The saved model may be absent (every start saves 101, which no row
    // has): then the first model in the list that has a device found is
    // chosen, so a present mouse is never shown as missing.
    for (int type : m_view.deviceRowTypes())
        if (found(type)) return m_view.selectDeviceRow(type);
    return chosen;
}

void DeviceController::refreshDeviceStates() {
    const int savedType = readRegistryInt("DeviceType");
    m_manager.CloseAll();
    m_manager.SetReady();
    m_manager.Enumerate();
    m_accessRefused.store(m_manager.accessRefused());
    const std::vector<DeviceEntry> entries = m_manager.entries();
    m_view.showDeviceRows(entries);

    bool anyModel = false;
    for (const DeviceEntry& entry : entries)
        if (entry.deviceType >= 1) anyModel = true;
    if (anyModel) {
        const int chosen = chooseModel(savedType, entries);
        m_selectedType.store(chosen);
        m_manager.SetCurrentType(chosen);
        writeRegistryInt("DeviceType", chosen);
        loadDescription();
    }

    if (!entries.empty()) {
        m_devicePresent.store(true);
        const int mode = m_manager.CurrentMode();
        if (mode < 0) {
            m_deviceConnected.store(false);
            m_view.showStatus(DeviceText::NotConnected);
            m_view.showNoDeviceView();
        } else {
            m_view.showDeviceListView();
            m_view.showStatus(mode == kModeReceiver ? DeviceText::ConnectedReceiver : DeviceText::ConnectedWired);
            m_deviceConnected.store(true);
        }
    } else {
        m_devicePresent.store(false);
        m_deviceConnected.store(false);
        m_view.showStatus(DeviceText::NotConnected);
        m_view.showNoDeviceView();
    }
    m_view.leaveSettingsPage();
    m_view.closeHelperWindows();
}

}  // namespace quorvik
