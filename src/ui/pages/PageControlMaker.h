// Makes a page's DUI controls at build time and keeps them in the page's
// `PageControls`: every control by its id for placing, and those made with a
// caption text id for the language. The page gives its own look (caption
// fonts and colours, panel colours); what every page makes alike is here.
#pragma once

#include "ui/pages/PageControls.h"

#include <cstdint>
#include <optional>

namespace DUI {
class CArea;
class CRadioButton;
class MButton;
class MControl;
class MDialog;
class MEdit;
class MText;
}  // namespace DUI

namespace quorvik {

// How a page draws one kind of caption.
struct CaptionStyle {
    int fontWidth = 13;
    bool bold = false;
    std::uint32_t color = 0;
    std::optional<int> alignment;  // horizontal; the control's own when empty
    int vAlignment = 1;            // vertically centred
};

// The colour of the pages' panels (COLORREF of #24272e).
inline constexpr std::uint32_t kPagePanelColor = 0x2E2724;

class PageControlMaker {
public:
    PageControlMaker(DUI::MDialog& dialog, PageControls& controls) : m_dialog(dialog), m_controls(controls) {}

    // A control of class `className` inside `parent`, kept by `id`, its
    // caption `textId` kept when not 0. nullptr (and the set incomplete)
    // when the dialog cannot make it or it is not a `T`.
    template <class T>
    T* create(const char* className, int id, DUI::MControl* parent, int textId = 0) {
        auto* control = dynamic_cast<T*>(makeControl(className, id, parent));
        keep(id, control, textId);
        return control;
    }

    // A container for a group of controls, see-through.
    DUI::CArea* area(int id, DUI::MControl* parent);
    // A container filled with `color`.
    DUI::CArea* filledArea(int id, DUI::MControl* parent, std::uint32_t color);
    // A text of the page, drawn as `style` says.
    DUI::MText* caption(int id, DUI::MControl* parent, int textId, const CaptionStyle& style);
    // A push button on the page's button picture.
    template <class T = DUI::MButton>
    T* button(const char* className, int id, DUI::MControl* parent, int textId) {
        T* made = create<T>(className, id, parent, textId);
        if (made != nullptr) setButtonImage(made);
        return made;
    }
    // A text field on the page's field picture.
    DUI::MEdit* edit(int id, DUI::MControl* parent);
    // A radio button of `group`, captioned `textId`.
    DUI::CRadioButton* radio(int id, DUI::MControl* parent, const char* group, int textId);

    // Whether every control asked for was made.
    bool complete() const { return m_complete; }

private:
    DUI::MControl* makeControl(const char* className, int id, DUI::MControl* parent);
    static void setButtonImage(DUI::MControl* button);
    void keep(int id, DUI::MControl* control, int textId);

    DUI::MDialog& m_dialog;
    PageControls& m_controls;
    bool m_complete = true;
};

}  // namespace quorvik
