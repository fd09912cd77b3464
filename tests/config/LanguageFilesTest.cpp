// The shipped language files: every language config.xml lists has a file with
// exactly the English ids, each text present, short enough for the lookup and
// with the English text's number and text marks in the same order; every id the
// program looks up has a text; the files keep their byte-order mark and CRLF
// line ends; and the words that stored names are matched against are exactly
// the ones the program expects.
#include "config/IniFile.h"
#include "base/FileIo.h"
#include "base/Text.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace quorvik {
namespace {

const std::string kDataFolder = QUORVIK_SOURCE_DIR "/data/";

// Small scanner over a text: skips blanks, matches literals, reads numbers.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t position) : m_text(text), m_position(position) {}
    void skipBlanks() {
        while (m_position < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_position])))
            ++m_position;
    }
    bool literal(std::string_view expected) {
        skipBlanks();
        if (m_text.substr(m_position, expected.size()) != expected) return false;
        m_position += expected.size();
        return true;
    }
    std::optional<int> number() {
        skipBlanks();
        const std::size_t start = m_position;
        while (m_position < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_position])) &&
               m_position - start < 9)
            ++m_position;
        if (m_position == start) return std::nullopt;
        return std::stoi(std::string(m_text.substr(start, m_position - start)));
    }

private:
    std::string_view m_text;
    std::size_t m_position;
};

// Every `prefix` in the text followed by the `opening` tokens, a number and
// `closing`; blanks may stand between the tokens.
std::vector<int> numbersAfter(std::string_view text, std::string_view prefix,
                              const std::vector<std::string_view>& opening, std::string_view closing) {
    std::vector<int> numbers;
    for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        Scanner scanner(text, at + prefix.size());
        if (!std::all_of(opening.begin(), opening.end(),
                         [&](std::string_view token) { return scanner.literal(token); }))
            continue;
        const std::optional<int> number = scanner.number();
        if (number && scanner.literal(closing)) numbers.push_back(*number);
    }
    return numbers;
}

// All [LAN] keys of a language file with their texts.
std::map<int, std::string> languageTexts(int languageId) {
    std::map<int, std::string> texts;
    const std::optional<std::string> bytes =
        readWholeFile(kDataFolder + format("language/%d.lan", languageId));
    if (!bytes) return texts;
    const IniFile file = IniFile::parse(*bytes);
    // Keys are found by scanning the decoded lines; values come from the reader.
    const std::string text = "\n" + IniFile::decode(*bytes);
    for (int id : numbersAfter(text, "\n", {}, "="))
        texts[id] = file.value("LAN", std::to_string(id)).value_or("");
    return texts;
}

// Text ids the program uses: LangString("LAN", <number>) anywhere under src/,
// and the button name and default function ids of the model description files.
std::map<int, std::string> usedTextIds() {
    std::map<int, std::string> used;  // id -> where it was seen first
    namespace fs = std::filesystem;
    struct Pattern {
        std::string_view prefix;
        std::vector<std::string_view> opening;
        std::string_view closing;
    };
    const std::vector<Pattern> calls = {{"LangString", {"(", "\"LAN\"", ","}, ")"}, {"lan", {"("}, ")"}};
    const std::vector<Pattern> keyAttributes = {{" name", {"=", "\""}, "\""},
                                                {" func_desc", {"=", "\""}, "\""}};
    auto scan = [&](const fs::path& folder, const std::vector<std::string>& extensions,
                    const std::vector<Pattern>& patterns) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) return;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                continue;
            const std::optional<std::string> text = readWholeFile(entry.path().string());
            if (!text) continue;
            for (const Pattern& pattern : patterns)
                for (int id : numbersAfter(*text, pattern.prefix, pattern.opening, pattern.closing))
                    used.try_emplace(id, entry.path().string());
            // Text ids with names: the constants of a `namespace text` block.
            const std::string_view all(*text);
            for (std::size_t open = all.find("namespace text {"); open != std::string_view::npos;
                 open = all.find("namespace text {", open + 1)) {
                const std::size_t close = all.find("}  // namespace text", open);
                if (close == std::string_view::npos) break;
                for (int id : numbersAfter(all.substr(open, close - open), "=", {}, ";"))
                    used.try_emplace(id, entry.path().string());
            }
        }
    };
    scan(QUORVIK_SOURCE_DIR "/src", {".cpp", ".h"}, calls);
    scan(kDataFolder + "device", {".xml"}, keyAttributes);
    return used;
}

// The languages config.xml lists, in its order.
std::vector<int> listedLanguages() {
    const std::optional<std::string> config = readWholeFile(kDataFolder + "config.xml");
    if (!config) return {};
    return numbersAfter(*config, "<lan", {"value", "=", "\""}, "\"");
}

// The printf-style marks of a text in order ("%d", "%s", "%5.2f" ...); "%%"
// is a literal percent sign and no mark. A "%" that starts no valid mark is
// listed as "%?" so that a stray percent sign in a translation shows up.
std::vector<std::string> formatMarks(std::string_view text) {
    std::vector<std::string> marks;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        if (at + 1 < text.size() && text[at + 1] == '%') {
            at += 2;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && std::string_view("-+ #0123456789.lhz").find(text[end]) != std::string_view::npos)
            ++end;
        if (end < text.size() && std::string_view("diuxXcsfgeEp").find(text[end]) != std::string_view::npos) {
            marks.emplace_back(text.substr(at, end + 1 - at));
            at = end + 1;
        } else {
            marks.emplace_back("%?");
            at = at + 1;
        }
    }
    return marks;
}

TEST(LanguageFilesTest, FormatMarksAreFoundInOrder) {
    const std::tuple<std::string_view, std::vector<std::string>> cases[] = {
        {"only its first %d of %d steps", {"%d", "%d"}},
        {"%s Copy", {"%s"}},
        {"%d단계(전체 %d단계)", {"%d", "%d"}},
        {"100%% done", {}},
        {"%s: v%s.%s", {"%s", "%s", "%s"}},
        {"%5.2f ms %ld", {"%5.2f", "%ld"}},
        {"50% 완료", {"%?"}},
        {"ends with %", {"%?"}},
        {"no marks", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(formatMarks(text), expected) << text;
}

TEST(LanguageFilesTest, ConfigListsAllSixLanguagesInTheirOrder) {
    EXPECT_EQ(listedLanguages(), (std::vector<int>{1033, 2052, 1028, 1041, 1042, 1058}));
}

TEST(LanguageFilesTest, EveryListedLanguageHasExactlyTheEnglishIds) {
    const std::map<int, std::string> english = languageTexts(1033);
    ASSERT_FALSE(english.empty());
    const std::vector<int> languages = listedLanguages();
    ASSERT_FALSE(languages.empty());
    for (int language : languages) {
        const std::map<int, std::string> texts = languageTexts(language);
        EXPECT_FALSE(texts.empty()) << "no texts for listed language " << language;
        for (const auto& [id, text] : english)
            EXPECT_TRUE(texts.contains(id)) << language << " has no text " << id;
        for (const auto& [id, text] : texts)
            EXPECT_TRUE(english.contains(id)) << language << " has text " << id << ", which English has not";
    }
}

// A number or text mark out of place fills a message with the wrong value (or
// none), so every translation keeps the English marks in the English order.
TEST(LanguageFilesTest, TranslationsKeepTheEnglishMarksInOrder) {
    const std::map<int, std::string> english = languageTexts(1033);
    for (int language : listedLanguages()) {
        for (const auto& [id, text] : languageTexts(language)) {
            if (!english.contains(id)) continue;  // reported by the id check
            EXPECT_EQ(formatMarks(text), formatMarks(english.at(id))) << language << " id " << id << ": " << text;
        }
    }
}

// Each file stays UTF-8 with a byte-order mark and CRLF line ends throughout.
TEST(LanguageFilesTest, FilesKeepByteOrderMarkAndCrlf) {
    for (int language : listedLanguages()) {
        const std::optional<std::string> bytes = readWholeFile(kDataFolder + format("language/%d.lan", language));
        ASSERT_TRUE(bytes) << language;
        EXPECT_TRUE(bytes->starts_with("\xEF\xBB\xBF")) << language;
        std::size_t bareLineFeeds = 0;
        for (std::size_t at = bytes->find('\n'); at != std::string::npos; at = bytes->find('\n', at + 1))
            if (at == 0 || (*bytes)[at - 1] != '\r') ++bareLineFeeds;
        EXPECT_EQ(bareLineFeeds, 0u) << language;
        EXPECT_TRUE(bytes->ends_with("\r\n")) << language;
    }
}

// Names the user types or installs stay as they are in every language.
TEST(LanguageFilesTest, FixedNamesStayInEveryLanguage) {
    const std::tuple<int, std::string_view> kept[] = {{1, "Quorvik"}, {2, "Quorvik"}, {614, "70-quorvik.rules"},
                                                      {614, "udev"}};
    for (int language : listedLanguages()) {
        const std::map<int, std::string> texts = languageTexts(language);
        for (const auto& [id, name] : kept) {
            ASSERT_TRUE(texts.contains(id)) << language << " id " << id;
            EXPECT_NE(texts.at(id).find(name), std::string::npos) << language << " id " << id << " lacks " << name;
        }
    }
}

TEST(LanguageFilesTest, BothFilesHoldTheSameIds) {
    const std::map<int, std::string> english = languageTexts(1033);
    const std::map<int, std::string> chinese = languageTexts(2052);
    ASSERT_FALSE(english.empty());
    std::set<int> englishIds, chineseIds;
    for (const auto& [id, text] : english) englishIds.insert(id);
    for (const auto& [id, text] : chinese) chineseIds.insert(id);
    EXPECT_EQ(englishIds, chineseIds);
}

TEST(LanguageFilesTest, EveryTextIsPresentShortAndValid) {
    for (int language : listedLanguages()) {
        for (const auto& [id, text] : languageTexts(language)) {
            EXPECT_FALSE(text.empty()) << language << " id " << id;
            EXPECT_LE(codePointCount(text), 259u) << language << " id " << id;
            EXPECT_TRUE(isValidUtf8(text)) << language << " id " << id;
        }
    }
}

TEST(LanguageFilesTest, EveryIdTheProgramUsesHasATextInBothFiles) {
    const std::map<int, std::string> english = languageTexts(1033);
    const std::map<int, std::string> chinese = languageTexts(2052);
    const std::map<int, std::string> used = usedTextIds();
    EXPECT_FALSE(used.empty()) << "no LangString(\"LAN\", n) call found under src/";
    for (const auto& [id, where] : used) {
        EXPECT_TRUE(english.contains(id)) << "id " << id << " used in " << where << " has no English text";
        EXPECT_TRUE(chinese.contains(id)) << "id " << id << " used in " << where << " has no Chinese text";
    }
}

// Stored profile and macro names are recognised by these words, so they must
// be exactly what earlier versions wrote.
TEST(LanguageFilesTest, WordsOfGeneratedNames) {
    const std::map<int, std::string> english = languageTexts(1033);
    const std::map<int, std::string> chinese = languageTexts(2052);
    const std::tuple<int, const char*, const char*> words[] = {
        {61, "Profile", "配置"},
        {351, "Custom", "自定义"},
        {31, "Copy", "复制"},
    };
    for (const auto& [id, englishWord, chineseWord] : words) {
        EXPECT_EQ(english.at(id), englishWord) << id;
        EXPECT_EQ(chinese.at(id), chineseWord) << id;
    }
}

}  // namespace
}  // namespace quorvik
