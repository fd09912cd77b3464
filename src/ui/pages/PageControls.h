// What every page keeps of the controls it built, besides its typed
// pointers: each control by its id, to place it from the page's layout, and
// the captions with their text ids, to set them again when the language
// changes. A page's own set of controls extends this.
#pragma once

#include "ui/pages/PageLayout.h"

#include <map>
#include <utility>
#include <vector>

namespace DUI {
class MControl;
class MControlFont;
}  // namespace DUI

namespace quorvik {

struct PageControls {
    std::map<int, DUI::MControl*> byId;
    // The captions with the ids of their texts.
    std::vector<std::pair<DUI::MControlFont*, int>> captions;

    // Moves every kept control that `layout` places to its rectangle; places
    // of ids the page did not build are passed over.
    void place(const PageLayout& layout) const;
    // Sets every caption's text from the current language.
    void applyCaptions() const;
};

}  // namespace quorvik
