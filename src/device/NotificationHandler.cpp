// Applies the unsolicited reports: 0xC2 (DPI button) updates the stored stage
// count and stage, 0xC0 (receiver) switches the model online or offline and
// shows the battery it carries.
#include "device/NotificationHandler.h"

#include <array>

#include "base/Text.h"
#include "base/Trace.h"
#include "store/ConfigKeys.h"
#include "store/ProfileSettings.h"

namespace quorvik {

NotificationHandler::NotificationHandler(DeviceSession& session, DeviceSettingsCommands& settings)
    : m_session(session), m_settings(settings) {}

// The result of ReadNotification is ignored on purpose: the receiver path copies the notice into
// the report yet returns false. A read that produced nothing leaves the zero-filled report, which
// decodes to no handled kind. type is set by the manager to the current model or to the receiver's
// model.
NotificationKind NotificationHandler::HandleNotification() {
    std::array<std::uint8_t, DeviceManager::kNotificationSize> report{};
    int type = 0;
    m_session.manager().ReadNotification(report.data(), type);
    // A first byte of 0 means nothing was read, so only real reports are traced, six bytes each.
    if (report[0] != 0)
        trace(format("mouse notify data: %02X %02X %02X %02X %02X %02X", report[0], report[1], report[2],
                     report[3], report[4], report[5]));

    const Notification notice = decodeNotification(report);
    if (notice.kind == NotificationKind::DpiChange) handleDpiChange(notice);
    if (notice.kind == NotificationKind::Connection) handleConnection(notice, type);
    return notice.kind;
}

void NotificationHandler::handleDpiChange(const Notification& notice) {
    DeviceEvents& events = m_session.events();
    // Only a change from the last seen value is stored and announced; a repeated notice with the
    // same count does nothing.
    if (notice.stageCount != m_lastDpiCount) {
        m_lastDpiCount = notice.stageCount;
        m_session.settings().writeInt(configkey::kDpiCount, notice.stageCount);
        events.dpiStageCountChanged(notice.stageCount);
    }
    if (notice.currentStage != m_lastDpiStage) {
        m_lastDpiStage = notice.currentStage;
        // One settings object serves both the write and the read, so both use the same profile.
        const ProfileSettings settings = m_session.settings();
        settings.writeInt(configkey::kDpiIndex, notice.currentStage);
        // The DPI shown is the stored value of the new stage, e.g. stage 2 reads the record under
        // stageValueKey(2).
        const int dpi = settings.readInt(configkey::stageValueKey(notice.currentStage));
        events.dpiStageChanged(notice.currentStage, dpi);
    }
}

void NotificationHandler::handleConnection(const Notification& notice, int type) {
    DeviceManager& manager = m_session.manager();
    DeviceEvents& events = m_session.events();
    events.closeHelperWindows();
    if (notice.online) {
        // The mode shown and recorded follows the manager's current mode, not the notice.
        const bool receiver = manager.CurrentMode() == kModeReceiver;
        const int mode = receiver ? kModeReceiver : kModeWired;
        events.showMouseOnline(type, mode,
                               receiver ? DeviceText::ConnectedReceiver : DeviceText::ConnectedWired);
        manager.SetConnectionState(type, mode, kEntryOnline);
        // Pages refresh at once, then again after the reread. The reread also returns true when
        // this model was already read in this run, so the second refresh can run with no new data.
        events.refreshPages();
        if (m_settings.ReadDeviceConfigAfterReconnect()) events.refreshPages();
    } else {
        // An offline notice is always recorded against the receiver mode. The poll then reads
        // every receiver of the current model for a connection notice that may already be pending.
        manager.SetConnectionState(type, kModeReceiver, kEntryOfflineByNotice);
        manager.PollDongleConnection();
        events.showMouseOffline(type);
    }
    // A battery level of 0 means the notice carries none, and the display is left as it is.
    if (notice.batteryLevel != 0) events.showBattery(notice.batteryLevel, notice.chargingState);
}

}  // namespace quorvik
