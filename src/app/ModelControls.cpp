// Applying a model's description to the main window's controls (see
// ModelControls.h).
#include "app/ModelControls.h"

#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <algorithm>
#include <climits>

namespace quorvik {
namespace {

// Design height as a float so layoutScale divides in floating point: a client 394 high gives a
// scale of 0.5.
constexpr float kDesignHeight = 788.0f;
constexpr long long kPictureRightMargin = 150;
constexpr int kPictureTop = 120;

// k * s cut toward zero.
int scaled(int k, float s) {
    // Cut toward zero: scaled(15, 0.5) is 7, and scaled(15, 1.5) is 22.
    return static_cast<int>(static_cast<float>(k) * s);
}

int clampToInt(long long value) {
    // Saturates a 64-bit coordinate to the int range instead of letting the cast wrap.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

DUI::Rect currentClient(const ModelControls& controls) {
    // Without a clientRect hook the client is an empty rectangle, so positions derived from it
    // start at 0.
    return controls.clientRect ? controls.clientRect() : DUI::Rect{};
}

void applyPicture(const DeviceDescription& description, const ModelControls& controls) {
    if (!controls.modelPicture) return;
    DUI::MPicture& picture = *controls.modelPicture;
    picture.SetImage("device/" + description.pictureName, 1);
    const int width = picture.GetImageWidth();
    // A width of 0 or 1 means the image did not load; the picture keeps its previous rectangle.
    if (width <= 1) return;  // no picture: leave it where it was
    const long long height = picture.GetImageHeight();
    // In 64 bits: a picture header may claim a size near the int limit.
    const long long left = static_cast<long long>(currentClient(controls).right) - (width + kPictureRightMargin);
    picture.SetRect({clampToInt(left), kPictureTop, clampToInt(left + width), clampToInt(kPictureTop + height)});
}

void applyButtons(const DeviceDescription& description, const ModelControls& controls) {
    // Both controls are emptied first, so a model with fewer buttons leaves none of the previous
    // model's items behind.
    if (controls.buttonPicture) controls.buttonPicture->DeleteAllItems();
    if (controls.buttonList) controls.buttonList->DeleteAllItems();
    for (const ButtonLayout& button : description.buttons) {
        const CalloutLine& line = button.callout;
        if (controls.buttonPicture)
            controls.buttonPicture->AddItem(button.name, button.keyValue, button.direction, {line.x1, line.y},
                                            {line.x2, line.y});
        if (controls.buttonList) controls.buttonList->AddItem(button.name, button.function, button.keyValue);
    }
    const int count = static_cast<int>(description.buttons.size());
    // Index 0 is selected whatever the count, including when the list is empty.
    if (controls.buttonPicture) controls.buttonPicture->SetSelectItem(0);
    if (controls.buttonList) {
        controls.buttonList->SetSelectItem(0);
        // The list is sized only after it is filled, from the button count and the current
        // client's scale.
        controls.buttonList->SetRect(buttonListRect(count, layoutScale(currentClient(controls))));
    }
}

}  // namespace

float layoutScale(const DUI::Rect& client) {
    // A client of zero height gives scale 0, which makes every scaled term in buttonListRect 0.
    return static_cast<float>(client.bottom - client.top) / kDesignHeight;
}

DUI::Rect buttonListRect(int itemCount, float scale) {
    // At scale 1: left 255, top 170, right 465, row height 45. Three buttons give bottom 170 + 10
    // + 135 + 200 = 515.
    const long long left = 230LL + scaled(15, scale) + scaled(10, scale);
    const long long top = 80LL + scaled(50, scale) + scaled(40, scale);
    const long long right = 230LL + scaled(15, scale) + scaled(220, scale);
    const long long rowHeight = 15LL + scaled(30, scale);
    const long long bottom = top + scaled(10, scale) + static_cast<long long>(itemCount) * rowHeight + 200;
    return {clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom)};
}

void applyModelDescription(const DeviceDescription& description, const ModelSections& sections,
                           const ModelControls& controls) {
    // Each section flag gates one step; sections the file did not hold leave their controls
    // unchanged.
    if (sections.picture) applyPicture(description, controls);
    if (sections.menu) {
        if (controls.tabs)
            controls.tabs->SetItemVisible(ModelControls::kLightingTabIndex, description.lightingTabVisible);
        // The pages are laid out again only after the lighting tab's visibility is set.
        if (controls.relayoutPages) controls.relayoutPages();
    }
    if (sections.custom && controls.relayoutPerformancePage) controls.relayoutPerformancePage();
    if (sections.buttons) applyButtons(description, controls);
}

bool loadModelDescription(DeviceDescription& description, const ModelControls& controls,
                          const ModelSources& sources) {
    ModelSections sections;
    const bool read = loadModelDescription(description, sources, &sections);
    // Applied whatever the read returned; only the section flags decide what changes on the
    // controls.
    applyModelDescription(description, sections, controls);
    return read;
}

}  // namespace quorvik
