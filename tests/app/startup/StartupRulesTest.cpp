// The start-up rules that need no window: DPI awareness from the screen and
// its scale, the "-hide" switch and the --help and --version requests.
#include "app/startup/CommandLine.h"
#include "app/startup/DpiAwareness.h"
#include "ui/toolkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <vector>

namespace quorvik {
namespace {

// Only four DPI values have a scale class of their own: 120 gives 125, and 144, 168 and 192 give
// themselves. Every other value falls back to 100, including 0, negative values and values between
// or beyond these.
TEST(DpiAwareness, ScaleClassOfDpi) {
    struct Case {
        int dpi;
        int expected;
    };
    const Case cases[] = {{0, 100},   {72, 100},  {96, 100},  {110, 100}, {120, 125}, {121, 100},
                          {144, 144}, {168, 168}, {192, 192}, {200, 100}, {240, 100}, {-5, 100}};
    for (const Case& c : cases) EXPECT_EQ(monitorScaleForDpi(c.dpi), c.expected) << c.dpi << " DPI";
}

// Screens narrower than 1400 or shorter than 800 are aware at every listed scale, and 1400 x 800
// itself is not. 1920 x 1080 is aware only at classes 144, 168 and 192. 240 DPI falls back to
// class 100, so it is not aware.
TEST(DpiAwareness, RuleOverScreenSizeAndScale) {
    struct Case {
        const char* name;
        int width;
        int height;
        int dpi;
        bool aware;
    };
    const Case cases[] = {
        {"1366 x 768 at 96", 1366, 768, 96, true},      {"1366 x 768 at 144", 1366, 768, 144, true},
        {"narrow but tall", 1280, 1024, 96, true},      {"wide but short", 1600, 790, 96, true},
        {"1400 x 800 edge", 1400, 800, 96, false},      {"2560 x 1440 at 96", 2560, 1440, 96, false},
        {"2560 x 1440 at 192", 2560, 1440, 192, false}, {"1920 x 1080 at 96", 1920, 1080, 96, false},
        {"1920 x 1080 at 120", 1920, 1080, 120, false}, {"1920 x 1080 at 144", 1920, 1080, 144, true},
        {"1920 x 1080 at 168", 1920, 1080, 168, true},  {"1920 x 1080 at 192", 1920, 1080, 192, true},
        {"1920 x 1080 at 240", 1920, 1080, 240, false}, {"1920 x 1200 at 144", 1920, 1200, 144, false},
    };
    // The headless backend supplies the size and DPI that queryMonitorScale and decideDpiAwareness
    // read, so both are checked against the pure rule on the same case.
    DUI::HeadlessBackend backend;
    for (const Case& c : cases) {
        EXPECT_EQ(shouldDeclareDpiAware(c.width, c.height, monitorScaleForDpi(c.dpi)), c.aware) << c.name;
        // The screen is set before each query, so every case is judged on its own screen.
        backend.setScreen({0, 0, c.width, c.height}, c.dpi);
        EXPECT_EQ(queryMonitorScale(), monitorScaleForDpi(c.dpi)) << c.name;
        EXPECT_EQ(decideDpiAwareness(), c.aware) << c.name << " (through the backend)";
    }
}

// startsHidden looks for "-hide" anywhere in the joined arguments, case-sensitively. "--hidex"
// matches and "-Hide" does not, while "-hi" and "de" join to "-hi de", which does not match.
TEST(CommandLine, HideSwitch) {
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"no arguments", {"quorvik"}, false},
        {"alone", {"quorvik", "-hide"}, true},
        {"between other words", {"quorvik", "-x", "-hide", "-autorun"}, true},
        {"inside a longer word", {"quorvik", "--hidex"}, true},
        {"capital H", {"quorvik", "-Hide"}, false},
        {"autostart only", {"quorvik", "-autorun"}, false},
        {"split over two arguments", {"quorvik", "-hi", "de"}, false},
        {"program path is not read", {"/opt/x-hide/quorvik", "-autorun"}, false},
    };
    for (const Case& c : cases) {
        // joinCommandLine skips argv[0] and joins the rest with single spaces and no quoting, so
        // "b c" reads the same as two arguments. argc 0 with a null argv gives an empty string.
        const std::string line = joinCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(startsHidden(line), c.hidden) << c.name << ": \"" << line << "\"";
    }
    const char* argv[] = {"quorvik", "a", "b c", nullptr};
    EXPECT_EQ(joinCommandLine(3, argv), "a b c");
    EXPECT_EQ(joinCommandLine(0, nullptr), "");
}

// Unlike "-hide", "-autorun" counts only as a whole argument after argv[0]. The option hides an
// autostarted program only when it is exactly 1, and "-hide" hides it whatever the option and
// autostart say.
TEST(CommandLine, AutostartSwitchAndStartingHidden) {
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        int autorunMinimize;
        bool autostarted;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"autostarted, start minimised on", {"quorvik", "-autorun"}, 1, true, true},
        {"autostarted, start minimised off", {"quorvik", "-autorun"}, 0, true, false},
        {"autostarted, option holds another number", {"quorvik", "-autorun"}, 2, true, false},
        {"started by hand, option on", {"quorvik"}, 1, false, false},
        {"-hide wins whatever the option", {"quorvik", "-hide"}, 0, false, true},
        {"only a whole argument", {"quorvik", "--autorun", "-autorunx"}, 1, false, false},
        {"program path is not read", {"-autorun"}, 1, false, false},
        {"among other switches", {"quorvik", "--simulate", "-autorun"}, 1, true, true},
    };
    for (const Case& c : cases) {
        const int argc = static_cast<int>(c.argv.size());
        const bool autostarted = startedByAutostart(argc, c.argv.data());
        EXPECT_EQ(autostarted, c.autostarted) << c.name;
        EXPECT_EQ(startsHiddenWith(joinCommandLine(argc, c.argv.data()), autostarted, c.autorunMinimize), c.hidden)
            << c.name;
    }
    EXPECT_FALSE(startedByAutostart(0, nullptr));
}

// Only the whole arguments "--help" and "--version" after argv[0] count, single-dash forms are
// ignored, and the first one met wins.
TEST(CommandLine, HelpAndVersionRequests) {
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        InfoRequest request;
    };
    const std::vector<Case> cases = {
        {"no arguments", {"quorvik"}, InfoRequest::None},
        {"help", {"quorvik", "--help"}, InfoRequest::Help},
        {"version", {"quorvik", "--version"}, InfoRequest::Version},
        {"after other switches", {"quorvik", "--simulate", "-hide", "--help"}, InfoRequest::Help},
        {"the first one wins", {"quorvik", "--version", "--help"}, InfoRequest::Version},
        {"single dash", {"quorvik", "-help"}, InfoRequest::None},
        {"only a whole argument", {"quorvik", "--helpme", "x--version"}, InfoRequest::None},
        {"program path is not read", {"--help"}, InfoRequest::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(infoRequest(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << c.name;
    EXPECT_EQ(infoRequest(0, nullptr), InfoRequest::None);
}

}  // namespace
}  // namespace quorvik
