// The plain lists (DListBox): rows of text; a click chooses a row, and an
// editable list edits the row in place on a double click or Enter.
#pragma once

#include "ui/qt/views/TextListView.h"

namespace DUI {

class ListBoxView : public TextListView {
public:
    ListBoxView();

    bool accepts(const MControl& control) const override;
    int itemCount(const MControl& control) const override;
    int selection(const MControl& control) const override;
    void select(MControl& control, int index) const override;
    bool doubleClick(MControl& control, Hit hit, ViewHost& host) const override;
    void activate(MControl& control, ViewHost& host) const override;
    std::optional<QString> beginEdit(MControl& control, int index) const override;
    void endEdit(MControl& control, int index, const std::string& text, bool commit) const override;

protected:
    std::vector<std::string> texts(const MControl& control) const override;
};

}  // namespace DUI
