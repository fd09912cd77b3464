// Capture sessions and the dispatch of keys by mode (see KeyCapture.h).
#include "input/KeyCapture.h"

#include "input/KeyDecoder.h"

namespace quorvik {

KeyCapture& KeyCapture::process() {
    // Constructed on first use with no decoder, so it decodes through KeyDecoder::process().
    static KeyCapture capture;
    return capture;
}

void KeyCapture::startCapture(int mode) {
    // The old session is gone before the new one exists. Clearing the captured key keeps a key
    // from an earlier session from passing as this one's.
    m_session.reset();
    m_session = std::make_unique<Session>();
    m_mode = mode;
    clearCaptured();
}

void KeyCapture::endCapture() {
    m_session.reset();
}

void KeyCapture::clearCaptured() {
    m_capturedVk = 0;
    m_capturedName.clear();
}

void KeyCapture::setSink(int mode, Sink sink) {
    // An empty function erases the mode's entry instead of storing it, so onRawInput then finds no
    // sink.
    if (sink) m_sinks[mode] = std::move(sink);
    else m_sinks.erase(mode);
}

void KeyCapture::onRawInput(const RawInput& raw) {
    if (!m_session) return;
    KeyDecoder& decoder = m_decoder != nullptr ? *m_decoder : KeyDecoder::process();
    // Decoding comes before the mode check, so during a session the modifier mask follows every
    // record, even ones the mode drops.
    const KeyEvent event = decoder.decode(raw);
    if (event.name.empty()) return;
    switch (m_mode) {
        case kCaptureRecording:
            break;
        case kCaptureCombination:
            if (event.kind != kKeyEventKeyboard) return;
            // Shift, Ctrl and Alt are the editor's toggles, not keys of their own.
            if (event.vk >= 160 && event.vk <= 165) return;
            break;
        case kCaptureStepKey:
            if (event.kind != kKeyEventKeyboard) return;
            break;
        default:
            return;
    }
    // Recording hands events to its sink but leaves the captured key as it was. The other modes
    // keep presses and releases alike.
    if (m_mode != kCaptureRecording) {
        m_capturedVk = event.vk;
        m_capturedName = event.name;
    }
    if (auto it = m_sinks.find(m_mode); it != m_sinks.end()) it->second(event);
}

}  // namespace quorvik
