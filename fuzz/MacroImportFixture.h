// Shared by the two macro import fuzz targets: a settings store in a scratch
// folder (in /dev/shm when present) holding one macro that no import may
// touch, and the check run after every input: the import added exactly the
// macros the file reader found, whole, with settings in the page's ranges,
// and changed nothing that was there. The added macros are removed again so
// the store stays small.
#pragma once

#include "base/FileIo.h"
#include "files/MacroFile.h"
#include "store/SettingsStore.h"
#include "ui/pages/MacroFiles.h"

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvik::fuzz {

inline std::string scratchFolder() {
    if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// A stored macro reduced to what an import must reproduce or keep.
inline std::string describe(SettingsStore& store, const MacroRecord& m) {
    std::string out = m.name + "|" + std::to_string(m.play_type) + "," + std::to_string(m.play_times) + "," +
                      std::to_string(m.delay_type) + "," + std::to_string(m.delay_time);
    std::vector<MacroStep> steps;
    store.listMacroSteps(m.macro_id, steps);
    // Steps with equal positions come back in no fixed order: compare them sorted.
    std::vector<std::string> texts;
    for (const MacroStep& s : steps)
        texts.push_back(std::to_string(s.record_index) + ":" + std::to_string(s.type) + ":" + std::to_string(s.value) +
                        ":" + std::to_string(s.delay_time) + ":" + s.desc);
    std::sort(texts.begin(), texts.end());
    for (const std::string& t : texts) out += "|" + t;
    return out;
}

inline std::string describe(const MacroFileMacro& m, const MacroRecord& settings) {
    MacroRecord record = settings;
    record.name = m.macro_name;
    std::string out = record.name + "|" + std::to_string(record.play_type) + "," + std::to_string(record.play_times) +
                      "," + std::to_string(record.delay_type) + "," + std::to_string(record.delay_time);
    std::vector<std::string> texts;
    for (const MacroFileStep& s : m.steps)
        texts.push_back(std::to_string(s.index) + ":" + std::to_string(s.type) + ":" + std::to_string(s.value) + ":" +
                        std::to_string(s.timestamp) + ":" + s.desc);
    std::sort(texts.begin(), texts.end());
    for (const std::string& t : texts) out += "|" + t;
    return out;
}

inline bool inPageRanges(const MacroRecord& m) {
    if (m.play_type < 0 || m.play_type > 2 || m.delay_type < 0 || m.delay_type > 2) return false;
    if (m.play_type == 0 ? (m.play_times < 1 || m.play_times > 999) : m.play_times != 1) return false;
    return m.delay_type == 2 ? (m.delay_time >= 1 && m.delay_time <= 10000) : m.delay_time == 0;
}

class MacroImportFixture {
public:
    static MacroImportFixture& instance() {
        static MacroImportFixture f;
        return f;
    }

    // Writes the input as the file an import reads; false when it could not.
    bool writeInput(const std::uint8_t* data, std::size_t size) {
        FILE* out = std::fopen(m_file.c_str(), "wb");
        if (!out) return false;
        std::fwrite(data, 1, size, out);
        std::fclose(out);
        return true;
    }
    const std::string& file() const { return m_file; }
    SettingsStore& store() { return SettingsStore::instance(); }

    // Aborts unless `added` are exactly `expected` (what the reader found), in
    // order, and the macro that was there is still as it was.
    void check(const std::vector<ImportedMacro>& added, const std::vector<MacroFileMacro>& expected) {
        SettingsStore& s = store();
        if (added.size() != expected.size()) std::abort();
        std::vector<MacroRecord> all;
        if (static_cast<std::size_t>(s.listMacros(all)) != 1 + added.size()) std::abort();
        if (describe(s, all[0]) != m_kept) std::abort();
        for (std::size_t i = 0; i < added.size(); ++i) {
            MacroRecord record;
            if (!s.getMacro(added[i].id, record) || record.name != added[i].name) std::abort();
            if (!inPageRanges(record)) std::abort();
            // Steps as read; the settings are compared through the ones stored.
            if (describe(s, record) != describe(expected[i], record)) std::abort();
        }
        for (const ImportedMacro& m : added)
            if (!s.deleteMacro(m.id)) std::abort();
    }

    ~MacroImportFixture() {
        SettingsStore::instance().close();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

private:
    MacroImportFixture() {
        createFolderPath(m_folder + "db");
        SettingsStore& s = SettingsStore::instance();
        if (!s.openForModel(m_folder, "fuzz")) std::abort();
        MacroRecord kept{0, "kept", 0, 3, 2, 20};
        const int id = s.insertMacro(kept);
        if (id <= 0) std::abort();
        MacroStep step;
        step.macro_id = id;
        step.type = 2;
        step.value = 65;
        step.desc = "A";
        if (s.insertMacroStep(step) <= 0) std::abort();
        kept.macro_id = id;
        m_kept = describe(s, kept);
    }

    std::string m_folder = scratchFolder() + "/quorvik_fuzz_macro_" + std::to_string(::getpid()) + "/";
    std::string m_file = m_folder + "in.xml";
    std::string m_kept;
};

}  // namespace quorvik::fuzz
