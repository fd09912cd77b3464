// Displayed macro names (see MacroNames.h).
#include "ui/pages/MacroNames.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"

namespace quorvik {
namespace {

constexpr int kCustomWordText = 351;
constexpr int kCopyWordText = 31;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string displayedMacroName(const std::string& stored) {
    std::string name = stored;
    // The words earlier versions wrote, and those of every listed language.
    for (const std::string& prefix :
         wordsOfGeneratedNames(kCustomWordText, {"Custom", "\xE8\x87\xAA\xE5\xAE\x9A\xE4\xB9\x89"})) {
        if (startsWith(name, prefix)) {
            name = LangString("LAN", kCustomWordText) + name.substr(prefix.size());
            break;
        }
    }
    for (const std::string& suffix : wordsOfGeneratedNames(kCopyWordText, {"Copy", "\xE5\xA4\x8D\xE5\x88\xB6"})) {
        if (endsWith(name, suffix)) {
            // The text before the word's first occurrence, which may be earlier
            // than the ending ("Copy of Copy" shows only the language's word).
            name = format("%s %s", name.substr(0, name.find(suffix)).c_str(), LangString("LAN", kCopyWordText).c_str());
            break;
        }
    }
    return name;
}

}  // namespace quorvik
