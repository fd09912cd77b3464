// Test fixture helper: a temporary home for one test. It points the program
// folder, $XDG_CONFIG_HOME and $XDG_DATA_HOME into a fresh temporary folder,
// sets a test device name, and puts everything back afterwards.
#pragma once

#include "config/AppFolders.h"
#include "base/FileIo.h"
#include "config/ProgramNames.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace quorvik::test {

class TempHome {
public:
    TempHome() {
        // mkdtemp replaces the X's in place, so afterwards pattern holds the created folder's
        // name. If creation fails, the fixed fallback path is used instead.
        char pattern[] = "/tmp/quorvik-config-XXXXXX";
        m_root = ::mkdtemp(pattern) != nullptr ? std::string(pattern)
                                               : std::string("/tmp/quorvik-config-fallback");
        // The environment is read before setenv overwrites it, so the destructor can put back
        // exactly what was there.
        m_savedConfigHome = saved("XDG_CONFIG_HOME");
        m_savedDataHome = saved("XDG_DATA_HOME");
        m_savedDeviceName = programDeviceName();
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        // The folder is created before the override points at it.
        createFolderPath(programFolder());
        setProgramFolderOverride(programFolder());
        setProgramDeviceName("QuorvikTest");
    }

    ~TempHome() {
        // Teardown undoes the constructor's changes. It clears the override, restores the
        // environment and the device name, then removes the whole temporary tree.
        setProgramFolderOverride("");
        restore("XDG_CONFIG_HOME", m_savedConfigHome);
        restore("XDG_DATA_HOME", m_savedDataHome);
        setProgramDeviceName(m_savedDeviceName);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    // Copies are deleted because the destructor removes the folder and restores the environment;
    // two owners would do both twice.
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& root() const { return m_root; }
    // The trailing slash lets callers append relative paths directly, as writeProgramFile does.
    std::string programFolder() const { return m_root + "/program/"; }
    std::string configHome() const { return m_root + "/config"; }
    // This folder name matches the device name set in the constructor.
    std::string settingsFolder() const { return configHome() + "/QuorvikTest"; }
    std::string settingsPath() const { return settingsFolder() + "/settings.conf"; }

    // Writes a file below the program folder, creating its folders.
    bool writeProgramFile(const std::string& relativePath, const std::string& bytes) const {
        const std::string path = programFolder() + relativePath;
        // Everything before the last '/' is the file's folder. For a bare file name that is the
        // program folder itself without its slash, because programFolder ends with one.
        createFolderPath(path.substr(0, path.rfind('/')));
        return writeFileAtomically(path, bytes);
    }

    // Writes the settings file, creating its folder.
    bool writeSettings(const std::string& bytes) const {
        createFolderPath(settingsFolder());
        return writeFileAtomically(settingsPath(), bytes);
    }

    std::optional<std::string> readSettings() const { return readWholeFile(settingsPath()); }

private:
    // A null from getenv means unset and becomes nullopt, so restore can tell an unset variable
    // from one set to an empty string.
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::string m_root;
    std::optional<std::string> m_savedConfigHome;
    std::optional<std::string> m_savedDataHome;
    std::string m_savedDeviceName;
};

}  // namespace quorvik::test
