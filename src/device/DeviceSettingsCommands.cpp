// Configuration read and performance write commands. Values travel as the
// current profile's settings records; a failed read keeps the stored value, a
// failed write leaves the store as the page wrote it.
#include "device/DeviceSettingsCommands.h"

#include "protocol/SettingsCommands.h"
#include "store/ProfileSettings.h"

namespace quorvik {

DeviceSettingsCommands::DeviceSettingsCommands(DeviceSession& session)
    : m_session(session), m_bindings(session) {}

// A load first resets the model's battery display and, through a receiver, also reads the wireless
// firmware version; a reconnect does neither, but otherwise runs the same steps.
bool DeviceSettingsCommands::ReadDeviceConfig() {
    return readConfig(ReadKind::Load);
}

bool DeviceSettingsCommands::ReadDeviceConfigAfterReconnect() {
    return readConfig(ReadKind::AfterReconnect);
}

// Identify with a null device copies the identity stored in the current entry instead of querying
// the mouse. The identity and battery are shown whenever an entry exists. The call fails when
// there is no entry or the mouse is offline. Otherwise it returns true, and returns before any
// traffic when this model was already read in this run.
bool DeviceSettingsCommands::readConfig(ReadKind kind) {
    DeviceManager& manager = m_session.manager();
    DeviceEvents& events = m_session.events();
    const int type = manager.currentType();
    if (kind == ReadKind::Load) events.resetBatteryDisplay(type);

    DeviceInfoBlock info;
    const bool haveEntry = manager.Identify(info, nullptr);
    if (haveEntry) {
        events.showDeviceIdentity(info);
        events.showBattery(info.batteryLevel(), info.chargingState());
        events.showDeviceListBattery(type, info.chargingState(), info.batteryLevel());
    }
    if (!haveEntry || !info.mouseOnline()) {
        events.OnCommandFailure();
        return false;
    }
    // markModelRead returns false for a model already in the set, so a second read of the same
    // type returns true with nothing read; forgetReadModels lets a factory reset read it again.
    if (!m_session.markModelRead(type)) return true;

    // The DPI stage reply is decoded against this sensor id, so stages are read with the identity
    // block just fetched.
    readSettings(info.sensorId());

    // A failed exchange or an undecodable reply leaves the firmware display as it was.
    if (kind == ReadKind::Load && manager.CurrentMode() == kModeReceiver) {
        CommandExchange exchanged;
        if (m_session.exchange(encodeReadRequest(Command::ReadWirelessFirmware), exchanged)) {
            if (auto version = decodeWirelessFirmware(exchanged.reply()))
                events.showWirelessFirmware(*version);
        }
    }
    return true;
}

void DeviceSettingsCommands::readSettings(int sensorId) {
    CommandExchange ex;
    // One buffer serves every request below; exchange zero-fills it before copying each packet in.
    m_session.exchange(encodeReadRequest(Command::ReadBegin), ex);  // opens the read; its answer is not used

    // Each record is written only when both the exchange and the decode succeed; otherwise the
    // stored value stays. settings() is taken anew for each write, so each record goes to
    // whichever profile is current at that moment.
    if (m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex)) {
        if (auto code = decodeReportRate(ex.reply())) m_session.settings().writeReportRate(*code);
    }
    if (m_session.exchange(encodeReadRequest(Command::ReadDpiStages), ex)) {
        if (auto stages = decodeDpiStages(ex.reply(), sensorId))
            m_session.settings().writeReportedStages(*stages);
    }
    if (m_session.exchange(encodeReadRequest(Command::ReadDpiColors), ex)) {
        if (auto colors = decodeDpiColors(ex.reply())) m_session.settings().writeStageColors(*colors);
    }
    // The lighting read sits between the colour and lift-off requests, so the device is asked in
    // this order.
    m_bindings.ReadLighting();
    if (m_session.exchange(encodeReadRequest(Command::ReadLiftOffSensor), ex)) {
        if (auto lift = decodeLiftOffSensor(ex.reply())) m_session.settings().writeLiftOffSensor(*lift);
    }
    if (m_session.exchange(encodeReadRequest(Command::ReadPowerOptions), ex)) {
        if (auto power = decodePowerOptions(ex.reply())) m_session.settings().writePowerOptions(*power);
    }
}

bool DeviceSettingsCommands::SendReportRate() {
    return m_session.sendSetting(encodeReportRate(m_session.settings().readReportRate()));
}

// Only the current stage, the count and the DPI values go into this packet; the stage colours
// travel separately through SendDpiColors. The sensor id comes from the current entry's identity,
// 0 when there is none.
bool DeviceSettingsCommands::SendDpiStages() {
    const DpiStages stored = m_session.settings().readDpiStages();
    DpiStageSettings stages;
    stages.currentStage = stored.current;
    stages.stageCount = stored.count;
    stages.dpi = stored.dpi;
    return m_session.sendSetting(encodeDpiStages(stages, m_session.currentSensorId()));
}

bool DeviceSettingsCommands::SendDpiColors() {
    return m_session.sendSetting(encodeDpiColors(m_session.settings().readDpiStages().colors));
}

bool DeviceSettingsCommands::SendLiftOffAndSensor() {
    return m_session.sendSetting(encodeLiftOffSensor(m_session.settings().readLiftOffSensor()));
}

bool DeviceSettingsCommands::SendPowerOptions() {
    return m_session.sendSetting(encodePowerOptions(m_session.settings().readPowerOptions()));
}

// A plain exchange, so unlike the setting writes a failed reset does not run OnCommandFailure.
bool DeviceSettingsCommands::SendFactoryReset() {
    CommandExchange ex;
    return m_session.exchange(encodeFactoryReset(), ex);
}

}  // namespace quorvik
