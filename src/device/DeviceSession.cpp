// Shared state of the device routines and the helpers every command uses: one
// transaction from a built packet, and the same for a setting write.
#include "device/DeviceSession.h"

namespace quorvik {

DeviceSession::DeviceSession(DeviceManager& manager, SettingsStore& store, DeviceEvents& events)
    : m_manager(manager), m_store(store), m_events(events) {}

int DeviceSession::lightMode() {
    const int mode = m_lightMode.load();
    return mode >= 0 ? mode : m_store.getActiveLightMode(m_profile);
}

bool DeviceSession::markModelRead(int deviceType) {
    std::lock_guard lock(m_readLock);
    return m_readModels.insert(deviceType).second;
}

void DeviceSession::forgetReadModels() {
    std::lock_guard lock(m_readLock);
    m_readModels.clear();
}

bool DeviceSession::exchange(const CommandPacket& packet, CommandExchange& out) {
    const auto bytes = packet.bytes();
    out.bytes.fill(0);
    std::copy(bytes.begin(), bytes.end(), out.bytes.begin());
    out.length = bytes.size();
    return m_manager.SendCommand(out.bytes.data(), out.length, &out.replyLength);
}

bool DeviceSession::sendSetting(const CommandPacket& packet) {
    CommandExchange exchanged;
    if (exchange(packet, exchanged)) return true;
    m_events.OnCommandFailure();
    return false;
}

int DeviceSession::currentSensorId() {
    DeviceInfoBlock info;
    return m_manager.Identify(info, nullptr) ? info.sensorId() : 0;
}

}  // namespace quorvik
