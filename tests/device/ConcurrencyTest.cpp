// The window thread asks the manager while the worker refreshes it: queries
// must never read entries a refresh is destroying (run under TSan too).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DeviceTestSupport.h"

namespace quorvik::devicetest {
namespace {

TEST(DeviceManagerConcurrency, QueriesWhileTheWorkerEnumeratesAndSendsCommands) {
    auto backend = std::make_shared<SimulatedHidBackend>();
    DeviceManager manager(backend);
    registerDefaultModels(manager);
    refresh(manager);
    manager.SetCurrentType(1);

    std::atomic<bool> done{false};
    std::atomic<int> refreshes{0};
    std::thread worker([&] {
        std::array<std::uint8_t, 33> request{};
        request[1] = 0x12;
        for (int i = 0; i < 60; ++i) {
            refresh(manager);
            // A fresh copy is sent each round, since SendCommand is handed a writable buffer.
            auto buffer = request;
            manager.SendCommand(buffer.data(), buffer.size());
            std::array<std::uint8_t, 65> report{};
            int type = 0;
            // The arguments 1, 1 name type 1 in mode 1, its receiver entry. Flipping it each round
            // changes the size of the online lists the main thread reads.
            manager.SetConnectionState(1, 1, i % 2 == 0 ? kEntryOnline : kEntryOfflineByNotice);
            manager.PollDongleConnection();
            // Rounds 0, 6, ..., 54, ten in all, also wait for a notification.
            if (i % 6 == 0) (void)manager.ReadNotification(report.data(), type);  // kNotificationTimeoutMs each
            ++refreshes;
        }
        done = true;
    });

    // The window thread: every query of the device list and the open-model check.
    int answered = 0;
    // The main thread plays the window thread and queries until the worker finishes. Every check
    // here reads entries that a concurrent refresh may be replacing.
    while (!done) {
        std::vector<DeviceEntry> list;
        if (manager.EntriesOfCurrentType(list)) {
            for (const DeviceEntry& e : list) {
                EXPECT_EQ(e.deviceType, 1);
                EXPECT_FALSE(e.path.empty());
            }
        }
        manager.OnlineEntriesOfCurrentType(list);
        const int mode = manager.CurrentMode();
        // -1 is the mode when no command interface is chosen; 0 is wired and 1 is receiver.
        EXPECT_TRUE(mode >= -1 && mode <= 1);
        manager.IsTypeConnected(1);
        std::uint32_t release = 0;
        manager.ReleaseOfMode(release, 0);
        int vid = 0, pid = 0;
        manager.CurrentVidPid(vid, pid);
        // The default set has four entries, indexed 0 to 3.
        for (const DeviceEntry& e : manager.entries()) EXPECT_LT(e.index, 4);
        manager.SetCurrentType(1);
        ++answered;
    }
    worker.join();
    EXPECT_EQ(refreshes.load(), 60);
    EXPECT_GT(answered, 0);
}

TEST(DeviceManagerConcurrency, DeviceUnpluggedWhileTheWorkerSendsNeverCrashes) {
    auto backend = std::make_shared<SimulatedHidBackend>();
    DeviceManager manager(backend);
    registerDefaultModels(manager);
    refresh(manager);
    manager.SetCurrentType(2);
    std::shared_ptr<VirtualDevice> wired = backend->findDevice(kVid, kM2Wired);

    std::atomic<bool> done{false};
    // The plugger toggles the model 2 wired device 20 times, 2 ms apart. Meanwhile the main thread
    // keeps sending and re-enumerates on every tenth send.
    std::thread plugger([&] {
        for (int i = 0; i < 20; ++i) {
            wired->unplug();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            wired->plug();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        done = true;
    });
    int sent = 0;
    while (!done) {
        std::array<std::uint8_t, 33> buffer{};
        buffer[1] = 0x12;
        // Results during the churn are ignored; only a crash or a race fails the test.
        manager.SendCommand(buffer.data(), buffer.size());
        if (++sent % 10 == 0) refresh(manager);
    }
    plugger.join();
    // After one more plug and enumeration, the final send must find a working interface again.
    wired->plug();
    refresh(manager);
    std::array<std::uint8_t, 33> buffer{};
    buffer[1] = 0x12;
    EXPECT_TRUE(manager.SendCommand(buffer.data(), buffer.size()));
}

}  // namespace
}  // namespace quorvik::devicetest
