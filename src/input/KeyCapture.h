// Which feature takes the keys the user types now: macro recording, the
// combination editor of the button page, or the step key field of the macro
// editor. A capture session exists while one of them captures; keys that
// arrive without one are dropped, and nothing is decoded for them. Each
// feature registers what it does with a key (its sink) for its mode; the
// window hands every raw keyboard record of its own to onRawInput.
// UI thread only.
#pragma once

#include "input/KeyEvent.h"
#include "input/RawInput.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quorvik {

// Capture modes.
inline constexpr int kCaptureNone = 0;
inline constexpr int kCaptureRecording = 1;
inline constexpr int kCaptureCombination = 10;
inline constexpr int kCaptureStepKey = 12;

class KeyDecoder;

class KeyCapture {
public:
    using Sink = std::function<void(const KeyEvent&)>;

    // Decodes with `decoder` (the process-wide one when null).
    explicit KeyCapture(KeyDecoder* decoder = nullptr) : m_decoder(decoder) {}

    // A new session in `mode` (an existing one ends first); the captured key is cleared.
    void startCapture(int mode);
    // Ends the session; the mode stays until a feature sets another.
    void endCapture();
    bool capturing() const { return m_session != nullptr; }
    int mode() const { return m_mode; }

    // What a mode does with the keys it takes; an empty sink removes it.
    void setSink(int mode, Sink sink);

    // One raw record of the window: nothing without a session or when it
    // decodes to no name. Recording takes every event; the combination editor
    // keyboard events except Shift, Ctrl and Alt (160..165); the step key
    // field keyboard events. The last key taken is kept as the captured key.
    void onRawInput(const RawInput& raw);

    int capturedVk() const { return m_capturedVk; }
    const std::string& capturedName() const { return m_capturedName; }
    void clearCaptured();

    // The program's capture (the main window's). UI thread only.
    static KeyCapture& process();

private:
    struct Session {};

    KeyDecoder* m_decoder = nullptr;
    std::unique_ptr<Session> m_session;
    int m_mode = kCaptureNone;
    int m_capturedVk = 0;
    std::string m_capturedName;
    std::map<int, Sink> m_sinks;
};

}  // namespace quorvik
