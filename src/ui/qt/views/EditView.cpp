// Edit fields (see EditView.h).
#include "ui/qt/views/EditView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/MEdit.h"

#include <QLineEdit>

#include <algorithm>

namespace DUI {

bool EditView::accepts(const MControl& control) const {
    return isA<MEdit>(control);
}

bool EditView::hasNativeWidget() const {
    return true;
}

QWidget* EditView::createNativeWidget(MControl& control, QWidget& parent, ViewHost& host) const {
    auto* edit = &as<MEdit>(control);
    // The line edit is parented to `parent`, so Qt deletes it along with the parent. Both
    // connections use `parent` as their context, so they are dropped when it goes.
    auto* line = new QLineEdit(&parent);
    // textEdited fires only for user typing, not for setText. The handler also does nothing while
    // the host is syncing or once the host no longer owns the control.
    QObject::connect(line, &QLineEdit::textEdited, &parent, [&host, edit, line](const QString& text) {
        if (host.isSyncing() || !host.owns(edit)) return;
        edit->userSetText(text.toStdString());
        // The field may refuse characters (numbers only, length limit).
        if (host.owns(edit)) {
            const QString stored = QString::fromStdString(edit->GetEditText());
            if (stored != line->text()) {
                // The cursor is clamped to the stored length. For example, typing "12a" with the
                // cursor at 3 into a numbers-only field stores "12", and the cursor moves to 2.
                const int cursor = std::min<int>(line->cursorPosition(), stored.size());
                // The text is written back inside whileSyncing, so the handlers here see the host
                // syncing and do not feed it back to the control.
                host.whileSyncing([&] {
                    line->setText(stored);
                    line->setCursorPosition(cursor);
                });
            }
        }
    });
    // Enter reaches the control under the same syncing and ownership guards.
    QObject::connect(line, &QLineEdit::returnPressed, &parent, [&host, edit] {
        if (!host.isSyncing() && host.owns(edit)) edit->userPressEnter();
    });
    return line;
}

void EditView::syncNativeWidget(MControl& control, QWidget& widget, const State& state) const {
    const auto& edit = as<MEdit>(control);
    auto& line = static_cast<QLineEdit&>(widget);
    line.setFont(
        Theme::font(painting::fontNameOf(edit, state.dialogFont), edit.GetFontWidth(), edit.IsBold()));
    const QString text = QString::fromStdString(edit.GetEditText());
    // The text is replaced only when it differs, so a sync during typing does not move the cursor.
    if (line.text() != text) line.setText(text);
    line.setPlaceholderText(QString::fromStdString(edit.GetTipInfo()));
    // A limit of zero or less means no limit, and 32767 is QLineEdit's default maximum length.
    line.setMaxLength(edit.GetLimitText() > 0 ? edit.GetLimitText() : 32767);
    // Alignment code 1 centres the text and 2 right-aligns it. Any other code left-aligns it, and
    // every case is centred vertically.
    line.setAlignment(edit.GetAlignment() == 1   ? Qt::AlignCenter
                      : edit.GetAlignment() == 2 ? (Qt::AlignRight | Qt::AlignVCenter)
                                                 : (Qt::AlignLeft | Qt::AlignVCenter));
}

}  // namespace DUI
