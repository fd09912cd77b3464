// The update flow's steps on the worker: version checks, package download and
// unpacking, the installer's start and the firmware write.
#include "update/UpdateFlow.h"

#include "base/FileIo.h"
#include "update/Unzip.h"
#include "update/Versions.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quorvik {

namespace fs = std::filesystem;

namespace {

// base + "/" + path, whether or not the base ends with a slash.
std::string joinUrl(const std::string& base, const std::string& path) {
    if (!base.empty() && base.back() == '/') return base + path;
    return base + "/" + path;
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

constexpr std::size_t kMaxFirmwareImageBytes = 16 * 1024 * 1024;

}  // namespace

// m_downloader reads m_sources.http after m_sources has taken the moved sources; that holds only
// because m_sources is declared before m_downloader.
UpdateFlow::UpdateFlow(UpdateSources sources, UpdateView& view)
    : m_sources(std::move(sources)), m_view(view), m_downloader(m_sources.http) {}

// The worker's firmware check and update read both strings under the same mutex, so they can be
// set from another thread.
void UpdateFlow::setFirmwareSource(std::string firmwareBase, std::string deviceVersion) {
    std::lock_guard lock(m_mutex);
    m_firmwareBase = std::move(firmwareBase);
    m_deviceVersion = std::move(deviceVersion);
}

std::string UpdateFlow::serverVersion(UpdateKind kind) const {
    std::lock_guard lock(m_mutex);
    return kind == UpdateKind::Software ? m_serverSoftware : m_serverFirmware;
}

UpdateCheck UpdateFlow::checkState(UpdateKind kind) const {
    std::lock_guard lock(m_mutex);
    return kind == UpdateKind::Software ? m_softwareState : m_firmwareState;
}

// Caps the body at 4096 bytes, then serverVersionText strips the trailing line end and enforces
// the length and characters, so "1.2.3\r\n" becomes "1.2.3"; an empty result means no usable
// version.
std::string UpdateFlow::fetchVersion(const std::string& url, std::size_t maxLength) {
    std::string body;
    // A server error page or a body of the wrong length is no version.
    if (m_downloader.FetchText(url, body, 4096) != kHttpDone) return {};
    return serverVersionText(body, maxLength);
}

void UpdateFlow::CheckSoftwareVersion() {
    {
        std::lock_guard lock(m_mutex);
        // Cleared first, so a check that fails leaves no server version and a later UpdateSoftware
        // ends with DownloadFailed; the check state keeps its previous value.
        m_serverSoftware.clear();
    }
    if (m_sources.softwareBase.empty()) return;
    const std::string server = fetchVersion(joinUrl(m_sources.softwareBase, "version"), kMaxSoftwareVersionLength);
    if (server.empty()) return;
    // Differing part counts also count as newer: local "5.5.0000" against server "5.6" compares to
    // 2, so the update is offered.
    const bool newer = updateOffered(m_sources.localVersion, server);
    {
        std::lock_guard lock(m_mutex);
        m_serverSoftware = server;
        m_softwareState = newer ? UpdateCheck::Available : UpdateCheck::UpToDate;
    }
    // The view is called after the lock is released, so its callbacks may call serverVersion or
    // checkState on this object without blocking on the mutex.
    m_view.showCheck(UpdateKind::Software, newer ? UpdateCheck::Available : UpdateCheck::UpToDate, server);
    if (newer) m_view.offerUpdate(UpdateKind::Software);
}

void UpdateFlow::CheckFirmwareVersion() {
    // Copies the firmware source under the lock, so a concurrent setFirmwareSource cannot change
    // it halfway through the request.
    std::string base;
    std::string device;
    {
        std::lock_guard lock(m_mutex);
        m_serverFirmware.clear();
        base = m_firmwareBase;
        device = m_deviceVersion;
    }
    if (base.empty()) return;
    const std::string server = fetchVersion(joinUrl(base, "mouse/version"), kMaxFirmwareVersionLength);
    if (server.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        // Stored even when the mouse's version is unknown, so UpdateFirmware can still name the
        // package.
        m_serverFirmware = server;
    }
    // Without the mouse's own version there is nothing to compare.
    if (device.empty()) return;
    const bool newer = updateOffered(device, server);
    {
        std::lock_guard lock(m_mutex);
        m_firmwareState = newer ? UpdateCheck::Available : UpdateCheck::UpToDate;
    }
    m_view.showCheck(UpdateKind::Firmware, newer ? UpdateCheck::Available : UpdateCheck::UpToDate, server);
    if (newer) m_view.offerUpdate(UpdateKind::Firmware);
}

UpdateOutcome UpdateFlow::fetchPackage(const std::string& url, const std::string& package, UpdateKind kind) {
    const std::string folder = m_sources.tempFolder;
    const std::string zip = (fs::path(folder) / package).string();
    if (!createFolderPath(folder)) return UpdateOutcome::DownloadFailed;
    removeFile(zip);
    const int result = m_downloader.DownloadToFile(url, zip, [this](int percent) { m_view.downloadProgress(percent); });
    if (result != kHttpDone) return UpdateOutcome::DownloadFailed;
    // Only what came over HTTPS from a server whose certificate was verified
    // is ever unpacked, run or written into the mouse.
    if (!m_downloader.lastWasVerifiedHttps()) {
        removeFile(zip);
        return UpdateOutcome::NotSecure;
    }
    if (kind == UpdateKind::Firmware) m_view.firmwareProgress(kTextUnpacking, 7);
    const UnzipResult unpacked = unzipAll(zip, folder);
    // The zip is deleted whether unpacking worked or not; the unpacked files stay in the temp
    // folder for the caller.
    removeFile(zip);
    // Started here only means the package came over verified HTTPS and unpacked fully; each caller
    // turns it into its own outcome.
    return unpacked == UnzipResult::Done ? UpdateOutcome::Started : UpdateOutcome::BadPackage;
}

void UpdateFlow::UpdateSoftware() {
    // Depends on a prior successful CheckSoftwareVersion: version "5.6" fetches softwareBase plus
    // "Mouse-Setup-5.6.zip" and expects "Mouse-Setup-5.6.run" among the unpacked files.
    const std::string version = serverVersion(UpdateKind::Software);
    if (version.empty()) {
        m_view.updateEnded(UpdateKind::Software, UpdateOutcome::DownloadFailed);
        return;
    }
    const UpdateOutcome fetched = fetchPackage(joinUrl(m_sources.softwareBase, softwarePackageName(version)),
                                               softwarePackageName(version), UpdateKind::Software);
    if (fetched != UpdateOutcome::Started) {
        m_view.updateEnded(UpdateKind::Software, fetched);
        return;
    }
    const std::string installer = (fs::path(m_sources.tempFolder) / softwareInstallerName(version)).string();
    std::error_code error;
    if (!fs::is_regular_file(installer, error)) {
        m_view.updateEnded(UpdateKind::Software, UpdateOutcome::BadPackage);
        return;
    }
    // Extracted files are created by fopen without execute permission, so the owner's read, write
    // and execute bits are added before the view starts the installer.
    fs::permissions(installer, fs::perms::owner_all, fs::perm_options::add, error);
    if (error || !m_view.startInstaller(installer)) {
        m_view.updateEnded(UpdateKind::Software, UpdateOutcome::BadPackage);
        return;
    }
    m_view.updateEnded(UpdateKind::Software, UpdateOutcome::Started);
}

void UpdateFlow::UpdateFirmware(const Flash& flash) {
    // The firmware pop-up goes to 5 here, 7 while fetchPackage unpacks, 10 before writing and 100
    // when done; version and base come from the last check and from setFirmwareSource.
    m_view.firmwareProgress(kTextDownloading, 5);
    const std::string version = serverVersion(UpdateKind::Firmware);
    std::string base;
    {
        std::lock_guard lock(m_mutex);
        base = m_firmwareBase;
    }
    if (version.empty() || base.empty()) {
        m_view.updateEnded(UpdateKind::Firmware, UpdateOutcome::DownloadFailed);
        return;
    }
    const UpdateOutcome fetched =
        fetchPackage(joinUrl(base, "mouse/" + firmwarePackageName(version)), firmwarePackageName(version),
                     UpdateKind::Firmware);
    if (fetched != UpdateOutcome::Started) {
        m_view.updateEnded(UpdateKind::Firmware, fetched);
        return;
    }
    const std::string imagePath = (fs::path(m_sources.tempFolder) / firmwareImageName(version)).string();
    std::error_code error;
    const auto size = fs::file_size(imagePath, error);
    std::optional<std::string> image;
    // The size is checked before reading, so an image that is missing, empty or over 16 MiB is
    // never loaded and ends as BadPackage.
    if (!error && size > 0 && size <= kMaxFirmwareImageBytes) image = readWholeFile(imagePath);
    if (!image || image->empty()) {
        removeFile(imagePath);
        m_view.updateEnded(UpdateKind::Firmware, UpdateOutcome::BadPackage);
        return;
    }
    m_view.firmwareProgress(kTextUnpacking, 10);
    const std::vector<std::uint8_t> bytes(image->begin(), image->end());
    // An empty Flash function counts as a failed write.
    const bool written = flash && flash(bytes);
    removeFile(imagePath);
    if (!written) {
        m_view.updateEnded(UpdateKind::Firmware, UpdateOutcome::FlashFailed);
        return;
    }
    m_view.firmwareProgress(kTextDone, 100);
    m_view.updateEnded(UpdateKind::Firmware, UpdateOutcome::Started);
}

}  // namespace quorvik
