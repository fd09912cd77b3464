// Capture sessions and the dispatch of keys by capture mode.
#include "input/KeyCapture.h"
#include "input/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvik {
namespace {

class KeyCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        for (int mode : {kCaptureRecording, kCaptureCombination, kCaptureStepKey})
            capture.setSink(mode, [this, mode](const KeyEvent& e) {
                seen.push_back(std::to_string(mode) + ":" + std::to_string(e.vk) + (e.released ? " up" : " down"));
            });
    }

    KeyDecoder decoder;
    KeyCapture capture{&decoder};
    std::vector<std::string> seen;
};

TEST_F(KeyCaptureTest, NothingIsTakenWithoutASession) {
    capture.onRawInput(rawKey(65, 0x1E, false, false));
    capture.startCapture(kCaptureCombination);
    capture.endCapture();
    capture.onRawInput(rawKey(65, 0x1E, false, false));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(capture.capturedVk(), 0);
    // The mode stays until another feature sets one.
    EXPECT_EQ(capture.mode(), kCaptureCombination);
    EXPECT_FALSE(capture.capturing());
}

TEST_F(KeyCaptureTest, CombinationEditorSkipsShiftCtrlAltButTakesWindowsAndReleases) {
    capture.startCapture(kCaptureCombination);
    capture.onRawInput(rawKey(16, 0x2A, false, false));  // Shift alone: nothing
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(capture.capturedVk(), 0);
    capture.onRawInput(rawKey(65, 0x1E, false, false));
    EXPECT_EQ(capture.capturedVk(), 65);
    EXPECT_EQ(capture.capturedName(), "A");
    capture.onRawInput(rawKey(17, 0x1D, true, false));   // right Ctrl: nothing
    capture.onRawInput(rawKey(65, 0x1E, false, true));   // the release is taken too
    capture.onRawInput(rawKey(16, 0x2A, false, true));
    capture.onRawInput(rawKey(91, 0x5B, true, false));   // left Windows key
    EXPECT_EQ(capture.capturedVk(), 91);
    EXPECT_EQ(capture.capturedName(), "Windows");
    EXPECT_EQ(seen, (std::vector<std::string>{"10:65 down", "10:65 up", "10:91 down"}));
}

TEST_F(KeyCaptureTest, ModesTakeWhatTheyNeed) {
    RawInput mouse;
    mouse.type = kRawMouse;
    capture.startCapture(kCaptureStepKey);
    capture.onRawInput(rawKey(16, 0x2A, false, false));  // the step key field takes modifiers
    capture.onRawInput(mouse);
    capture.onRawInput(rawKey(7, 0, false, false));      // no name: dropped
    EXPECT_EQ(capture.capturedVk(), 160);
    capture.startCapture(kCaptureRecording);              // a new session clears the key
    EXPECT_EQ(capture.capturedVk(), 0);
    capture.onRawInput(rawKey(16, 0x2A, false, true));
    EXPECT_EQ(seen, (std::vector<std::string>{"12:160 down", "1:160 up"}));
    // Without a sink for a mode the key is still captured.
    capture.setSink(kCaptureStepKey, {});
    capture.startCapture(kCaptureStepKey);
    capture.onRawInput(rawKey(66, 0x30, false, false));
    EXPECT_EQ(capture.capturedName(), "B");
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace quorvik
