// Test fixture for the flows on one mouse: the main window started with the
// simulated wired mouse alone, its model opened, and every command the mouse
// receives from then on recorded in order (MainWindowFixture::commands).
#pragma once

#include "MainWindowFixture.h"

#include <memory>
#include <vector>

namespace quorvik::test {

class WiredMouseFixture : public MainWindowFixture {
protected:
    static constexpr int kWiredModel = 2;  // the wired mouse of the simulated pair

    // The simulated mice without the first: the wired mouse alone.
    static std::vector<VirtualMouseConfig> wiredMice() {
        std::vector<VirtualMouseConfig> mice = simulatedMice();
        mice.erase(mice.begin());
        return mice;
    }

    // Starts with the wired mouse alone, opens its model and records its commands.
    void startWired() {
        start(wiredMice());
        ASSERT_TRUE(waitForDiscovery());
        ASSERT_TRUE(list().userOpen(rowOf(kWiredModel)));
        ASSERT_TRUE(waitForWorker());
        mouse = sim->device(0);
        recordCommands(0);
    }

    std::shared_ptr<VirtualDevice> mouse;
};

}  // namespace quorvik::test
