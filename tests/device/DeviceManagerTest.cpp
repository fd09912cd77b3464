// Registrations, enumeration and the choice of the command interface, against
// the simulated device set.
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"

#include <set>

namespace quorvik::devicetest {
namespace {

TEST(DeviceManagerRegistrations, TypeForWalksRegistrationsInOrder) {
    struct Case {
        const char* name;
        std::vector<SupportedDevice> registrations;
        int pid;
        const char* devId;
        int expected;
    };
    // The registration fields are vid, pid, an empty string, type, mode and dev_id. The cases show
    // that TypeFor walks registrations in order. An exact, case-sensitive dev_id match returns its
    // type, and a dev_id that is only a prefix of the device's does not match. A registration with
    // an empty dev_id, or the three-character one against ZZZZ, returns 101. An unknown pid or no
    // registrations gives 0.
    const std::vector<Case> cases = {
        {"exact dev_id", {{kVid, 1, "", 7, 0, "QV01"}}, 1, "QV01", 7},
        {"dev_id differs in case", {{kVid, 1, "", 7, 0, "QV01"}}, 1, "qv01", 0},
        {"dev_id is a prefix", {{kVid, 1, "", 7, 0, "QV01"}}, 1, "QV0", 0},
        {"second registration matches",
         {{kVid, 1, "", 7, 0, "QV01"}, {kVid, 1, "", 8, 0, "QV02"}},
         1,
         "QV02",
         8},
        {"first without dev_id catches all",
         {{kVid, 1, "", 7, 0, ""}, {kVid, 1, "", 8, 0, "QV02"}},
         1,
         "QV02",
         101},
        {"short dev_id catches all", {{kVid, 1, "", 7, 0, "QV0"}}, 1, "ZZZZ", 101},
        {"other pid", {{kVid, 1, "", 7, 0, "QV01"}}, 2, "QV01", 0},
        {"no registrations", {}, 1, "QV01", 0},
    };
    for (const Case& c : cases) {
        // Each case gets a manager over an empty simulator, so only its own registrations count.
        DeviceManager manager(std::make_shared<SimulatedHidBackend>(std::vector<VirtualMouseConfig>{}));
        for (const SupportedDevice& s : c.registrations) manager.AddSupportedDevice(s);
        EXPECT_EQ(manager.TypeFor(kVid, c.pid, c.devId), c.expected) << c.name;
    }
}

TEST(DeviceManagerRegistrations, ModeOfTakesTheFirstRegistration) {
    DeviceManager manager(std::make_shared<SimulatedHidBackend>(std::vector<VirtualMouseConfig>{}));
    // Both registrations share pid 5. ModeOf answers from the first one (mode 1), and gives 0 for
    // a pid with no registration.
    manager.AddSupportedDevice({kVid, 5, "", 1, 1, "QV01"});
    manager.AddSupportedDevice({kVid, 5, "", 2, 0, "QV02"});
    EXPECT_TRUE(manager.IsSupported(kVid, 5));
    EXPECT_FALSE(manager.IsSupported(kVid, 6));
    EXPECT_EQ(manager.ModeOf(kVid, 5), 1);
    EXPECT_EQ(manager.ModeOf(kVid, 6), 0);
    manager.ClearSupportedDevices();
    EXPECT_FALSE(manager.IsSupported(kVid, 5));
}

using DeviceManagerTest = DeviceFixture;

TEST_F(DeviceManagerTest, DiscoversBothModelsInBothModesThroughTheVendorCollectionOnly) {
    const std::vector<DeviceEntry> entries = m_manager.entries();
    ASSERT_EQ(entries.size(), 4u);  // five collections per device, one carries commands
    struct Expected {
        std::uint16_t pid;
        int type;
        int mode;
        std::uint32_t release;
    };
    // The index equals the position in enumeration order: model 1 wired, then its receiver, then
    // the same pair for model 2. Wired entries have mode 0 and release 0x0105; receivers have mode
    // 1 and 0x0110.
    const Expected expected[] = {{kM1Wired, 1, 0, 0x0105},
                                 {kM1Receiver, 1, 1, 0x0110},
                                 {kM2Wired, 2, 0, 0x0105},
                                 {kM2Receiver, 2, 1, 0x0110}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].index, static_cast<int>(i));
        EXPECT_EQ(entries[i].pid, expected[i].pid);
        EXPECT_EQ(entries[i].deviceType, expected[i].type);
        EXPECT_EQ(entries[i].mode, expected[i].mode);
        EXPECT_EQ(entries[i].release, expected[i].release);
        EXPECT_EQ(entries[i].state, kEntryOnline);
        EXPECT_EQ(entries[i].devId, expected[i].type == 1 ? "QV01" : "QV02");
        // Interface 2, first collection: usage page 1, usage 0.
        EXPECT_NE(entries[i].path.find("&MI_02/col01"), std::string::npos) << entries[i].path;
        EXPECT_FALSE(entries[i].product.empty());
    }
    EXPECT_EQ(entries[1].info.sensorId(), 17);
    EXPECT_TRUE(m_manager.IsTypeConnected(1));
    EXPECT_TRUE(m_manager.IsTypeConnected(2));
    EXPECT_FALSE(m_manager.IsTypeConnected(3));
    std::uint32_t release = 0;
    // ReleaseOfMode finds the release of a mode-1 entry, here a receiver's 0x0110.
    EXPECT_TRUE(m_manager.ReleaseOfMode(release, 1));
    EXPECT_EQ(release, 0x0110u);
}

TEST_F(DeviceManagerTest, RegistrationWithoutDevIdCatchesEveryDeviceOfItsVidPidAs101) {
    // Only model 1's wired pid is registered, so one entry results. The registration with an empty
    // dev_id comes first and wins with type 101, yet the entry still records the dev_id the device
    // reports.
    m_manager.ClearSupportedDevices();
    m_manager.AddSupportedDevice({kVid, kM1Wired, "", 1, 0, ""});
    m_manager.AddSupportedDevice({kVid, kM1Wired, "", 1, 0, "QV01"});
    refresh(m_manager);
    const std::vector<DeviceEntry> entries = m_manager.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].deviceType, 101);
    EXPECT_EQ(entries[0].devId, "QV01");
}

TEST_F(DeviceManagerTest, CommandsGoOverTheCableThenOverTheReceiverWhenTheCableIsPulled) {
    m_manager.SetCurrentType(1);
    EXPECT_EQ(m_manager.CurrentMode(), 0);
    int vid = 0, pid = 0;
    ASSERT_TRUE(m_manager.CurrentVidPid(vid, pid));
    EXPECT_EQ(pid, kM1Wired);

    // Counts are taken before the exchange, so exactly one command can be credited to the wired
    // device.
    const int wiredBefore = device(kM1Wired)->commandsCarriedOut();
    const int receiverBefore = device(kM1Receiver)->commandsCarriedOut();
    CommandExchange ex;
    ASSERT_TRUE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex));
    EXPECT_EQ(device(kM1Wired)->commandsCarriedOut(), wiredBefore + 1);
    EXPECT_EQ(device(kM1Receiver)->commandsCarriedOut(), receiverBefore);

    device(kM1Wired)->unplug();
    refresh(m_manager);
    EXPECT_EQ(m_manager.CurrentMode(), 1);
    ASSERT_TRUE(m_manager.CurrentVidPid(vid, pid));
    EXPECT_EQ(pid, kM1Receiver);
    // The receiver's count is read after refresh, so commands sent while re-enumerating are not
    // counted as the exchange.
    const int receiverAfterIdentify = device(kM1Receiver)->commandsCarriedOut();
    ASSERT_TRUE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex));
    EXPECT_EQ(device(kM1Receiver)->commandsCarriedOut(), receiverAfterIdentify + 1);
}

TEST_F(DeviceManagerTest, CurrentTypeZeroListsEveryEntryWhateverItsState) {
    // This takes model 1's receiver entry offline. With current type 0, both lists still hold all
    // four entries. With type 1, only the online wired entry is left.
    m_manager.SetConnectionState(1, 1, kEntryOfflineByNotice);
    std::vector<DeviceEntry> list;
    ASSERT_TRUE(m_manager.EntriesOfCurrentType(list));
    EXPECT_EQ(list.size(), 4u);
    ASSERT_TRUE(m_manager.OnlineEntriesOfCurrentType(list));
    EXPECT_EQ(list.size(), 4u);

    m_manager.SetCurrentType(1);
    ASSERT_TRUE(m_manager.EntriesOfCurrentType(list));
    EXPECT_EQ(list.size(), 2u);
    ASSERT_TRUE(m_manager.OnlineEntriesOfCurrentType(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mode, 0);
}

TEST_F(DeviceManagerTest, CloseAllLeavesNoCommandInterfaceUntilTheNextEnumeration) {
    m_manager.SetCurrentType(2);
    ASSERT_NE(m_manager.CurrentDevice(), nullptr);
    // CloseAll drops the chosen interface and the ready flag. Queries that need entries fail until
    // enumeration runs again.
    m_manager.CloseAll();
    EXPECT_FALSE(m_manager.isReady());
    EXPECT_EQ(m_manager.CurrentDevice(), nullptr);
    EXPECT_EQ(m_manager.CurrentMode(), -1);
    std::vector<DeviceEntry> list;
    EXPECT_FALSE(m_manager.EntriesOfCurrentType(list));
    std::uint32_t release = 0;
    EXPECT_FALSE(m_manager.ReleaseOfMode(release, 0));
    CommandExchange ex;
    EXPECT_FALSE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex));

    // Enumerate alone leaves the manager not ready; exchanges work only once SetReady has also
    // been called.
    m_manager.Enumerate();
    EXPECT_FALSE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex)) << "not ready yet";
    m_manager.SetReady();
    EXPECT_TRUE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex));
}

TEST_F(DeviceManagerTest, ReceiverWhoseMouseIsOffGivesModeOneButNoCommandInterface) {
    device(kM2Wired)->unplug();
    // The receiver stays enumerated but its mouse is off, so mode 1 is chosen while no command
    // interface is opened.
    device(kM2Receiver)->switchMouse(false);
    refresh(m_manager);
    m_manager.SetCurrentType(2);
    EXPECT_EQ(m_manager.CurrentMode(), 1);
    EXPECT_EQ(m_manager.CurrentDevice(), nullptr);
    EXPECT_TRUE(m_manager.IsTypeConnected(2)) << "the receiver is there and identified";
    CommandExchange ex;
    EXPECT_FALSE(m_session.exchange(encodeReadRequest(Command::ReadReportRate), ex));
}

// Enumeration paths far longer than any fixed buffer, handed through to the simulator.
class LongPathBackend : public HidBackend {
public:
    explicit LongPathBackend(std::shared_ptr<SimulatedHidBackend> inner) : m_inner(std::move(inner)) {}
    bool init() override { return m_inner->init(); }
    std::vector<HidInterfaceInfo> enumerate() override {
        std::vector<HidInterfaceInfo> list = m_inner->enumerate();
        for (HidInterfaceInfo& info : list) info.path = m_prefix + info.path;
        return list;
    }
    std::unique_ptr<HidDevice> openPath(const std::string& path) override {
        // Paths without the full prefix are refused, so opening works only with the path exactly
        // as enumerated; a truncated path would open nothing and leave no entry.
        if (path.compare(0, m_prefix.size(), m_prefix) != 0) return nullptr;
        return m_inner->openPath(path.substr(m_prefix.size()));
    }

private:
    std::shared_ptr<SimulatedHidBackend> m_inner;
    // The 3000-character prefix is added to every enumerated path.
    std::string m_prefix = "/" + std::string(3000, 'p') + "/";
};

TEST(DeviceManagerPaths, PathsOfAnyLengthAreKeptWhole) {
    auto sim = std::make_shared<SimulatedHidBackend>(configsWith({kM1Wired}));
    DeviceManager manager(std::make_shared<LongPathBackend>(sim));
    registerDefaultModels(manager);
    refresh(manager);
    const std::vector<DeviceEntry> entries = manager.entries();
    ASSERT_EQ(entries.size(), 1u);
    // The stored path is longer than the prefix alone, so it was kept whole.
    EXPECT_GT(entries[0].path.size(), 3000u);
    EXPECT_EQ(entries[0].deviceType, 1);
}

TEST(DeviceManagerPaths, BackendThatCannotStartYieldsNothingAndIsTriedAgain) {
    class LateBackend : public HidBackend {
    public:
        explicit LateBackend(std::shared_ptr<SimulatedHidBackend> inner) : m_inner(std::move(inner)) {}
        // init counts its calls and succeeds only from the third on. The manager must therefore
        // call init again on later enumerations before it ever sees the device.
        bool init() override { return ++m_calls >= 3; }
        std::vector<HidInterfaceInfo> enumerate() override { return m_inner->enumerate(); }
        std::unique_ptr<HidDevice> openPath(const std::string& path) override {
            return m_inner->openPath(path);
        }

    private:
        std::shared_ptr<SimulatedHidBackend> m_inner;
        int m_calls = 0;
    };
    DeviceManager manager(
        std::make_shared<LateBackend>(std::make_shared<SimulatedHidBackend>(configsWith({kM1Wired}))));
    registerDefaultModels(manager);
    refresh(manager);  // second init call fails
    EXPECT_TRUE(manager.entries().empty());
    refresh(manager);  // third succeeds
    EXPECT_EQ(manager.entries().size(), 1u);
}

TEST(DeviceManagerAccess, RefusedCommandInterfaceOfASupportedDeviceIsNoted) {
    // Refuses to open the paths it is given, like hidraw nodes without an
    // access rule; everything else goes to the simulated devices.
    class RefusingBackend : public HidBackend {
    public:
        explicit RefusingBackend(std::shared_ptr<SimulatedHidBackend> inner) : m_inner(std::move(inner)) {}
        bool init() override { return true; }
        std::vector<HidInterfaceInfo> enumerate() override { return m_inner->enumerate(); }
        std::unique_ptr<HidDevice> openPath(const std::string& path) override {
            // Paths listed in refused open as nullptr; all others go to the simulator.
            return refused.count(path) ? nullptr : m_inner->openPath(path);
        }
        std::set<std::string> refused;

    private:
        std::shared_ptr<SimulatedHidBackend> m_inner;
    };
    enum class Refuse { Nothing, CommandCollection, OtherCollections };
    struct Case {
        const char* what;
        std::uint16_t pid;  // the one device plugged in
        Refuse refuse;
        bool supported;
        bool expectRefused;
        std::size_t expectEntries;
    };
    const Case cases[] = {
        {"everything opens", kM1Wired, Refuse::Nothing, true, false, 1},
        {"the command collection refuses", kM1Wired, Refuse::CommandCollection, true, true, 0},
        {"the receiver's command collection refuses", kM2Receiver, Refuse::CommandCollection, true, true, 0},
        {"only collections that are not ours refuse", kM1Wired, Refuse::OtherCollections, true, false, 1},
        {"an unsupported device refuses", kM1Wired, Refuse::CommandCollection, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sim = std::make_shared<SimulatedHidBackend>(configsWith({c.pid}));
        auto backend = std::make_shared<RefusingBackend>(sim);
        for (const HidInterfaceInfo& info : sim->enumerate()) {
            // Usage page 1 with usage 0 marks the command collection, the one entries are built
            // from.
            const bool command = info.usagePage == 1 && info.usage == 0;
            if ((c.refuse == Refuse::CommandCollection && command) || (c.refuse == Refuse::OtherCollections && !command))
                backend->refused.insert(info.path);
        }
        DeviceManager manager(backend);
        // The refusal flag starts false and is set only by an enumeration.
        EXPECT_FALSE(manager.accessRefused()) << "nothing enumerated yet";
        // Without registrations the device is unsupported, so a refused open of its command
        // collection is not flagged.
        if (c.supported) registerDefaultModels(manager);
        refresh(manager);
        // The flag is set only when a supported device's command collection cannot be opened.
        // Refusals of other collections neither set it nor lose the entry.
        EXPECT_EQ(manager.accessRefused(), c.expectRefused);
        EXPECT_EQ(manager.entries().size(), c.expectEntries);

        // Access granted (rules installed): the next enumeration opens it and forgets the refusal.
        backend->refused.clear();
        // With every path openable again, the next refresh clears the flag and builds the entry
        // for a supported device.
        refresh(manager);
        EXPECT_FALSE(manager.accessRefused());
        EXPECT_EQ(manager.entries().size(), c.supported ? 1u : 0u);
    }
}

}  // namespace
}  // namespace quorvik::devicetest

namespace quorvik::devicetest {
namespace {

TEST(DeviceManagerInstance, ProcessWideManagerRunsOverAnInjectedBackend) {
    // Instance returns the same object on each call, so state set here stays in place for later
    // tests in the same process.
    DeviceManager& manager = DeviceManager::Instance();
    EXPECT_EQ(&manager, &DeviceManager::Instance());
    manager.setBackend(std::make_shared<SimulatedHidBackend>(configsWith({kM2Receiver})));
    registerDefaultModels(manager);
    refresh(manager);
    manager.SetCurrentType(2);
    EXPECT_EQ(manager.CurrentMode(), 1);
    EXPECT_NE(manager.CurrentDevice(), nullptr);

    // Replacing the backend closes what the previous one opened.
    manager.setBackend(std::make_shared<SimulatedHidBackend>(std::vector<VirtualMouseConfig>{}));
    EXPECT_FALSE(manager.isReady());
    EXPECT_TRUE(manager.entries().empty());
    EXPECT_EQ(manager.CurrentDevice(), nullptr);
    // The process-wide manager keeps its registrations after the test, so they are cleared here.
    manager.ClearSupportedDevices();
}

}  // namespace
}  // namespace quorvik::devicetest
