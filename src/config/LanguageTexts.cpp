// Text lookup in the current language file, through a cache that never serves
// a file older than the one on disk.
#include "config/LanguageTexts.h"

#include "config/AppConfig.h"
#include "config/AppFolders.h"
#include "config/detail/LanguageFileCache.h"
#include "base/Text.h"

#include <algorithm>
#include <atomic>

namespace quorvik {
namespace {

std::atomic<int>& currentLanguage() {
    static std::atomic<int> id{1033};
    return id;
}

LanguageFileCache& languageFileCache() {
    static LanguageFileCache cache;
    return cache;
}

}  // namespace

int CurrentLanguageId() {
    return currentLanguage().load(std::memory_order_relaxed);
}

void setCurrentLanguageId(int languageId) {
    currentLanguage().store(languageId, std::memory_order_relaxed);
}

std::string languageFilePath(int languageId) {
    return format("%slanguage/%d.lan", ProgramFolder().c_str(), languageId);
}

std::string LangString(std::string_view section, int id) {
    return LangStringIn(CurrentLanguageId(), section, id);
}

std::vector<std::string> wordsOfGeneratedNames(int id, const std::vector<std::string>& earlier) {
    std::vector<std::string> texts;
    auto add = [&](std::string text) {
        // An empty word would match every name.
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    };
    for (const std::string& word : earlier) add(word);
    for (int language : appConfig().SupportedLanguages) add(LangStringIn(language, "LAN", id));
    // Longest first, so that a word which begins another never hides it.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return texts;
}

std::string LangStringIn(int languageId, std::string_view section, int id) {
    const std::shared_ptr<const IniFile> file =
        languageFileCache().get(languageFilePath(languageId));
    if (!file) return std::string();
    std::optional<std::string> text = file->value(section, format("%d", id));
    if (!text) return std::string();
    if (text->size() > kMaxLangStringLength) return cutCodePoints(*text, kMaxLangStringLength);
    return std::move(*text);
}

}  // namespace quorvik
