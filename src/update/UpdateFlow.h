// The update check and the update itself, for the program and for the mouse's
// firmware: asks the server for its newest version, offers it, downloads and
// unpacks the package, then starts the installer or writes the firmware into
// the mouse. Every step runs on the device worker; the window hears of it
// through UpdateView.
#pragma once

#include "update/HttpDownloader.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace quorvik {

enum class UpdateKind { Software = 1, Firmware = 2 };

enum class UpdateCheck {
    Unknown = 0,       // not asked yet, or the server gave no usable answer
    Available = 1,
    UpToDate = 2,
};

enum class UpdateOutcome {
    Started,       // the installer runs (the program ends) / the firmware was written
    DownloadFailed,
    NotSecure,     // the package did not come over verified HTTPS: not run, not written
    BadPackage,    // not a zip, refused, or without the installer / firmware image
    FlashFailed,   // the mouse's loader did not take the image
};

// Window texts the flow shows (the language file's ids).
inline constexpr int kTextMouseFirmware = 551;
inline constexpr int kTextUpToDate = 580;
inline constexpr int kTextNewVersion = 582;
inline constexpr int kTextDownloading = 590;
inline constexpr int kTextUnpacking = 591;
inline constexpr int kTextWritingFirmware = 592;
inline constexpr int kTextDone = 593;

// What the window does for the flow. Called on the worker thread: an
// implementation posts to the window, it never touches a control here.
class UpdateView {
public:
    virtual ~UpdateView() = default;
    // The result of a check, for the settings page's label and button.
    virtual void showCheck(UpdateKind kind, UpdateCheck state, const std::string& serverVersion) = 0;
    // A newer version exists: the window asks the user (message 1692).
    virtual void offerUpdate(UpdateKind kind) = 0;
    // Download progress of a package, 0 to 100 (message 1694).
    virtual void downloadProgress(int percent) = 0;
    // A step of the firmware update on its pop-up: the step's text id and percent.
    virtual void firmwareProgress(int textId, int percent) = 0;
    // The update ended without starting the installer: the pop-up closes and
    // says why unless it is Started.
    virtual void updateEnded(UpdateKind kind, UpdateOutcome outcome) = 0;
    // Starts the installer detached from this program; true when it runs.
    // The window then ends the program.
    virtual bool startInstaller(const std::string& path) = 0;
};

struct UpdateSources {
    std::string softwareBase;   // config.xml's upgrade url
    std::string localVersion;   // this program's version
    std::string tempFolder;     // where packages are downloaded and unpacked
    HttpOptions http;
    // Set: the firmware's base address instead of the model's own link (a
    // test's server, or empty for no firmware check).
    std::optional<std::string> firmwareBase;
};

class UpdateFlow {
public:
    // Writes an image into the current mouse's loader; true when the loader
    // took all of it.
    using Flash = std::function<bool(std::span<const std::uint8_t> image)>;

    UpdateFlow(UpdateSources sources, UpdateView& view);

    // The firmware base of the current model (its description's link) and the
    // mouse's own version text ("%X" / "%X%02X"); empty when unknown.
    void setFirmwareSource(std::string firmwareBase, std::string deviceVersion);

    // Task 23 and task 24 (also the last step of loading a mouse).
    void CheckSoftwareVersion();
    void CheckFirmwareVersion();
    // Task 26 and task 27.
    void UpdateSoftware();
    void UpdateFirmware(const Flash& flash);
    // Stops a download that runs (the program is ending).
    void Abort() { m_downloader.Abort(); }
    const UpdateSources& sources() const { return m_sources; }

    // The server's versions as last checked (any thread).
    std::string serverVersion(UpdateKind kind) const;
    UpdateCheck checkState(UpdateKind kind) const;

private:
    std::string fetchVersion(const std::string& url, std::size_t maxLength);
    // Downloads `url` to the temp folder as `package` and unpacks it there;
    // Started when the package came over verified HTTPS and unpacked.
    UpdateOutcome fetchPackage(const std::string& url, const std::string& package, UpdateKind kind);

    UpdateSources m_sources;
    UpdateView& m_view;
    HttpDownloader m_downloader;

    mutable std::mutex m_mutex;  // guards what follows: the window reads it
    std::string m_firmwareBase;
    std::string m_deviceVersion;
    std::string m_serverSoftware;
    std::string m_serverFirmware;
    UpdateCheck m_softwareState = UpdateCheck::Unknown;
    UpdateCheck m_firmwareState = UpdateCheck::Unknown;
};

}  // namespace quorvik
