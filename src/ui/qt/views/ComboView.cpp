// Drop-down lists (see ComboView.h).
#include "ui/qt/views/ComboView.h"

#include "ui/qt/Theme.h"
#include "ui/qt/ThemedComboBox.h"
#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/MComboBox.h"

#include <QAbstractItemView>

namespace DUI {

bool ComboView::accepts(const MControl& control) const {
    return isA<MComboBox>(control);
}

bool ComboView::hasNativeWidget() const {
    return true;
}

QWidget* ComboView::createNativeWidget(MControl& control, QWidget& parent, ViewHost& host) const {
    auto* combo = &as<MComboBox>(control);
    // The lambda holds the control by pointer and the host by reference. A choice reaches
    // userChoose only when the host is not syncing and still owns that control.
    auto* box = new ThemedComboBox(&parent);
    // Long entries in the popup list are cut at the right.
    box->view()->setTextElideMode(Qt::ElideRight);
    QObject::connect(box, &QComboBox::activated, &parent, [&host, combo](int index) {
        if (!host.isSyncing() && host.owns(combo)) combo->userChoose(index);
    });
    return box;
}

void ComboView::syncNativeWidget(MControl& control, QWidget& widget, const State&) const {
    const auto& combo = as<MComboBox>(control);
    auto& box = static_cast<QComboBox&>(widget);
    // The box's own font, not the dialog's.
    box.setFont(Theme::font(combo.GetFontName(), combo.GetFontWidth(), combo.IsBold()));
    // Items are rebuilt only when the count or any text differs. A list with the same three texts
    // in the same order leaves the box untouched.
    const int count = combo.GetItemCount();
    bool same = box.count() == count;
    for (int i = 0; same && i < count; ++i)
        same = box.itemText(i) == QString::fromStdString(combo.GetItemText(i));
    if (!same) {
        box.clear();
        for (int i = 0; i < count; ++i) box.addItem(QString::fromStdString(combo.GetItemText(i)));
    }
    // The current index is set on every sync; a GetCurSel of -1 leaves QComboBox with no current
    // item.
    box.setCurrentIndex(combo.GetCurSel());
    // A marked box gets an accent border with a 4-pixel left edge; an unmarked one gets an empty
    // sheet. The sheet is set only when it changes, so an unchanged sync does not restyle the
    // widget.
    const QString sheet =
        isMarked(control) ? QStringLiteral("QComboBox { border: 1px solid %1; border-left: 4px solid %1; }")
                                .arg(Theme::accent().name())
                          : QString();
    if (box.styleSheet() != sheet) box.setStyleSheet(sheet);
}

bool ComboView::isMarked(const MControl&) const {
    return false;
}

}  // namespace DUI
