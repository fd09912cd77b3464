// Base of the lists of text entries (DListBox, MacroList): rows of elided
// text with the selection and hover highlight, and for lists that have one
// an edit ("more") button on the selected or hovered row.
#pragma once

#include "ui/qt/views/RowListView.h"

#include <string>
#include <vector>

namespace DUI {

class TextListView : public RowListView {
public:
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;

protected:
    using RowListView::RowListView;

    virtual std::vector<std::string> texts(const MControl& control) const = 0;
    // Whether rows carry the edit button, and its skin picture.
    virtual bool hasEditButton() const;
    virtual std::string editButtonImage(const MControl& control) const;
};

}  // namespace DUI
