// Making and keeping a page's controls.
#include "ui/pages/PageControlMaker.h"

#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"

namespace quorvik {

// Every control is created with an empty rectangle; the page's layout gives it its real place
// later through PageControls::place.
DUI::MControl* PageControlMaker::makeControl(const char* className, int id, DUI::MControl* parent) {
    return m_dialog.CreateControl(className, id, {0, 0, 0, 0}, {}, parent);
}

void PageControlMaker::setButtonImage(DUI::MControl* button) {
    button->SetImage("img_button.png");
}

// Areas are made through the dialog's CreateArea rather than makeControl. The cast yields nullptr
// when the result is not a CArea, and keep then marks the set incomplete. Areas are kept with no
// caption.
DUI::CArea* PageControlMaker::area(int id, DUI::MControl* parent) {
    auto* made = dynamic_cast<DUI::CArea*>(m_dialog.CreateArea("CArea", id, {0, 0, 0, 0}, {}, parent));
    keep(id, made, 0);
    return made;
}

DUI::CArea* PageControlMaker::filledArea(int id, DUI::MControl* parent, std::uint32_t color) {
    DUI::CArea* made = area(id, parent);
    // Passing false to SetTransparent makes the area opaque, painted in `color`.
    if (made != nullptr) made->SetTransparent(false, color);
    return made;
}

DUI::MText* PageControlMaker::caption(int id, DUI::MControl* parent, int textId, const CaptionStyle& style) {
    auto* label = create<DUI::MText>("MText", id, parent, textId);
    if (label == nullptr) return nullptr;
    label->SetFontWidth(style.fontWidth);
    label->SetBold(style.bold);
    label->SetTextColor(style.color);
    // Without an alignment in the style, the control keeps its own horizontal alignment; the
    // vertical one is always set.
    if (style.alignment) label->SetAlignment(*style.alignment);
    label->SetVAlignment(style.vAlignment);
    return label;
}

DUI::MEdit* PageControlMaker::edit(int id, DUI::MControl* parent) {
    auto* made = create<DUI::MEdit>("MEdit", id, parent);
    if (made != nullptr) made->SetImage("img_edit.png");
    return made;
}

DUI::CRadioButton* PageControlMaker::radio(int id, DUI::MControl* parent, const char* group, int textId) {
    auto* made = create<DUI::CRadioButton>("CRadioButton", id, parent, textId);
    if (made != nullptr) made->SetGroup(group);
    return made;
}

void PageControlMaker::keep(int id, DUI::MControl* control, int textId) {
    // One failed control clears m_complete, and nothing sets it back, so complete() stays false
    // for the rest of the build.
    if (control == nullptr) {
        m_complete = false;
        return;
    }
    // A second control with the same id replaces the first in byId.
    m_controls.byId[id] = control;
    // Only controls that derive from MControlFont can take a caption; any other control is kept by
    // id alone.
    if (textId != 0)
        if (auto* font = dynamic_cast<DUI::MControlFont*>(control))
            m_controls.captions.emplace_back(font, textId);
}

}  // namespace quorvik
