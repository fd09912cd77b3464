/*
 * Builds a simulated run: it picks which virtual mice exist, and it makes main-window services
 * whose hot-plug source registers its callback with the shared simulated backend.
 */
#include "app/Simulation.h"

#include "device/SimulatedHotPlugSource.h"

namespace quorvik {

std::vector<VirtualMouseConfig> simulatedMice() {
    std::vector<VirtualMouseConfig> chosen;
    const std::vector<VirtualMouseConfig> all = defaultVirtualMouseConfigs();
    // The default set lists each model wired first, then through its receiver.
    for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
        // Takes the second entry of the first pair, then the first entry of the next pair: from
        // entries 0 to 3 it picks 1, then 2. It stops at two.
        const std::size_t pick = chosen.empty() ? i + 1 : i;
        chosen.push_back(all[pick]);
        if (chosen.size() == 2) break;
    }
    return chosen;
}

MainWindowServices simulatedServices(const std::shared_ptr<SimulatedHidBackend>& backend, DeviceManager& manager) {
    MainWindowServices services;
    services.manager = &manager;
    services.makeHotPlugSource = [backend] {
        return std::make_unique<SimulatedHotPlugSource>(
            [backend](HotPlugSource::Callback callback) { backend->setHotPlugCallback(std::move(callback)); });
    };
    return services;
}

}  // namespace quorvik
