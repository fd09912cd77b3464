// Displayed macro names: the generated "Custom" prefix and "Copy" ending of any
// listed language are shown in the current language; other names as stored.
#include "PagesFixture.h"

#include "base/FileIo.h"
#include "config/AppConfig.h"
#include "config/LanguageTexts.h"
#include "ui/pages/MacroNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvik {
namespace {

class MacroNamesTest : public test::PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        const std::string language = m_root + "/program/language/";
        ASSERT_TRUE(writeFileAtomically(language + "1033.lan", "[LAN]\n351=Custom\n31=Copy\n"));
        ASSERT_TRUE(writeFileAtomically(language + "1041.lan", "[LAN]\n351=カスタム\n31=コピー\n"));
        ASSERT_TRUE(writeFileAtomically(language + "1058.lan", "[LAN]\n351=Власний\n31=Копія\n"));
        m_saved = appConfig().SupportedLanguages;
        appConfig().SupportedLanguages = {1033, 2052, 1041, 1058, 1042};  // no files for 2052 and 1042 here
    }
    void TearDown() override {
        appConfig().SupportedLanguages = m_saved;
        PagesFixture::TearDown();
    }
    std::set<int> m_saved;
};

TEST_F(MacroNamesTest, GeneratedWordsOfEveryListedLanguageFollowTheCurrentOne) {
    struct Case {
        int language;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {1041, "Custom1", "カスタム1"},
        {1041, "自定义2", "カスタム2"},  // written by earlier versions
        {1033, "カスタム3", "Custom3"},
        {1058, "カスタム3 コピー", "Власний3  Копія"},
        {1033, "Власний1 Копія", "Custom1  Copy"},
        {1041, "Custom1 Copy", "カスタム1  コピー"},
        {1041, "Custom1 复制", "カスタム1  コピー"},
        {1041, "Gaming", "Gaming"},
        {1041, "Customer", "カスタムer"},  // the prefix rule counts letters, not words
        {1033, "", ""},
    };
    for (const Case& c : cases) {
        setCurrentLanguageId(c.language);
        EXPECT_EQ(displayedMacroName(c.stored), c.shown) << c.language << " '" << c.stored << "'";
    }
    setCurrentLanguageId(1033);
}

}  // namespace
}  // namespace quorvik
