// Building raw keyboard records (see RawInput.h).
#include "input/RawInput.h"

#include <utility>

namespace quorvik {

// `makeCode` is stored as given, without the extended bit; `extended` is what sets the E0 flag.
RawInput rawKey(int vkey, int makeCode, bool extended, bool released, std::string layoutText) {
    RawInput raw;
    raw.type = kRawKeyboard;
    raw.makeCode = makeCode;
    // An extended release gives kRawBreak | kRawE0 = 0x03. kRawE1 is never set here.
    raw.flags = (released ? kRawBreak : 0) | (extended ? kRawE0 : 0);
    raw.vkey = vkey;
    raw.message = released ? kMsgKeyUp : kMsgKeyDown;
    raw.layoutText = std::move(layoutText);
    return raw;
}

}  // namespace quorvik
