// Device manager: registrations, enumeration, the current interface and the
// queries the window thread asks. The transport and report reads are in
// DeviceManagerTransport.cpp.
#include "device/DeviceManager.h"

#include <utility>

#include "base/Text.h"
#include "base/Trace.h"
#include "device/DeviceChange.h"
#include "device/HidapiBackend.h"

namespace quorvik {

namespace {

// Enumerate keeps only interfaces with this usage page and usage, and sets the refused flag only
// when one of these could not be opened.
constexpr std::uint16_t kCommandUsagePage = 0x0001;
constexpr std::uint16_t kCommandUsage = 0x0000;
// typeForLocked treats a registration whose devId has fewer code points than this as matching any
// model, so it returns kAnyModelType for it.
constexpr std::size_t kDevIdLength = 4;

}  // namespace

// A function-local static, so the first call builds it and C++ makes that construction
// thread-safe; every later call returns the same manager.
DeviceManager& DeviceManager::Instance() {
    static DeviceManager manager(std::make_shared<HidapiBackend>());
    return manager;
}

// A null backend leaves m_backendReady false; Enumerate tries init again at each enumeration until
// it succeeds.
DeviceManager::DeviceManager(std::shared_ptr<HidBackend> backend) : m_backend(std::move(backend)) {
    if (m_backend) m_backendReady = m_backend->init();
}

DeviceManager::~DeviceManager() {
    std::lock_guard lock(m_lock);
    m_slots.clear();
    m_flashHid.reset();
    m_supported.clear();
}

// The slots and the flash handle are swapped into locals under the lock, so their handles are
// destroyed after the lock is released, when the locals go out of scope.
void DeviceManager::setBackend(std::shared_ptr<HidBackend> backend) {
    std::vector<Slot> closing;
    std::shared_ptr<HidDevice> flash;
    {
        std::lock_guard lock(m_lock);
        m_ready = false;
        closing.swap(m_slots);
        flash.swap(m_flashHid);
        m_currentIndex = -1;
        m_heldNotices.clear();
        m_backend = std::move(backend);
        m_backendReady = m_backend && m_backend->init();
    }
    // Handles close here, outside the lock.
}

// Only the backend pointer is copied under the lock; the enumeration runs outside it, so
// window-thread queries never wait for it.
bool DeviceManager::IsVendorCollectionPath(const std::string& path) {
    std::shared_ptr<HidBackend> backend;
    {
        std::lock_guard lock(m_lock);
        if (!m_backendReady) return false;
        backend = m_backend;
    }
    return backend != nullptr && IsVendorCollection(*backend, path);
}

// --- Registrations ---------------------------------------------------------------

void DeviceManager::AddSupportedDevice(SupportedDevice device) {
    std::lock_guard lock(m_lock);
    m_supported.push_back(std::move(device));
}

void DeviceManager::ClearSupportedDevices() {
    std::lock_guard lock(m_lock);
    m_supported.clear();
}

bool DeviceManager::IsSupported(int vid, int pid) const {
    std::lock_guard lock(m_lock);
    for (const SupportedDevice& s : m_supported)
        if (s.vid == vid && s.pid == pid) return true;
    return false;
}

int DeviceManager::ModeOf(int vid, int pid) const {
    std::lock_guard lock(m_lock);
    return modeOfLocked(vid, pid);
}

// The first registration with this vid/pid decides, so a duplicate registration with another mode
// is never seen.
int DeviceManager::modeOfLocked(int vid, int pid) const {
    for (const SupportedDevice& s : m_supported)
        if (s.vid == vid && s.pid == pid) return s.mode;
    return 0;
}

int DeviceManager::TypeFor(int vid, int pid, const std::string& devId) const {
    std::lock_guard lock(m_lock);
    return typeForLocked(vid, pid, devId);
}

// Registrations are checked in order, and a matching vid/pid with a short devId returns at once.
// With ("", then "AB12") for one vid/pid, a device reporting "AB12" still gets kAnyModelType.
int DeviceManager::typeForLocked(int vid, int pid, const std::string& devId) const {
    for (const SupportedDevice& s : m_supported) {
        if (s.vid != vid || s.pid != pid) continue;
        if (codePointCount(s.devId) < kDevIdLength) return kAnyModelType;
        if (s.devId == devId) return s.deviceType;
    }
    return 0;
}

// --- Refresh cycle -----------------------------------------------------------------

void DeviceManager::Enumerate() {
    // IsSupported, ModeOf and TypeFor each take m_lock themselves, so this function must not hold
    // the lock when it calls them; std::mutex is not recursive.
    trace("EnumerateDevice!");
    std::shared_ptr<HidBackend> backend;
    {
        std::lock_guard lock(m_lock);
        if (m_backend && !m_backendReady) m_backendReady = m_backend->init();
        if (!m_backendReady) return;  // tried again at the next enumeration
        backend = m_backend;
    }
    bool refused = false;
    // Each interface is opened before its usage is checked. An opened handle that is not the
    // command collection is released by the unique_ptr at the continue.
    for (const HidInterfaceInfo& info : backend->enumerate()) {
        if (!IsSupported(info.vid, info.pid)) continue;
        std::unique_ptr<HidDevice> opened = backend->openPath(info.path);
        if (!opened) {
            // Listed but not openable: on Linux the hidraw node's permissions
            // refuse this user (no access rule installed).
            if (info.usagePage == kCommandUsagePage && info.usage == kCommandUsage) refused = true;
            continue;
        }
        trace(format("EnumerateDevice UsagePage: %X, Usage: %X", info.usagePage, info.usage));
        if (info.usagePage != kCommandUsagePage || info.usage != kCommandUsage) continue;  // closes it
        trace("Open hid Device Suc!");

        // Entries are appended after any existing slots, and each entry's index is its position in
        // m_slots.
        Slot slot;
        slot.hid = std::move(opened);
        DeviceEntry& entry = slot.entry;
        entry.product = slot.hid->productString();
        entry.vid = info.vid;
        entry.pid = info.pid;
        entry.release = info.release;
        entry.mode = ModeOf(info.vid, info.pid);
        entry.state = kEntryOnline;
        entry.path = info.path;

        // Identification happens before the entry is visible, so no query waits for it.
        DeviceInfoBlock block;
        // If identification fails, the entry is still added with default info and an empty devId,
        // so IsTypeConnected never counts it.
        if (identifyWithRetry(block, *slot.hid)) {
            entry.info = block;
            entry.devId = block.devId();
            entry.deviceType = TypeFor(info.vid, info.pid, entry.devId);
            // A receiver whose mouse is switched off offers no command
            // interface until its online notice arrives.
            if (entry.mode == kModeReceiver && !block.mouseOnline()) entry.state = kEntryOfflineByPoll;
            trace(format("EnumerateDevice!, GetDeviceId: %s, GetDeviceType: %d", entry.devId.c_str(),
                         entry.deviceType));
        }
        trace(format("EnumerateDevice vendor_id: %X, product_id: %X, dev_type: %x, dev_mode: %x", info.vid,
                     info.pid, static_cast<unsigned>(entry.deviceType), static_cast<unsigned>(entry.mode)));

        std::lock_guard lock(m_lock);
        entry.index = static_cast<int>(m_slots.size());
        m_slots.push_back(std::move(slot));
    }
    // This is set only after a full walk. An early return for a backend that is not ready keeps
    // the previous value.
    m_accessRefused.store(refused);
}

// CloseAll does nothing until SetReady has been called, so a refresh must call SetReady after
// Enumerate, or the next CloseAll leaves the old slots in place.
void DeviceManager::CloseAll() {
    std::vector<Slot> closing;
    {
        std::lock_guard lock(m_lock);
        if (!m_ready) return;
        m_ready = false;
        closing.swap(m_slots);
        m_currentIndex = -1;
        m_heldNotices.clear();  // they belong to interfaces now closed
    }
    // Each handle closes when its last holder lets go: here, or at the end of
    // a read the worker is still doing on it.
}

// m_ready is atomic, so no lock is taken here.
void DeviceManager::SetReady() {
    m_ready = true;
}

// --- Current model and queries -----------------------------------------------------------

void DeviceManager::SetCurrentType(int type) {
    std::lock_guard lock(m_lock);
    m_currentType = type;
    m_currentIndex = -1;
    m_heldNotices.clear();  // they came from the previous model's interface
}

int DeviceManager::currentType() const {
    std::lock_guard lock(m_lock);
    return m_currentType;
}

// The bounds check makes a stale index read as no current slot.
DeviceManager::Slot* DeviceManager::currentSlotLocked() {
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_slots.size())) return nullptr;
    return &m_slots[static_cast<std::size_t>(m_currentIndex)];
}

// A cached slot is returned as is. Otherwise a wired entry of the current model wins over a
// receiver entry. Only the first receiver entry is looked at, and the choice is cached in
// m_currentIndex.
std::shared_ptr<HidDevice> DeviceManager::currentDeviceLocked() {
    if (Slot* slot = currentSlotLocked()) return slot->hid;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const DeviceEntry& e = m_slots[i].entry;
        if (e.deviceType == m_currentType && e.mode == kModeWired) {
            m_currentIndex = static_cast<int>(i);
            return m_slots[i].hid;
        }
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const DeviceEntry& e = m_slots[i].entry;
        if (e.deviceType == m_currentType && e.mode == kModeReceiver) {
            if (e.state != kEntryOnline) return nullptr;  // later receivers are not tried
            m_currentIndex = static_cast<int>(i);
            return m_slots[i].hid;
        }
    }
    return nullptr;
}

std::shared_ptr<HidDevice> DeviceManager::CurrentDevice() {
    std::lock_guard lock(m_lock);
    return currentDeviceLocked();
}

int DeviceManager::CurrentMode() const {
    std::lock_guard lock(m_lock);
    return modeOfTypeLocked(m_currentType);
}

int DeviceManager::ModeOfType(int type) const {
    std::lock_guard lock(m_lock);
    return modeOfTypeLocked(type);
}

// Wired wins regardless of slot order. For example, a receiver slot followed by a wired slot of
// the same model gives kModeWired.
int DeviceManager::modeOfTypeLocked(int type) const {
    bool receiver = false;
    for (const Slot& slot : m_slots) {
        if (slot.entry.deviceType != type) continue;
        if (slot.entry.mode == kModeWired) return kModeWired;
        if (slot.entry.mode == kModeReceiver) receiver = true;
    }
    return receiver ? kModeReceiver : -1;
}

// currentDeviceLocked is called here for its side effect of choosing and caching m_currentIndex.
bool DeviceManager::CurrentVidPid(int& vid, int& pid) {
    std::lock_guard lock(m_lock);
    if (!currentSlotLocked()) currentDeviceLocked();
    const Slot* slot = currentSlotLocked();
    if (!slot) return false;
    vid = slot->entry.vid;
    pid = slot->entry.pid;
    return true;
}

bool DeviceManager::CurrentEntry(DeviceEntry& entry) {
    std::lock_guard lock(m_lock);
    if (!currentSlotLocked()) currentDeviceLocked();
    const Slot* slot = currentSlotLocked();
    if (!slot) return false;
    entry = slot->entry;
    return true;
}

// Returns false only when there are no slots at all. A current type of 0 lists every entry.
bool DeviceManager::EntriesOfCurrentType(std::vector<DeviceEntry>& list) const {
    std::lock_guard lock(m_lock);
    list.clear();
    if (m_slots.empty()) return false;
    for (const Slot& slot : m_slots)
        if (m_currentType == 0 || slot.entry.deviceType == m_currentType) list.push_back(slot.entry);
    return true;
}

// With a current type of 0, every entry is listed whatever its state; the online filter applies
// only once a model is set.
bool DeviceManager::OnlineEntriesOfCurrentType(std::vector<DeviceEntry>& list) const {
    std::lock_guard lock(m_lock);
    list.clear();
    if (m_slots.empty()) return false;
    for (const Slot& slot : m_slots) {
        if (m_currentType == 0 ||
            (slot.entry.deviceType == m_currentType && slot.entry.state == kEntryOnline))
            list.push_back(slot.entry);
    }
    return true;
}

// A non-empty devId means identification succeeded; any state above 0 counts.
bool DeviceManager::IsTypeConnected(int type) const {
    std::lock_guard lock(m_lock);
    for (const Slot& slot : m_slots)
        if (slot.entry.deviceType == type && !slot.entry.devId.empty() && slot.entry.state > 0) return true;
    return false;
}

// Returns false until SetReady. The first entry with this mode supplies the release.
bool DeviceManager::ReleaseOfMode(std::uint32_t& release, int mode) const {
    std::lock_guard lock(m_lock);
    if (!m_ready) return false;
    for (const Slot& slot : m_slots) {
        if (slot.entry.mode == mode) {
            release = slot.entry.release;
            return true;
        }
    }
    return false;
}

void DeviceManager::SetConnectionState(int type, int mode, int state) {
    std::lock_guard lock(m_lock);
    setConnectionStateLocked(type, mode, state);
}

// Every slot matching both model and mode is updated. The current index is then dropped if it
// names a receiver left not online, so the next command chooses again.
void DeviceManager::setConnectionStateLocked(int type, int mode, int state) {
    for (Slot& slot : m_slots)
        if (slot.entry.deviceType == type && slot.entry.mode == mode) slot.entry.state = state;
    // A receiver whose mouse went away carries no commands: choose again at the next use.
    if (const Slot* current = currentSlotLocked();
        current && current->entry.mode == kModeReceiver && current->entry.state != kEntryOnline)
        m_currentIndex = -1;
}

// The entries are copied under the lock, so callers get a snapshot that stays valid after slots
// are replaced.
std::vector<DeviceEntry> DeviceManager::entries() const {
    std::lock_guard lock(m_lock);
    std::vector<DeviceEntry> list;
    list.reserve(m_slots.size());
    for (const Slot& slot : m_slots) list.push_back(slot.entry);
    return list;
}

}  // namespace quorvik
