// Line-preserving reader and editor of the settings file.
#include "config/SettingsFile.h"

#include "config/detail/TrimBlanks.h"
#include "base/FileIo.h"
#include "base/Text.h"

#include <sys/stat.h>
#include <cerrno>

namespace quorvik {

// Tells a missing file (stat fails with ENOENT) apart from every other stat failure, which counts
// as Unreadable, so a caller can create the file only when it is truly absent.
SettingsFile SettingsFile::load(const std::string& path) {
    SettingsFile file;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        file.m_status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        return file;
    }
    // Folders and other non-regular entries are refused, as are files over kMaxFileSize (1 << 20,
    // that is 1048576 bytes), before any byte is read.
    if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        file.m_status = Status::Unreadable;
        return file;
    }
    std::optional<std::string> bytes = readWholeFile(path);
    // The size is checked again after reading, because the file may have grown between the stat
    // and the read.
    if (!bytes || bytes->size() > kMaxFileSize) {
        file.m_status = Status::Unreadable;
        return file;
    }
    file.m_status = Status::Loaded;
    file.m_text = std::move(*bytes);
    return file;
}

SettingsFile SettingsFile::fromText(std::string text) {
    SettingsFile file;
    file.m_status = Status::Loaded;
    file.m_text = std::move(text);
    return file;
}

// Lines end at '\n' with one trailing '\r' dropped, and only the text before the first '=' is
// trimmed and compared. For the line "  lcid = 2052\r\n" and the name "LCID", the range covers "
// 2052", keeping its leading space.
std::optional<SettingsFile::Range> SettingsFile::findValue(std::string_view name) const {
    const std::string_view text = m_text;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::size_t contentEnd = lineEnd;
        if (contentEnd > lineStart && text[contentEnd - 1] == '\r') --contentEnd;
        const std::string_view line = text.substr(lineStart, contentEnd - lineStart);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && equalsIgnoreAsciiCase(detail::trimBlanks(line.substr(0, equals)), name))
            return Range{lineStart + equals + 1, contentEnd};
        // A last line without '\n' has its end set to the text's size, so this step moves past the
        // end and stops the loop.
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

std::optional<std::string> SettingsFile::value(std::string_view name) const {
    const std::optional<Range> range = findValue(name);
    if (!range) return std::nullopt;
    return m_text.substr(range->begin, range->end - range->begin);
}

bool SettingsFile::setValue(std::string_view name, std::string_view value) {
    // A padded name could be appended, but findValue compares trimmed line names against the
    // untrimmed name, so it would never match again and each set would add another line.
    if (name.empty() || name != detail::trimBlanks(name) || name.find_first_of("=\r\n") != std::string_view::npos ||
        value.find_first_of("\r\n") != std::string_view::npos)
        return false;
    if (const std::optional<Range> range = findValue(name)) {
        // Only the value bytes of the first matching line change; its '\r' and any later lines
        // with the same name stay as they were.
        m_text.replace(range->begin, range->end - range->begin, value);
        return true;
    }
    // Adds a line break first when the last line has none, so the new line does not join the old
    // one.
    if (!m_text.empty() && m_text.back() != '\n') m_text += '\n';
    m_text.append(name);
    m_text += '=';
    m_text.append(value);
    m_text += '\n';
    return true;
}

}  // namespace quorvik
