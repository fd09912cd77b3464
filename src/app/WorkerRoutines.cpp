// The device controller's routine table: what each task code does, and the
// idle turn that reads the reports the mouse sends by itself. Everything here
// runs on the worker thread.
#include "app/DeviceController.h"

#include "device/DeviceTask.h"
#include "device/FirmwareFlasher.h"

#include <chrono>
#include <thread>

namespace quorvik {

namespace {

void sleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

constexpr int kReloadDelayMs = 500;

}  // namespace

TaskRoutineTable DeviceController::buildRoutines() {
    TaskRoutineTable table;
    table.setRoutine(kTaskDiscoverAndLoad, [this] {
        discoverDevices();
        loadDevice(0);
    });
    table.setRoutine(kTaskDeviceArrived, [this] {
        discoverDevices();
        loadDevice(1);
    });
    table.setRoutine(kTaskDeviceChanged, [this] { reloadDeviceConfig(); });
    table.setRoutine(kTaskReloadPages, [this] { reloadPagesAndConfig(); });
    table.setRoutine(kTaskDeviceChange, [this] { handleDeviceChange(); });
    table.setRoutine(kTaskOpenModel, [this] {
        m_manager.SetCurrentType(m_selectedType.load());
        showCurrentBattery();
        switchModelDatabase();
        reloadPagesAndConfig();
    });
    table.setRoutine(kTaskWriteAll, [this] { writeAll(); });
    table.setRoutine(kTaskSendKeys, [this] { m_bindings.SendKeyTable(); });
    table.setRoutine(kTaskSendLighting, [this] { m_bindings.SendLighting(); });
    table.setRoutine(kTaskSendDpiStages, [this] { m_settings.SendDpiStages(); });
    table.setRoutine(kTaskSendDpiColors, [this] { m_settings.SendDpiColors(); });
    table.setRoutine(kTaskSendReportRate, [this] { m_settings.SendReportRate(); });
    table.setRoutine(kTaskSendSensorOptions, [this] { m_settings.SendLiftOffAndSensor(); });
    table.setRoutine(kTaskSendPowerOptions, [this] { m_settings.SendPowerOptions(); });
    // The button response time travels in the power options command, so its
    // change is sent at once rather than waiting for the next full write.
    table.setRoutine(kTaskButtonResponse, [this] { m_settings.SendPowerOptions(); });
    // The reset reads the lighting back and refreshes the page itself.
    table.setRoutine(kTaskResetLighting, [this] { m_bindings.ResetLighting(); });
    table.setRoutine(kTaskResetDpi, [this] { resetDpiStages(); });
    table.setRoutine(kTaskFactoryReset, [this] { factoryReset(); });
    table.setRoutine(kTaskSoftwareCheck, [this] { m_updates.CheckSoftwareVersion(); });
    table.setRoutine(kTaskFirmwareCheck, [this] { checkFirmwareVersion(); });
    table.setRoutine(kTaskSoftwareUpdate, [this] { m_updates.UpdateSoftware(); });
    table.setRoutine(kTaskFirmwareUpdate, [this] { updateFirmware(); });
    // The idle read runs only while a device is present; without one the
    // worker waits for a task instead of waking every period.
    table.setIdle([this] { m_notifications.HandleNotification(); },
                  [this] {
                      m_idleTurns.fetch_add(1);
                      return m_devicePresent.load();
                  });
    return table;
}

void DeviceController::loadDevice(int delayMs) {
    sleepMs(delayMs);
    refreshDeviceStates();
    if (m_manager.CurrentMode() == -1) return;
    m_view.loadProfiles();
    m_view.fillPages();
    if (!m_settings.ReadDeviceConfig()) return;
    m_view.fillPages();
    checkFirmwareVersion();
}

void DeviceController::reloadDeviceConfig() {
    sleepMs(kReloadDelayMs);
    refreshDeviceStates();
    if (m_manager.CurrentMode() == -1) return;
    if (!m_settings.ReadDeviceConfig()) return;
    m_view.fillPages();
}

void DeviceController::reloadPagesAndConfig() {
    m_view.loadProfiles();
    m_view.fillPages();
    if (m_settings.ReadDeviceConfig()) m_view.fillPages();
}

void DeviceController::writeAll() {
    m_view.fillPages();
    const bool lighting = description().lightingTabVisible;
    // Every command goes out even when one before it failed.
    m_bindings.SendKeyTable();
    if (lighting) m_bindings.SendLighting();
    m_settings.SendDpiStages();
    m_settings.SendDpiColors();
    m_settings.SendReportRate();
    m_settings.SendLiftOffAndSensor();
    m_settings.SendPowerOptions();
}

void DeviceController::factoryReset() {
    m_settings.SendFactoryReset();
    m_view.loadProfiles();
    for (int profile = 1; profile <= 5; ++profile) m_store.deleteProfileBindings(profile);
    refreshLightingPage();
    m_view.writePageDefaults(DeviceView::Defaults::WholeProfile);
    m_view.fillPages();
}

void DeviceController::checkFirmwareVersion() {
    const std::optional<std::string>& chosen = m_updates.sources().firmwareBase;
    m_updates.setFirmwareSource(chosen ? *chosen : description().firmwareLink, firmwareVersionText());
    m_updates.CheckFirmwareVersion();
}

void DeviceController::updateFirmware() {
    m_updates.UpdateFirmware([this](std::span<const std::uint8_t> image) {
        int vid = 0;
        int pid = 0;
        if (!m_manager.CurrentVidPid(vid, pid)) return false;
        FirmwareFlasher flasher(m_manager, *this);
        return flasher.flashImage(vid, pid, image) == FlashResult::Done;
    });
}

void DeviceController::resetDpiStages() {
    m_view.writePageDefaults(DeviceView::Defaults::DpiStages);
    m_settings.SendDpiStages();
    m_settings.SendDpiColors();
}

}  // namespace quorvik
