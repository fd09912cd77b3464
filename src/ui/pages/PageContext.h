// What a page of the main window works with, given to it at construction:
// the store and the profile it edits, the worker's task queue, the
// please-wait notice, the owner of its dialogs, the model's description
// sources and the DPI pop-up. The main window gives every page the same
// context; tests give a small fake. A page never reaches back into the window.
#pragma once

#include "model/ModelSources.h"
#include "ui/toolkit/Messages.h"

namespace quorvik {

class DPIMsgDlg;
class SettingsStore;

class PageContext {
public:
    virtual ~PageContext() = default;

    // The store every value of a page is read from and written to.
    virtual SettingsStore& store() = 0;
    // The profile shown (1..4); every value of a page belongs to it.
    virtual int currentProfile() = 0;
    // Appends a device task code to the worker's queue. Never blocks.
    virtual void enqueueTask(int code) = 0;
    // Shows the please-wait notice when the model asks for it (the context
    // checks show_savetips).
    virtual void showSaveWait() = 0;
    // Owner of a page's message boxes and dialogs (UI thread).
    virtual DUI::HWND ownerWindow() = 0;
    // Where the model's description file and its factory values are read.
    virtual ModelSources modelSources() = 0;
    // The identifier of the device chosen in the device list (0 when none);
    // models above 200 take smaller play counts for macros.
    virtual int selectedDeviceType() = 0;
    // The DPI pop-up, or nullptr while it does not exist.
    virtual DPIMsgDlg* dpiPopup() = 0;
    // The button whose macro the worker uploads with the next key table
    // (the button page sets it when a macro is assigned).
    virtual void setPendingMacroKey(int keyCode) = 0;
    // The lighting mode the worker sends with the next lighting command (the
    // lighting page sets it to the mode it shows).
    virtual void setCurrentLightMode(int mode) = 0;

    // Every change a user makes on a page ends the same way, once its value
    // is in the store: the worker is asked to send it (`task`) and the
    // please-wait notice shows.
    void settingChanged(int task) {
        enqueueTask(task);
        showSaveWait();
    }
};

}  // namespace quorvik
