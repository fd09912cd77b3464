// The main window's controls that show the model's description, and how the
// description read from the model's file is applied to them: the model
// picture, the lighting tab, the page layouts the switches change, the button
// picture and the button list. The main window fills one ModelControls with
// its own controls; a null pointer or an empty hook is skipped, so tests can
// hand over only what they look at.
#pragma once

#include "model/DeviceDescription.h"
#include "model/ModelDescriptionLoader.h"
#include "ui/toolkit/Geometry.h"

#include <functional>

namespace DUI {
class MPicture;
class MTabCtrl;
class MouseCtrl;
class MouseKeyCtrl;
}  // namespace DUI

namespace quorvik {

struct ModelControls {
    static constexpr int kLightingTabIndex = 4;

    DUI::MPicture* modelPicture = nullptr;  // the model picture of the frame
    DUI::MTabCtrl* tabs = nullptr;          // the page tabs
    DUI::MouseCtrl* buttonPicture = nullptr;
    DUI::MouseKeyCtrl* buttonList = nullptr;

    // The main window's current client rectangle.
    std::function<DUI::Rect()> clientRect;
    // Runs the pages' layout again with the current client rectangle.
    std::function<void()> relayoutPages;
    // Runs the performance page's layout again.
    std::function<void()> relayoutPerformancePage;
};

// The layout scale of a client rectangle: its height over the design height 788.
float layoutScale(const DUI::Rect& client);

// Where the button list goes for `itemCount` buttons at layout scale `scale`;
// each product with the scale is cut toward zero.
DUI::Rect buttonListRect(int itemCount, float scale);

// Shows what the model's file held (`sections`) on the controls, in the file's
// order: the picture (placed with its right edge 150 from the client's right,
// at top 120; a picture without width stays where it was), the lighting tab
// and the pages' layout, the performance page's layout, then the buttons
// (both controls refilled, the first selected, the list sized for them).
void applyModelDescription(const DeviceDescription& description, const ModelSections& sections,
                           const ModelControls& controls);

// Reads the description of the model `sources` selects (see
// loadModelDescription) and applies what the file held to the controls.
bool loadModelDescription(DeviceDescription& description, const ModelControls& controls,
                          const ModelSources& sources);

}  // namespace quorvik
