// Fuzzes the profile import: the input becomes a profile file (for a model
// with lighting when its length is odd) that is imported
// into the current profile of a real settings store. Aborts when a file the
// import refuses changed the profile, or when an imported one queued
// anything but the write of the whole profile.
#include "base/FileIo.h"
#include "store/SettingsStore.h"
#include "ui/pages/ProfileFiles.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace quorvik;

std::string scratchFolder() {
    if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

class Host : public ProfileHost {
public:
    SettingsStore& store() override { return SettingsStore::instance(); }
    int currentProfile() override { return 1; }
    void setCurrentProfile(int) override {}
    void enqueueTask(int code) override { tasks.push_back(code); }
    bool deviceConnected() override { return true; }
    DUI::HWND mainWindow() override { return 0; }
    void setProfileButtonTitle(const std::string&) override {}
    DUI::Rect profileButtonScreenRect() override { return {}; }
    int resetPerformanceDefaults(bool) override { return 0; }
    bool modelHasLighting() override { return lighting; }

    bool lighting = true;
    std::vector<int> tasks;
};

struct Fixture {
    std::string folder = scratchFolder() + "/quorvik_fuzz_profile_" + std::to_string(::getpid()) + "/";
    std::string file = folder + "in.xml";

    Fixture() {
        createFolderPath(folder + "db");
        SettingsStore& store = SettingsStore::instance();
        if (!store.openForModel(folder, "fuzz") || store.addProfile(ProfileRecord{0, "Profile 1", "", 0, 0}) != 1)
            std::abort();
        for (int mode : {1, 2, 3, 0}) {
            LightRecord light;
            light.profile = 1;
            light.mode = mode;
            light.config_func = 0x813;
            store.addLight(light);
        }
    }
    // Runs at exit, after the last input: the scratch store goes with it.
    ~Fixture() {
        SettingsStore::instance().close();
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    static Fixture& fixture();
};

Fixture& Fixture::fixture() {
    static Fixture f;
    return f;
}

// What a refused file must leave as it was.
std::string state() {
    SettingsStore& store = SettingsStore::instance();
    std::string out;
    store.getProfileName(1, out);
    std::vector<KeyBinding> bindings;
    store.listKeyBindings(1, bindings);
    for (const KeyBinding& b : bindings) out += "|" + std::to_string(b.key_code) + "," + std::to_string(b.macro_value);
    std::vector<LightRecord> lights;
    store.listLights(1, lights);
    for (const LightRecord& l : lights) out += "|" + std::to_string(l.brightness) + "," + std::to_string(l.status);
    for (const char* key : {"dpi_count", "dpi_group5_rgb", "move_closelight"}) {
        std::string value;
        store.getConfigValue(1, key, value);
        out += "|" + value;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& f = Fixture::fixture();
    if (FILE* out = std::fopen(f.file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    } else {
        return 0;
    }
    Host host;
    host.lighting = size % 2 == 1;
    const std::string before = state();
    const ProfileImport result = importProfileFile(host, f.file, "fuzz.xml");
    if (result == ProfileImport::Imported) {
        if (host.tasks != std::vector<int>{kWriteProfileTask}) std::abort();
    } else if (state() != before || !host.tasks.empty()) {
        std::abort();
    }
    return 0;
}
