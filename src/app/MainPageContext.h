// The context the main window gives every page: the store, the current
// profile of the device session, the worker's queue, and three narrow hooks
// for what only the window holds (the please-wait notice, the owner window of
// a page's dialogs, the DPI pop-up). One object shared by all pages.
#pragma once

#include "device/DeviceSession.h"
#include "device/TaskQueue.h"
#include "store/SettingsStore.h"
#include "ui/pages/PageContext.h"

#include <functional>

namespace quorvik {

class MainPageContext final : public PageContext {
public:
    struct Hooks {
        std::function<void()> showSaveWait;
        std::function<DUI::HWND()> ownerWindow;
        std::function<DPIMsgDlg*()> dpiPopup;
    };

    MainPageContext(SettingsStore& store, DeviceSession& session, TaskQueue& queue, Hooks hooks)
        : m_store(store), m_session(session), m_queue(queue), m_hooks(std::move(hooks)) {}

    SettingsStore& store() override { return m_store; }
    int currentProfile() override { return m_session.currentProfile(); }
    void enqueueTask(int code) override { m_queue.enqueueTask(code); }
    void showSaveWait() override {
        if (m_hooks.showSaveWait) m_hooks.showSaveWait();
    }
    DUI::HWND ownerWindow() override { return m_hooks.ownerWindow ? m_hooks.ownerWindow() : 0; }
    ModelSources modelSources() override;
    DPIMsgDlg* dpiPopup() override { return m_hooks.dpiPopup ? m_hooks.dpiPopup() : nullptr; }

private:
    SettingsStore& m_store;
    DeviceSession& m_session;
    TaskQueue& m_queue;
    Hooks m_hooks;
};

}  // namespace quorvik
