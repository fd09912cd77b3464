// What a control's view may ask of the window showing the control: whether a
// control is still one of the window's (a notification may have destroyed
// it), the in-place editor over an item, and the guard that tells the user's
// changes to a native widget from the window's own.
#pragma once

#include <functional>

namespace DUI {

class MControl;

class ViewHost {
public:
    virtual bool owns(const MControl* control) const = 0;
    // Opens the in-place editor over item `index` of `control`.
    virtual void beginInlineEdit(MControl& control, int index) = 0;
    // True while the window sets native widgets from their controls: their
    // signals are then not the user's.
    virtual bool isSyncing() const = 0;
    // Runs `change` to a native widget as the window's own change.
    virtual void whileSyncing(const std::function<void()>& change) = 0;

protected:
    ~ViewHost() = default;
};

}  // namespace DUI
