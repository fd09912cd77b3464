// Enumeration, opening and hot-plug events of the simulated device set.
#include "sim/SimulatedHidBackend.h"

#include "base/Text.h"
#include "sim/detail/SimulatedHidDevice.h"

namespace quorvik {

// Instance counts the earlier devices with the same vid and pid, so they get distinct path roots:
// a second 1209:0001 in the list gets instance 1 and the root "sim2", a third gets "sim3".
SimulatedHidBackend::SimulatedHidBackend(const std::vector<VirtualMouseConfig>& configs) {
    for (const VirtualMouseConfig& config : configs) {
        int instance = 0;
        for (const auto& earlier : m_devices)
            if (earlier->config().vid == config.vid && earlier->config().pid == config.pid)
                ++instance;
        auto device = std::make_shared<VirtualDevice>(config, instance);
        // The slot outlives the backend when a test keeps a device: a late
        // plug then finds no callback instead of a dangling backend.
        std::weak_ptr<CallbackSlot> slot = m_slot;
        // The callback is copied under the slot's mutex and called after the lock is released, so
        // a callback that calls setHotPlugCallback itself does not block on that mutex. It raises
        // one event per collection, carrying that collection's path.
        device->setPlugListener([slot](const VirtualDevice& d, bool plugged) {
            auto live = slot.lock();
            if (!live) return;
            HotPlugCallback callback;
            {
                std::lock_guard lock(live->mutex);
                callback = live->callback;
            }
            if (!callback) return;
            for (std::size_t c = 0; c < d.config().collections.size(); ++c)
                callback({plugged ? HidHotPlugEvent::Kind::Arrival : HidHotPlugEvent::Kind::Removal,
                          d.collectionPath(c)});
        });
        m_devices.push_back(std::move(device));
    }
}

// After this, a plug or unplug on a device a test still holds calls no listener at all; the weak
// slot alone would only skip the callback.
SimulatedHidBackend::~SimulatedHidBackend() {
    for (auto& device : m_devices) device->setPlugListener(nullptr);
}

void SimulatedHidBackend::noteCaller() {
    std::lock_guard lock(m_callersMutex);
    m_callers.insert(std::this_thread::get_id());
}

std::set<std::thread::id> SimulatedHidBackend::callerThreads() const {
    std::lock_guard lock(m_callersMutex);
    return m_callers;
}

void SimulatedHidBackend::forgetCallerThreads() {
    std::lock_guard lock(m_callersMutex);
    m_callers.clear();
}

// Unplugged devices are skipped; the rest come in configuration order, each with its collections
// in index order, one entry per collection.
std::vector<HidInterfaceInfo> SimulatedHidBackend::enumerate() {
    noteCaller();
    std::vector<HidInterfaceInfo> result;
    for (const auto& device : m_devices) {
        if (!device->isPlugged()) continue;
        const VirtualMouseConfig& config = device->config();
        for (std::size_t c = 0; c < config.collections.size(); ++c) {
            HidInterfaceInfo info;
            info.path = device->collectionPath(c);
            info.vid = config.vid;
            info.pid = config.pid;
            info.release = config.release;
            info.usagePage = config.collections[c].usagePage;
            info.usage = config.collections[c].usage;
            info.interfaceNumber = config.collections[c].interfaceNumber;
            info.product = config.product;
            result.push_back(std::move(info));
        }
    }
    return result;
}

// Unplugged devices are searched too; their openHandle gives 0, so the result is null. The first
// collection whose path matches decides, even when its open is refused.
std::unique_ptr<HidDevice> SimulatedHidBackend::openPath(const std::string& path) {
    noteCaller();
    for (const auto& device : m_devices) {
        for (std::size_t c = 0; c < device->config().collections.size(); ++c) {
            if (!equalsIgnoreAsciiCase(device->collectionPath(c), path)) continue;
            const int handle = device->openHandle(c);
            if (handle == 0) return nullptr;
            return std::make_unique<detail::SimulatedHidDevice>(device, handle);
        }
    }
    return nullptr;
}

// The index is checked against the list size, so any value past the end gives null rather than
// reading out of range.
std::shared_ptr<VirtualDevice> SimulatedHidBackend::device(std::size_t index) const {
    return index < m_devices.size() ? m_devices[index] : nullptr;
}

// Configuration order decides when several devices share vid and pid, so this always finds
// instance 0.
std::shared_ptr<VirtualDevice> SimulatedHidBackend::findDevice(std::uint16_t vid,
                                                               std::uint16_t pid) const {
    for (const auto& device : m_devices)
        if (device->config().vid == vid && device->config().pid == pid) return device;
    return nullptr;
}

// Replacing the callback under the mutex means a plug racing with this call runs either the old
// callback or the new one, never a half-assigned one.
void SimulatedHidBackend::setHotPlugCallback(HotPlugCallback callback) {
    std::lock_guard lock(m_slot->mutex);
    m_slot->callback = std::move(callback);
}

}  // namespace quorvik
