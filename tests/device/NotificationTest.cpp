// Reports the mouse and the receivers send by themselves: the DPI button, the
// wireless mouse switched off and on, its battery; and the receiver poll.
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"

namespace quorvik::devicetest {
namespace {

using NotificationTest = DeviceFixture;

// Scans the manager's entries for the first one with this pid. If none matches it returns a
// default-constructed entry, so a missing receiver fails the test on its fields instead of
// crashing.
DeviceEntry entryOf(const DeviceManager& manager, std::uint16_t pid) {
    for (const DeviceEntry& e : manager.entries())
        if (e.pid == pid) return e;
    return {};
}

// With the cable unplugged and the receiver's mouse off, type 1 has no current device. The turn
// then listens to the receivers until the mouse comes back, and commands flow through the receiver
// again.
TEST_F(NotificationTest, ReceiverWhoseMouseIsOffIsHeardWhenTheMouseComesBack) {
    device(kM1Wired)->unplug();
    device(kM1Receiver)->switchMouse(false);
    refresh(m_manager);
    m_manager.SetCurrentType(1);
    ASSERT_EQ(m_manager.CurrentMode(), 1);
    ASSERT_EQ(m_manager.CurrentDevice(), nullptr);
    // With no current device, sending the report rate has nowhere to go, so it fails.
    EXPECT_FALSE(m_settings.SendReportRate());

    // Idle turns listen to the two receivers (one listen each) and hear nothing.
    m_events.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::None);
    // The limit allows one listen timeout for each of the two receivers plus 70 ms of slack. For
    // example, a 100 ms timeout would give (200 + 70) / 1000 = 0.27 s.
    EXPECT_LT(secondsSince(start), (2 * DeviceManager::kReceiverListenTimeoutMs + 70) / 1000.0);
    EXPECT_TRUE(m_events.calls().empty());

    device(kM1Receiver)->switchMouse(true);  // C0 01 50 00
    // The command count is taken before the notice. The later greater-than check then proves the
    // receiver was identified again rather than its old info being reused.
    const int identifiesBefore = device(kM1Receiver)->commandsCarriedOut();
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::Connection);
    const DeviceEntry receiver = entryOf(m_manager, kM1Receiver);
    EXPECT_EQ(receiver.state, kEntryOnline);
    EXPECT_TRUE(receiver.info.mouseOnline()) << "identified again";
    EXPECT_GT(device(kM1Receiver)->commandsCarriedOut(), identifiesBefore);

    // The order matters: helpers close first, then the online event, then a page refresh. A second
    // refresh follows the configuration read, and the battery event comes last.
    const std::vector<std::string> calls = m_events.calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "closeHelpers");
    EXPECT_EQ(calls[1], "online 1 1 52");
    EXPECT_EQ(calls[2], "refreshPages");
    EXPECT_EQ(m_events.count("refreshPages"), 2) << "again after the configuration read";
    EXPECT_EQ(calls.back(), "battery 80 0");
    EXPECT_EQ(m_events.count("failure"), 0);

    // The receiver carries commands again.
    ASSERT_NE(m_manager.CurrentDevice(), nullptr);
    // After the reconnect, a setting sent through the manager reaches the simulated receiver.
    setConfig("report_rate", 0x08);
    EXPECT_TRUE(m_settings.SendReportRate());
    EXPECT_EQ(device(kM1Receiver)->settings().reportRate, 0x08);
}

// Only the receiver serves type 2 here, so an offline notice through it leaves the type
// unconnected and clears the current device.
TEST_F(NotificationTest, OfflineNoticeThroughTheCurrentReceiverTakesItOffline) {
    device(kM2Wired)->unplug();
    refresh(m_manager);
    m_manager.SetCurrentType(2);
    ASSERT_NE(m_manager.CurrentDevice(), nullptr);
    device(kM2Receiver)->switchMouse(false);  // C0 00 00 00
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::Connection);
    EXPECT_EQ(m_events.calls(), (std::vector<std::string>{"closeHelpers", "offline 2"}))
        << "no battery shown for a notice without one";
    EXPECT_EQ(entryOf(m_manager, kM2Receiver).state, kEntryOfflineByNotice);
    EXPECT_EQ(m_manager.CurrentDevice(), nullptr);
    // With the current receiver gone, the test expects the mode to fall back to 1.
    EXPECT_EQ(m_manager.CurrentMode(), 1);
    EXPECT_FALSE(m_manager.IsTypeConnected(2));

    // Switching the mouse back on makes the receiver both connected and current again.
    device(kM2Receiver)->switchMouse(true);
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::Connection);
    EXPECT_TRUE(m_manager.IsTypeConnected(2));
    EXPECT_NE(m_manager.CurrentDevice(), nullptr);
}

// A battery notice for an online mouse gives exactly one online event, and the battery event ends
// the list.
TEST_F(NotificationTest, BatteryNoticeOfAnOnlineMouseShowsItsLevel) {
    device(kM1Wired)->unplug();
    refresh(m_manager);
    m_manager.SetCurrentType(1);
    device(kM1Receiver)->setBattery(90, 0);  // C0 01 5A 00
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::Connection);
    EXPECT_EQ(m_events.count("online 1 1 52"), 1);
    EXPECT_EQ(m_events.calls().back(), "battery 90 0");
}

// The first press emits the stage count and then the stage. A later press with the same count
// emits only the stage. Both presses store the values in config.
TEST_F(NotificationTest, DpiButtonStoresTheNewStageAndCount) {
    m_manager.SetCurrentType(1);         // wired; factory: 4 stages, stage 1
    device(kM1Wired)->pressDpiButton();  // C2 24
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::DpiChange);
    EXPECT_EQ(config("dpi_count"), "4");
    EXPECT_EQ(config("dpi_index"), "2");
    EXPECT_EQ(m_events.calls(), (std::vector<std::string>{"dpiCount 4", "dpiStage 2 2400"}));

    m_events.clear();
    device(kM1Wired)->pressDpiButton();  // C2 34: the count is unchanged
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::DpiChange);
    EXPECT_EQ(config("dpi_index"), "3");
    EXPECT_EQ(m_events.calls(), (std::vector<std::string>{"dpiStage 3 3200"}));
}

// A DPI press is pending, but after CloseAll reading a notification fails. The handler then
// reports None and raises no events.
TEST_F(NotificationTest, NothingIsReadWhileTheManagerIsNotReady) {
    m_manager.SetCurrentType(1);
    device(kM1Wired)->pressDpiButton();
    m_manager.CloseAll();
    std::array<std::uint8_t, 65> report{};
    int type = -1;
    EXPECT_FALSE(m_manager.ReadNotification(report.data(), type));
    EXPECT_EQ(m_notifications.HandleNotification(), NotificationKind::None);
    EXPECT_TRUE(m_events.calls().empty());
}

// A poll touches only the current model's receiver. Type 1 stays connected because the cable still
// serves it.
TEST_F(NotificationTest, ReceiverPollMarksTheModelsReceiversOfflineOrOnline) {
    m_manager.SetCurrentType(1);  // the cable is current; the receiver is only polled
    device(kM1Receiver)->switchMouse(false);
    m_manager.PollDongleConnection();
    EXPECT_EQ(entryOf(m_manager, kM1Receiver).state, kEntryOfflineByPoll);
    EXPECT_TRUE(m_manager.IsTypeConnected(1));
    EXPECT_EQ(entryOf(m_manager, kM2Receiver).state, kEntryOnline) << "other models are not polled";

    device(kM1Receiver)->switchMouse(true);
    m_manager.PollDongleConnection();
    EXPECT_EQ(entryOf(m_manager, kM1Receiver).state, kEntryOnline);
}

}  // namespace
}  // namespace quorvik::devicetest
