// The device controller with no window at all: a recording view stands in for
// the main window, the simulated mice for the devices. What it shows after
// discovery, with and without mice, and a model the user opens.
#include "NoUpdateServer.h"
#include "app/DeviceController.h"
#include "app/Simulation.h"
#include "base/FileIo.h"
#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "config/DeviceConfigSink.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvik::test {
namespace {

constexpr int kModelM1 = 1;  // through its receiver in the simulated set
constexpr int kModelM2 = 2;  // on its cable

// Records every call as a line, and keeps a device list of two rows (models
// 1 and 2) with a selection, as the window's list does.
class RecordingView : public DeviceView {
public:
    std::vector<std::string> calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool called(const std::string& line) {
        const std::vector<std::string> all = calls();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }
    int selectedRow() {
        std::lock_guard lock(m_mutex);
        return m_rows[m_selected];
    }
    std::string lastDescription() {
        std::lock_guard lock(m_mutex);
        return m_modelName;
    }

    void showStatus(DeviceText text) override { add("status " + std::to_string(static_cast<int>(text))); }
    void showNoDeviceView() override { add("noDevice"); }
    void showDeviceListView() override { add("deviceList"); }
    void leaveSettingsPage() override { add("leaveSettings"); }
    void showMouseOnline(int type, int, DeviceText) override { add("online " + std::to_string(type)); }
    void showMouseOffline(int type) override { add("offline " + std::to_string(type)); }
    void showDeviceRows(const std::vector<DeviceEntry>& entries) override {
        add("rows " + std::to_string(entries.size()));
    }
    std::vector<int> deviceRowTypes() override { return m_rows; }
    int selectDeviceRow(int type) override {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i] == type) {
                m_selected = i;
                break;
            }
        return m_rows[m_selected];
    }
    void showRowOffline(int type) override { add("rowOffline " + std::to_string(type)); }
    void showBattery(int, int) override { add("battery"); }
    void showDeviceListBattery(int, int, int) override {}
    void resetBatteryDisplay(int) override {}
    void showDescription(const DeviceDescription& description, const ModelSections&) override {
        add("description " + description.modelName);
        std::lock_guard lock(m_mutex);
        m_modelName = description.modelName;
    }
    void fillPages() override { add("fill"); }
    void fillLightingPage() override { add("fill lighting"); }
    bool loadProfiles() override {
        add("profiles");
        return true;
    }
    void writePageDefaults(Defaults) override { add("defaults"); }
    void showDeviceIdentity(int, int) override {}
    void dpiStageCountChanged(int) override {}
    void dpiStageChanged(int, int) override {}
    void closeHelperWindows() override { add("closeHelpers"); }
    void postStoreUnavailable() override { add("storeUnavailable"); }
    void postMacroCut(int sent, int total) override {
        add("macroCut " + std::to_string(sent) + " " + std::to_string(total));
    }
    void postDeviceChange() override { add("deviceChange"); }
    void showCheck(UpdateKind, UpdateCheck, const std::string&) override { add("updateCheck"); }
    void offerUpdate(UpdateKind) override { add("updateOffer"); }
    void downloadProgress(int) override {}
    void firmwareProgress(int, int) override {}
    void updateEnded(UpdateKind, UpdateOutcome) override { add("updateEnded"); }
    bool startInstaller(const std::string&) override { return false; }

private:
    void add(std::string line) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(line));
    }

    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    const std::vector<int> m_rows{kModelM1, kModelM2};
    std::size_t m_selected = 0;
    std::string m_modelName;
};

// The late pass over config.xml, as the window runs it: the supported
// devices go to the controller's manager; the list keeps the view's two rows,
// which are config.xml's two models.
class ManagerSink : public DeviceConfigSink {
public:
    explicit ManagerSink(DeviceManager& manager) : m_manager(manager) {}
    void clearDeviceList() override {}
    void addDevice(const std::string&, int, const std::string&) override {}
    void clearSupportedDevices() override { m_manager.ClearSupportedDevices(); }
    void registerSupportedDevice(int vid, int pid, const std::string& name, int deviceType, int mode,
                                 const std::string& devId) override {
        m_manager.AddSupportedDevice({vid, pid, name, deviceType, mode, devId});
    }
    void setVersionTitle(const std::string&) override {}
    void registerDeviceNotifications() override {}

private:
    DeviceManager& m_manager;
};

class DeviceControllerTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvik-controller-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        setProgramFolderOverride(std::string(QUORVIK_SOURCE_DIR) + "/data/");
        ASSERT_TRUE(loadStartupConfig());
        m_savedLanguage = CurrentLanguageId();
        setCurrentLanguageId(1033);
        readRegistryInt("LCID");  // the settings file exists from the first start on
        createFolderPath(UserDataFolder() + "db");
        // What every start of the window saves before discovery.
        writeRegistryInt("DeviceType", kAnyModelType);
    }

    void TearDown() override {
        controller.reset();
        appConfig().modes.clear();
        SettingsStore::instance().close();
        setCurrentLanguageId(m_savedLanguage);
        setProgramFolderOverride("");
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    void start(const std::vector<VirtualMouseConfig>& mice) {
        sim = std::make_shared<SimulatedHidBackend>(mice);
        manager = std::make_unique<DeviceManager>(sim);
        MainWindowServices services = simulatedServices(sim, *manager);
        services.store = &SettingsStore::instance();
        services.updates = quorvik::test::noUpdateServer();
        controller = std::make_unique<DeviceController>(services, view);
        ManagerSink sink(controller->manager());
        ASSERT_TRUE(loadDeviceConfig(sink));
        controller->start();
    }

    // Until every task queued so far has finished.
    bool settled(int ms = 8000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        auto waitFor = [&](auto done) {
            while (!done()) {
                if (std::chrono::steady_clock::now() > until) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return true;
        };
        if (!waitFor([&] { return controller->taskQueue().empty(); })) return false;
        const std::uint64_t turns = controller->idleTurns();
        return waitFor([&] { return controller->idleTurns() > turns && controller->taskQueue().empty(); });
    }

    RecordingView view;
    std::shared_ptr<SimulatedHidBackend> sim;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<DeviceController> controller;
    std::string m_root;
    int m_savedLanguage = 1033;
};

TEST_F(DeviceControllerTest, DiscoveryShowsTheListAndChoosesTheFirstModelFound) {
    start(simulatedMice());
    ASSERT_TRUE(settled());

    EXPECT_TRUE(controller->devicePresent());
    EXPECT_TRUE(controller->deviceConnected());
    // The saved 101 has no row: the first row with a device is chosen, both
    // by the controller and on the view's list.
    EXPECT_EQ(controller->selectedDeviceType(), kModelM1);
    EXPECT_EQ(view.selectedRow(), kModelM1);
    EXPECT_EQ(readRegistryInt("DeviceType"), kModelM1);
    EXPECT_EQ(controller->connectionText(), DeviceText::ConnectedReceiver);
    EXPECT_TRUE(view.called("deviceList"));
    EXPECT_FALSE(view.called("noDevice"));
    EXPECT_TRUE(view.called("profiles"));
    EXPECT_TRUE(view.called("fill"));
    // The model's description is read, shown, and kept for the window.
    EXPECT_FALSE(view.lastDescription().empty());
    EXPECT_EQ(controller->description().modelName, view.lastDescription());
    EXPECT_TRUE(SettingsStore::instance().isOpen());
    EXPECT_FALSE(view.called("storeUnavailable"));
}

TEST_F(DeviceControllerTest, WithoutMiceTheNoDeviceViewShowsAndNoModelLoads) {
    start({});
    ASSERT_TRUE(settled());

    EXPECT_FALSE(controller->devicePresent());
    EXPECT_FALSE(controller->deviceConnected());
    EXPECT_EQ(controller->connectionText(), DeviceText::NotConnected);
    EXPECT_TRUE(view.called("noDevice"));
    EXPECT_TRUE(view.called("status 50"));
    EXPECT_FALSE(view.called("deviceList"));
    EXPECT_TRUE(view.lastDescription().empty());
    EXPECT_FALSE(view.called("fill"));
    // The situation changed: pop-ups close, the settings page gives way.
    EXPECT_TRUE(view.called("closeHelpers"));
    EXPECT_TRUE(view.called("leaveSettings"));
}

TEST_F(DeviceControllerTest, OpeningAModelNeedsItsDeviceAndSwitchesThroughTheWorker) {
    start(simulatedMice());
    ASSERT_TRUE(settled());
    const std::string first = view.lastDescription();
    view.clear();

    // A model with no device connected: nothing changes, nothing is shown
    // (the worker's idle read may still report the battery meanwhile).
    EXPECT_FALSE(controller->openModel(99));
    for (const std::string& line : view.calls())
        EXPECT_TRUE(line.rfind("status", 0) != 0 && line.rfind("description", 0) != 0) << line;
    EXPECT_EQ(controller->selectedDeviceType(), kModelM1);
    EXPECT_EQ(readRegistryInt("DeviceType"), kModelM1);

    // The wired model: its description at once, the rest by the worker.
    ASSERT_TRUE(controller->openModel(kModelM2));
    EXPECT_EQ(controller->selectedDeviceType(), kModelM2);
    EXPECT_TRUE(view.called("status 51"));
    EXPECT_NE(view.lastDescription(), first);
    ASSERT_TRUE(settled());
    EXPECT_EQ(manager->CurrentMode(), kModeWired);
    EXPECT_TRUE(view.called("profiles"));
    EXPECT_TRUE(view.called("fill"));
    EXPECT_EQ(readRegistryInt("DeviceType"), kModelM2);
}

}  // namespace
}  // namespace quorvik::test
