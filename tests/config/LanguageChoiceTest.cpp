// Start-up language choice: the stored "LCID", the desktop's locale on a
// first start, the fall-backs, and what ends up stored.
#include "TempHome.h"
#include "config/LanguageChoice.h"
#include "config/LanguageTexts.h"
#include "config/RegistryValues.h"

#include <gtest/gtest.h>

namespace quorvik {
namespace {

// The language part before '_' or '-' decides, without regard to case ("JA_jp"), and a codeset
// after '.' or a modifier after '@' is ignored. Chinese splits by region or script: CN, SG and
// Hans give 2052, while TW, HK and Hant give 1028. Bare "zh", other regions such as MO, unlisted
// languages, "C", "POSIX" and "" all give 1033.
TEST(LanguageChoiceTest, LocaleNamesMapToLanguageIds) {
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 1033},
        {"en_GB", 1033},
        {"en", 1033},
        {"zh_CN.UTF-8", 2052},
        {"zh_SG", 2052},
        {"zh_Hans", 2052},
        {"zh-Hans-CN", 2052},
        {"zh_TW.Big5", 1028},
        {"zh_HK.UTF-8", 1028},
        {"zh_Hant_TW", 1028},
        {"zh", 1033},
        {"zh_MO", 1033},
        {"ja_JP.UTF-8", 1041},
        {"ko_KR.eucKR", 1042},
        {"uk_UA.UTF-8", 1058},
        {"de_DE.UTF-8", 1033},
        {"C", 1033},
        {"POSIX", 1033},
        {"C.UTF-8", 1033},
        {"", 1033},
        {"zh_CN@pinyin", 2052},
        {"JA_jp", 1041},
    };
    for (const auto& [locale, id] : cases) EXPECT_EQ(languageIdForLocale(locale), id) << locale;
}

// Saves and clears LC_ALL, LC_MESSAGES and LANG on construction and puts each back on destruction.
// A test therefore sees only the variables it sets, and the process environment ends as it
// started.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt records "was not set", which differs from set to an empty string; the
            // destructor unsets such a variable instead of setting it to "".
            m_saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                ::setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    // m_saved is filled in this order, so m_saved[i] belongs to kNames[i].
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

// The first non-empty variable in the order LC_ALL, LC_MESSAGES, LANG decides, and an empty LC_ALL
// is skipped. With none set, the result is 1033.
TEST(LanguageChoiceTest, FirstSetLocaleVariableWins) {
    struct Case {
        const char* name;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    const Case cases[] = {
        {"none set", nullptr, nullptr, nullptr, 1033},
        {"LANG only", nullptr, nullptr, "ja_JP.UTF-8", 1041},
        {"LC_MESSAGES over LANG", nullptr, "ko_KR.UTF-8", "ja_JP.UTF-8", 1042},
        {"LC_ALL over everything", "zh_CN.UTF-8", "ko_KR.UTF-8", "ja_JP.UTF-8", 2052},
        {"empty LC_ALL skipped", "", "uk_UA.UTF-8", "ja_JP.UTF-8", 1058},
    };
    for (const Case& c : cases) {
        // A fresh LocaleEnvironment in every round clears all three variables, so values from the
        // previous case never carry over.
        LocaleEnvironment environment;
        if (c.lcAll != nullptr) environment.set("LC_ALL", c.lcAll);
        if (c.lcMessages != nullptr) environment.set("LC_MESSAGES", c.lcMessages);
        if (c.lang != nullptr) environment.set("LANG", c.lang);
        EXPECT_EQ(userDefaultUiLanguage(), c.expected) << c.name;
    }
}

// The settings file before start-up: absent, holding the given text, replaced by a folder so it
// cannot be read, or impossible to create because the configuration folder path is a plain file.
enum class Stored { NoFile, Text, FileIsFolder, CannotCreate };

// A stored LCID that names a listed language is kept and the file is left untouched; "2052xyz"
// reads as 2052 from its leading digits and stays as written. Otherwise the desktop locale's
// language is taken if listed, else 1033, even when nothing is listed. When the file cannot be
// read or created, the locale is ignored: 2052 is taken if listed, else 1033. A new choice
// replaces the LCID line in place, or is appended when there is none.
TEST(LanguageChoiceTest, StartupChoice) {
    struct Case {
        const char* name;
        Stored stored;
        const char* settings;  // file contents for Stored::Text
        const char* locale;
        std::set<int> supported;
        int expected;
        std::optional<std::string> expectedFile;  // settings file afterwards; nullopt: no readable file
    };
    const std::set<int> englishChinese = {1033, 2052};
    const Case cases[] = {
        {"first start, desktop language listed", Stored::NoFile, "", "zh_CN.UTF-8", englishChinese, 2052,
         "LCID=2052\n"},
        {"first start, desktop language not listed", Stored::NoFile, "", "ja_JP.UTF-8", englishChinese, 1033,
         "LCID=1033\n"},
        {"first start, other listed language",
         Stored::NoFile,
         "",
         "ja_JP.UTF-8",
         {1033, 1041},
         1041,
         "LCID=1041\n"},
        {"stored language listed", Stored::Text, "LCID=2052\nexit_mode=1\n", "en_US", englishChinese, 2052,
         "LCID=2052\nexit_mode=1\n"},
        {"stored language no longer listed", Stored::Text, "exit_mode=1\nLCID=1041\n", "ja_JP",
         englishChinese, 1033, "exit_mode=1\nLCID=1033\n"},
        {"stored text not a number", Stored::Text, "LCID=abc\n", "zh_TW", {1033, 1028}, 1028, "LCID=1028\n"},
        {"stored zero", Stored::Text, "LCID=0\n", "zh_CN", englishChinese, 2052, "LCID=2052\n"},
        {"stored digits then letters", Stored::Text, "LCID=2052xyz\n", "en_US", englishChinese, 2052,
         "LCID=2052xyz\n"},
        {"file without LCID", Stored::Text, "exit_mode=0\n", "zh_CN", englishChinese, 2052,
         "exit_mode=0\nLCID=2052\n"},
        {"nothing listed: English anyway", Stored::NoFile, "", "zh_CN", {}, 1033, "LCID=1033\n"},
        {"file unreadable: Chinese tried", Stored::FileIsFolder, "", "ja_JP", englishChinese, 2052,
         std::nullopt},
        {"file unreadable, Chinese not listed",
         Stored::FileIsFolder,
         "",
         "zh_CN",
         {1033},
         1033,
         std::nullopt},
        {"file cannot be created: Chinese tried", Stored::CannotCreate, "", "en_US", englishChinese, 2052,
         std::nullopt},
        {"file cannot be created, Chinese not listed",
         Stored::CannotCreate,
         "",
         "zh_CN",
         {1033, 1041},
         1033,
         std::nullopt},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        LocaleEnvironment environment;
        environment.set("LANG", c.locale);
        switch (c.stored) {
            case Stored::NoFile:
                break;
            case Stored::Text:
                ASSERT_TRUE(home.writeSettings(c.settings));
                break;
            case Stored::FileIsFolder:
                ASSERT_TRUE(createFolderPath(home.settingsPath()));
                break;
            case Stored::CannotCreate:
                // A plain file at the configuration folder path makes creating the settings file
                // below it fail.
                ASSERT_TRUE(writeFileAtomically(home.configHome(), "file"));
                break;
        }
        // 4242 matches no expected result, so the next check proves chooseStartupLanguage set the
        // current language itself.
        setCurrentLanguageId(4242);
        EXPECT_EQ(chooseStartupLanguage(c.supported), c.expected) << c.name;
        EXPECT_EQ(CurrentLanguageId(), c.expected) << c.name;
        EXPECT_EQ(home.readSettings(), c.expectedFile) << c.name;
    }
    // Resets the process-wide language so no case's choice outlives this test.
    setCurrentLanguageId(1033);
}

}  // namespace
}  // namespace quorvik
