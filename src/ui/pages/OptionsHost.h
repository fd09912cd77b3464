// What the options page asks of the main window beyond the shared page
// context: the language switch shown on every control of every page, the
// one factory-reset path (question, read-once set emptied, task 20), and the
// mouse's firmware version for the version label. The main window's page
// context implements it; tests give a recording fake.
#pragma once

#include "update/UpdateFlow.h"

#include <string>

namespace quorvik {

class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // UI thread. Every control of the window and of every page takes its
    // text in the current language again (the window's re-apply message).
    virtual void reapplyLanguage() = 0;
    // UI thread. The restore-defaults action: a notice without a connected
    // mouse, else a question and, when confirmed, the factory reset.
    virtual void restoreFactorySettings() = 0;
    // Any thread. The firmware version text of the mouse shown ("105"),
    // empty while none is connected or none was read.
    virtual std::string firmwareVersionText() = 0;
    // UI thread. The update buttons: the program's or the mouse's check runs
    // on the worker (the answer comes back through showUpdateCheck).
    virtual void checkForUpdate(UpdateKind kind) = 0;
    // Whether the model shown has a firmware address to ask.
    virtual bool modelHasFirmwareLink() = 0;
    // UI thread. A one-button notice with these texts.
    virtual void showNotice(int captionId, int textId) = 0;
};

}  // namespace quorvik
