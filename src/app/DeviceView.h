// What the device controller shows, and the little it asks back: the views of
// the device situation, the device list, the model's description, the pages
// and the pop-ups. The main window implements it; a test of the controller can
// fake it. Unless a function says otherwise it is called on the worker thread,
// so an implementation sets controls only through their thread-safe setters
// and marshals window operations.
#pragma once

#include "device/DeviceEntry.h"
#include "device/DeviceEvents.h"
#include "model/DeviceDescription.h"
#include "model/ModelDescriptionLoader.h"
#include "update/UpdateFlow.h"

#include <vector>

namespace quorvik {

// The update flow reports through the same view (UpdateView, on the worker).
class DeviceView : public UpdateView {
public:
    virtual ~DeviceView() = default;

    // --- The device situation ----------------------------------------------------------
    // The status text (the language text of `text`). Any thread.
    virtual void showStatus(DeviceText text) = 0;
    // The home page with the not-connected picture and text, no model open.
    virtual void showNoDeviceView() = 0;
    // The home page with the device list, no model open: a device is connected.
    virtual void showDeviceListView() = 0;
    // The settings page, when it shows, gives way to the page of the selected tab.
    virtual void leaveSettingsPage() = 0;
    // The wireless mouse of a model came online: status, its row online in
    // `mode`, the model's frame and the key tab.
    virtual void showMouseOnline(int deviceType, int mode, DeviceText status) = 0;
    // It went offline: its row offline, the home page with the rows still
    // online, or the no-device view when none is.
    virtual void showMouseOffline(int deviceType) = 0;

    // --- The device list ---------------------------------------------------------------
    // Every row offline, then the row of each entry with a model with its
    // mode, state and release version.
    virtual void showDeviceRows(const std::vector<DeviceEntry>& entries) = 0;
    // The model of every row, in the list's order.
    virtual std::vector<int> deviceRowTypes() = 0;
    // Selects the first row of `deviceType` when there is one; the model of
    // the row selected afterwards (0 when none is).
    virtual int selectDeviceRow(int deviceType) = 0;
    // The row of a model shows it offline through its receiver.
    virtual void showRowOffline(int deviceType) = 0;
    // The battery control; the row's battery cell of a model. Any thread.
    virtual void showBattery(int level, int charging) = 0;
    virtual void showDeviceListBattery(int deviceType, int charging, int level) = 0;
    // Battery control back to (its level, 100), the row's cell to (its charging state, 100).
    virtual void resetBatteryDisplay(int deviceType) = 0;

    // --- The model shown and its pages -------------------------------------------------
    // The model's description as read (`sections`: what its file held) is
    // applied to the frame and handed to every page. Any thread.
    virtual void showDescription(const DeviceDescription& description, const ModelSections& sections) = 0;
    // Every page from the store, for the current profile.
    virtual void fillPages() = 0;
    // The lighting page alone, after the mouse's lighting was read back.
    virtual void fillLightingPage() = 0;
    // Makes sure the model's store has profiles and one is current (see
    // loadProfiles); false when no profile is current afterwards.
    virtual bool loadProfiles() = 0;
    // What the pages write into the current profile when the mouse goes back
    // to its factory state: everything of a new profile, or only the DPI
    // stages (which the performance page then shows again).
    enum class Defaults { WholeProfile, DpiStages };
    virtual void writePageDefaults(Defaults which) = 0;
    // The identity of the current interface, for the pages.
    virtual void showDeviceIdentity(int sensorId, int reportRateCount) = 0;
    // The mouse's DPI button changed the stage count or the current stage.
    virtual void dpiStageCountChanged(int count) = 0;
    virtual void dpiStageChanged(int stage, int dpi) = 0;

    // --- Pop-ups and messages ------------------------------------------------------------
    // Closes or hides every transient pop-up.
    virtual void closeHelperWindows() = 0;
    // Posts the notice that the model's settings cannot be saved. Any thread.
    virtual void postStoreUnavailable() = 0;
    // Posts the notice that a macro reached the mouse cut: only its first
    // `stepsSent` of `stepCount` steps. Any thread.
    virtual void postMacroCut(int stepsSent, int stepCount) = 0;
    // Posts a device-change message, which the window answers with the
    // controller's onDeviceChangeMessage. The hot-plug source's thread.
    virtual void postDeviceChange() = 0;
};

}  // namespace quorvik
