// One page of the main window (performance now; buttons, macros, lighting and
// options later) as the window sees it: the window keeps a list of pages and
// loops over it to build, lay out, fill, route notifications, re-text and
// pass on device events, so adding a page touches no routing switch or id
// list in the window. How a page joins: src/app/README.md.
#pragma once

#include "ui/toolkit/Geometry.h"

#include <cstdint>

namespace DUI {
class MControl;
class MDialog;
}  // namespace DUI

namespace quorvik {

struct DeviceDescription;

class Page {
public:
    virtual ~Page() = default;

    // The id of the main window's page container this page fills.
    virtual int containerId() const = 0;
    // UI thread, once, before any other call: creates the page's controls
    // inside `container` of `dialog` and keeps typed pointers to them.
    virtual void build(DUI::MDialog& dialog, DUI::MControl* container) = 0;
    // Any thread. Places the controls for the main window's client rectangle
    // and layout scale.
    virtual void layout(const DUI::Rect& client, float scale) = 0;
    // Any thread. Loads every control from the store for the current profile.
    virtual void fill() = 0;
    // Whether `id` is one of the controls whose notifications this page handles.
    virtual bool ownsControl(int id) const = 0;
    // UI thread. A notification of one of its controls (id, code, parameter);
    // the result goes back to the toolkit.
    virtual int onMessage(int id, int code, std::intptr_t param) = 0;
    // UI thread. Sets every caption and list text again from the current language.
    virtual void applyLanguage() = 0;

    // Events the window passes to every page; a page reacts to those it cares
    // about. Any thread (the worker reports most of them).
    // A model's description was loaded (its page switches).
    virtual void onModelDescription(const DeviceDescription& /*description*/) {}
    // The mouse identified itself: its sensor and its report-rate level.
    virtual void onDeviceIdentity(int /*sensorId*/, int /*reportRateLevel*/) {}
    // The mouse reported a new stage count or stage (the store holds it already).
    virtual void onDpiStageCountChanged(int /*count*/) {}
    virtual void onDpiStageChanged(int /*stage*/, int /*dpi*/) {}

    // UI thread. A message posted to the main window that the window itself
    // does not handle (a page's pop-up menu posts its command this way);
    // true when the page took it.
    virtual bool onWindowMessage(unsigned /*message*/, std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
        return false;
    }
    // UI thread. The device situation changed under the page (a mouse was
    // unplugged, the connection dropped): whatever the page runs on its own
    // (a recording, a capture) stops.
    virtual void stopHelpers() {}
};

}  // namespace quorvik
