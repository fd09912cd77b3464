// Plain lists (see ListBoxView.h).
#include "ui/qt/views/ListBoxView.h"

#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/DListBox.h"

namespace DUI {
namespace {

// Each row is 32 pixels high, and this height goes to the TextListView base through the
// constructor.
constexpr int kRowHeight = 32;

}  // namespace

ListBoxView::ListBoxView() : TextListView(kRowHeight) {}

bool ListBoxView::accepts(const MControl& control) const {
    return isA<DListBox>(control);
}

int ListBoxView::itemCount(const MControl& control) const {
    return as<DListBox>(control).GetItemCount();
}

int ListBoxView::selection(const MControl& control) const {
    return as<DListBox>(control).GetCurSel();
}

// Choosing goes through the control's userChoose.
void ListBoxView::select(MControl& control, int index) const {
    as<DListBox>(control).userChoose(index);
}

// A double click on a non-editable list or outside any row returns false, which leaves it
// unhandled.
bool ListBoxView::doubleClick(MControl& control, Hit hit, ViewHost& host) const {
    if (!as<DListBox>(control).IsEditable() || hit.item < 0) return false;
    host.beginInlineEdit(control, hit.item);
    return true;
}

// Enter edits only in an editable list that has a selected row.
void ListBoxView::activate(MControl& control, ViewHost& host) const {
    auto& list = as<DListBox>(control);
    if (!list.IsEditable()) return;
    const int selected = list.GetCurSel();
    if (selected >= 0) host.beginInlineEdit(control, selected);
}

// The editor starts with the row's current text. This never returns nullopt, so the edit always
// opens.
std::optional<QString> ListBoxView::beginEdit(MControl& control, int index) const {
    return QString::fromStdString(as<DListBox>(control).GetItemText(index));
}

// A cancelled edit (commit false) leaves the row's text unchanged.
void ListBoxView::endEdit(MControl& control, int index, const std::string& text, bool commit) const {
    if (commit) as<DListBox>(control).userEditItem(index, text);
}

std::vector<std::string> ListBoxView::texts(const MControl& control) const {
    const auto& list = as<DListBox>(control);
    std::vector<std::string> out;
    // Each row's text is gathered in order, with row i at position i.
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i));
    return out;
}

}  // namespace DUI
