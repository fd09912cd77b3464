// The macro list (see MacroListView.h).
#include "ui/qt/views/MacroListView.h"

#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/MacroList.h"

namespace DUI {
namespace {

// Macro rows are 36 pixels high, a little taller than the plain list's rows.
constexpr int kRowHeight = 36;
// The right end of a row that counts as its edit button.
constexpr int kEditButtonZone = 30;

}  // namespace

MacroListView::MacroListView() : TextListView(kRowHeight) {}

bool MacroListView::accepts(const MControl& control) const {
    return isA<MacroList>(control);
}

int MacroListView::itemCount(const MControl& control) const {
    return as<MacroList>(control).GetItemCount();
}

int MacroListView::selection(const MControl& control) const {
    return as<MacroList>(control).GetCurSel();
}

void MacroListView::select(MControl& control, int index) const {
    as<MacroList>(control).userChoose(index);
}

// The press chooses the macro first and then starts the edit on the edit button, so the row being
// renamed is the selected one. Presses outside any row do nothing.
void MacroListView::press(MControl& control, QPoint, Hit hit, ViewHost& host) const {
    if (hit.item < 0) return;
    as<MacroList>(control).userChoose(hit.item);
    if (hit.part == Part::EditButton) host.beginInlineEdit(control, hit.item);
}

// The right-clicked row is passed straight to the control's userContextMenu.
void MacroListView::contextClick(MControl& control, int item) const {
    as<MacroList>(control).userContextMenu(item);
}

// Any macro list renames on a double click; there is no editable check as in the plain list. A
// click outside any row returns false.
bool MacroListView::doubleClick(MControl& control, Hit hit, ViewHost& host) const {
    if (hit.item < 0) return false;
    host.beginInlineEdit(control, hit.item);
    return true;
}

// The editor starts with the macro's current name and always opens.
std::optional<QString> MacroListView::beginEdit(MControl& control, int index) const {
    return QString::fromStdString(as<MacroList>(control).GetItemText(index));
}

// A cancelled rename leaves the name unchanged, and a committed one goes to userRename.
void MacroListView::endEdit(MControl& control, int index, const std::string& text, bool commit) const {
    if (commit) as<MacroList>(control).userRename(index, text);
}

ControlView::Part MacroListView::partAt(const MControl&, const QRect& item, QPoint point) const {
    // The rightmost 30 pixels of a row count as the edit button. For a row whose right edge is at
    // 400, x values of 370 and above hit the button.
    return point.x() >= item.right() - kEditButtonZone ? Part::EditButton : Part::Row;
}

std::vector<std::string> MacroListView::texts(const MControl& control) const {
    const auto& macros = as<MacroList>(control);
    std::vector<std::string> out;
    // Each macro name is gathered in row order, with row i at position i.
    for (int i = 0; i < macros.GetItemCount(); ++i) out.push_back(macros.GetItemText(i));
    return out;
}

bool MacroListView::hasEditButton() const {
    return true;
}

std::string MacroListView::editButtonImage(const MControl& control) const {
    // The edit button's picture name is read from the control each time it is asked for.
    return as<MacroList>(control).GetEditImage();
}

}  // namespace DUI
