// A supported mouse that is plugged in but may not be opened (its hidraw node
// has no access rule for this user): the no-device view names the cause and
// the fix in the chosen language instead of saying that no mouse is there, and
// once the mouse opens again after a re-plug the window shows it as usual.
#include "MainWindowFixture.h"

#include "config/LanguageTexts.h"

#include <vector>

namespace quorvik::test {
namespace {

using namespace mainwnd;

class AccessRefusedTest : public MainWindowFixture {
protected:
    // The simulated mice, the ones at `refused` positions refusing to open.
    static std::vector<VirtualMouseConfig> mice(const std::vector<bool>& refused) {
        std::vector<VirtualMouseConfig> configs = simulatedMice();
        for (std::size_t i = 0; i < configs.size(); ++i) configs[i].openRefused = i < refused.size() && refused[i];
        return configs;
    }
};

TEST_F(AccessRefusedTest, NoDeviceViewSaysWhichOfNoMouseAndNoAccessItIs) {
    struct Case {
        const char* what;
        std::vector<bool> plugged;
        std::vector<bool> refused;
        bool listShown;  // otherwise the no-device view, with this text:
        int textId;
    };
    const Case cases[] = {
        {"nothing plugged in", {false, false}, {false, false}, false, kNoMouseText},
        {"every mouse refuses to open", {true, true}, {true, true}, false, kAccessRefusedText},
        {"the one mouse plugged in refuses", {false, true}, {false, true}, false, kAccessRefusedText},
        {"an unplugged mouse's refusal is never met", {false, true}, {true, false}, true, 0},
        {"one refuses, the other opens: it is listed", {true, true}, {true, false}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<VirtualMouseConfig> configs = mice(c.refused);
        for (std::size_t i = 0; i < configs.size(); ++i) configs[i].plugged = c.plugged[i];
        start(configs);
        ASSERT_TRUE(waitForWorker());
        EXPECT_EQ(shown(kDeviceList), c.listShown);
        EXPECT_EQ(shown(kNoDeviceText), !c.listShown);
        if (!c.listShown) {
            EXPECT_FALSE(window->devicePresent());
            EXPECT_EQ(title(kNoDeviceText), LangString("LAN", c.textId));
        }
        window->DestroyWindow();
        window.reset();
        SettingsStore::instance().close();
    }
}

TEST_F(AccessRefusedTest, SentenceFollowsTheLanguage) {
    start(mice({true, true}));
    ASSERT_TRUE(waitForWorker());
    const std::string english = title(kNoDeviceText);
    EXPECT_EQ(english, LangString("LAN", kAccessRefusedText));
    EXPECT_NE(english.find("70-quorvik.rules"), std::string::npos) << english;

    setCurrentLanguageId(2052);
    window->PostMessage(kReapplyLanguage, 0, 0);
    backend.processEvents();
    const std::string chinese = title(kNoDeviceText);
    EXPECT_EQ(chinese, LangString("LAN", kAccessRefusedText));
    EXPECT_NE(chinese, english);
    EXPECT_NE(chinese.find("70-quorvik.rules"), std::string::npos) << chinese;
}

TEST_F(AccessRefusedTest, MousePluggedInWithoutAccessChangesTheSentenceAtOnce) {
    std::vector<VirtualMouseConfig> configs = mice({true, true});
    for (VirtualMouseConfig& config : configs) config.plugged = false;
    start(configs);
    ASSERT_TRUE(waitForWorker());
    ASSERT_EQ(title(kNoDeviceText), LangString("LAN", kNoMouseText));

    // Plugged in before the rules are installed: the arrival alone tells the
    // user why the mouse does not show, without waiting for another refresh.
    sim->device(1)->plug();
    ASSERT_TRUE(waitFor([&] { return title(kNoDeviceText) == LangString("LAN", kAccessRefusedText); }));
    ASSERT_TRUE(waitForWorker());
    EXPECT_FALSE(window->devicePresent());
    EXPECT_TRUE(shown(kNoDeviceText));
}

TEST_F(AccessRefusedTest, ReplugAfterTheRulesAreInstalledShowsTheMouse) {
    start(mice({true, true}));
    ASSERT_TRUE(waitForWorker());
    ASSERT_EQ(title(kNoDeviceText), LangString("LAN", kAccessRefusedText));

    // The rules are installed; the wired mouse is unplugged and plugged in again.
    sim->device(1)->setOpenRefused(false);
    sim->device(1)->unplug();
    sim->device(1)->plug();
    ASSERT_TRUE(waitFor([&] { return listOnlineCount() > 0; }));
    ASSERT_TRUE(waitForWorker());
    EXPECT_TRUE(window->devicePresent());
    EXPECT_FALSE(shown(kNoDeviceText));

    // Every mouse gone: the view says no mouse is there, not that one is refused.
    sim->device(0)->unplug();
    sim->device(1)->unplug();
    ASSERT_TRUE(waitFor([&] { return shown(kNoDeviceText); }));
    ASSERT_TRUE(waitForWorker());
    EXPECT_EQ(title(kNoDeviceText), LangString("LAN", kNoMouseText));
}

}  // namespace
}  // namespace quorvik::test
