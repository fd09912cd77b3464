// Placing and re-texting the controls a page keeps.
#include "ui/pages/PageControls.h"

#include "config/LanguageTexts.h"
#include "ui/toolkit/MControl.h"
#include "ui/toolkit/MControlFont.h"

namespace quorvik {

// Controls are looked up by id, so an id placed twice in the layout ends at the last of its
// rectangles.
void PageControls::place(const PageLayout& layout) const {
    for (const PageLayout::Place& place : layout.places)
        if (auto it = byId.find(place.id); it != byId.end()) it->second->SetRect(place.rect);
}

// Each caption's text is looked up again by its id under LAN.
void PageControls::applyCaptions() const {
    for (const auto& [control, textId] : captions) control->SetTitle(LangString("LAN", textId));
}

}  // namespace quorvik
