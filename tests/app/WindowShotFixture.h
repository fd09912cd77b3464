// Shared set-up of the main window's screenshot tests: a temporary home for
// the settings file and the database, the window created over the simulated
// mice and drawn by the Qt backend off-screen, and waits that let the event
// loop deliver what the worker posts.
#pragma once

#include "NoUpdateServer.h"
#include "../ui/qt/DialogShotFixture.h"

#include "app/DeviceMainDlg.h"
#include "app/Simulation.h"
#include "base/FileIo.h"
#include "config/AppFolders.h"
#include "config/ConfigLoader.h"
#include "config/RegistryValues.h"
#include "store/SettingsStore.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DUI::test {

class WindowShotFixture : public DialogShotFixture {
protected:
    void SetUp() override {
        DialogShotFixture::SetUp();
        char pattern[] = "/tmp/quorvik-shots-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        ASSERT_TRUE(quorvik::loadStartupConfig());
        quorvik::readRegistryInt("LCID");  // the settings file exists from the first start on
        quorvik::createFolderPath(quorvik::UserDataFolder() + "db");  // as the start-up does
    }
    void TearDown() override {
        if (window) window->DestroyWindow();
        window.reset();
        quorvik::SettingsStore::instance().close();
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + m_root + "'").c_str());
        DialogShotFixture::TearDown();
    }

    // Creates and shows the main window over `mice`; its initialisation starts the worker.
    void start(const std::vector<quorvik::VirtualMouseConfig>& mice = quorvik::simulatedMice()) {
        sim = std::make_shared<quorvik::SimulatedHidBackend>(mice);
        manager = std::make_unique<quorvik::DeviceManager>(sim);
        quorvik::MainWindowServices services = quorvik::simulatedServices(sim, *manager);
        services.store = &quorvik::SettingsStore::instance();
        services.updates = quorvik::test::noUpdateServer();
        window = std::make_unique<quorvik::DeviceMainDlg>(services);
        ASSERT_NE(window->Create(0, Manager::GetDeviceName(), quorvik::DeviceMainDlg::kWindowStyle, 0,
                                 {0, 0, quorvik::mainwnd::kDesignWidth, quorvik::mainwnd::kDesignHeight}),
                  0u);
        window->ShowWindow(SW_SHOWNORMAL);
    }

    bool waitFor(const std::function<bool()>& done, int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done()) return true;
        }
        return done();
    }

    // Until every task queued so far has finished (see the headless fixture).
    bool waitForWorker() {
        if (!waitFor([&] { return window->taskQueue().empty(); })) return false;
        const auto turns = window->idleTurns();
        return waitFor([&] { return window->idleTurns() > turns && window->taskQueue().empty(); });
    }

    std::string m_root;
    std::shared_ptr<quorvik::SimulatedHidBackend> sim;
    std::unique_ptr<quorvik::DeviceManager> manager;
    std::unique_ptr<quorvik::DeviceMainDlg> window;
};

}  // namespace DUI::test
