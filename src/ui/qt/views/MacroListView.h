// The macro list (MacroList): rows of macro names with an edit button on the
// selected or hovered row. A click chooses a macro (on the edit button it
// also starts renaming it in place), a double click renames, a right click
// asks for the context menu.
#pragma once

#include "ui/qt/views/TextListView.h"

namespace DUI {

class MacroListView : public TextListView {
public:
    MacroListView();

    bool accepts(const MControl& control) const override;
    int itemCount(const MControl& control) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
    void press(MControl& control, QPoint point, Hit hit, ViewHost& host) const override;
    void contextClick(MControl& control, int item) const override;
    bool doubleClick(MControl& control, Hit hit, ViewHost& host) const override;
    std::optional<QString> beginEdit(MControl& control, int index) const override;
    void endEdit(MControl& control, int index, const std::string& text, bool commit) const override;

protected:
    Part partAt(const MControl& control, const QRect& item, QPoint point) const override;
    std::vector<std::string> texts(const MControl& control) const override;
    bool hasEditButton() const override;
    std::string editButtonImage(const MControl& control) const override;
};

}  // namespace DUI
