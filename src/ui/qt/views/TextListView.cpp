// Lists of text entries (see TextListView.h).
#include "ui/qt/views/TextListView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MControlFont.h"

#include <QPainter>

namespace DUI {

using namespace painting;

void TextListView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MControlFont>(control);
    const bool editButton = hasEditButton();
    listBackground(p, r, c.GetImage());
    const std::vector<std::string> rows = texts(c);
    const int selected = selection(c);
    const std::string editImage = editButtonImage(c);
    p.setFont(fontOf(c, s.dialogFont));
    p.save();
    // Row drawing is clipped one pixel inside r on every side.
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    // The loop paints from s.firstRow for at most `visible` rows. For example, with firstRow 3 and
    // visible 5, rows 3 to 7 are drawn if they exist.
    const int visible = rowsThatFit(r);
    for (int i = s.firstRow; i < static_cast<int>(rows.size()) && i < s.firstRow + visible; ++i) {
        const QRect row = rowRect(r, i, s.firstRow);
        const bool sel = i == selected;
        rowHighlight(p, row, sel, i == s.hoverItem, c.IsEnabled());
        p.setPen(c.IsEnabled() ? (sel ? Theme::text() : Theme::dimText().lighter(115))
                               : Theme::disabledText());
        // The 34 px right margin leaves room for the 22 px edit button, which sits 28 px from the
        // row's right edge.
        QRect textRect = row.adjusted(12, 0, editButton ? -34 : -8, 0);
        drawElided(p, textRect, Qt::AlignLeft | Qt::AlignVCenter, qs(rows[i]));
        // The edit button shows only on the selected or hovered row.
        if (editButton && (sel || i == s.hoverItem)) {
            const QRect button(row.right() - 28, row.top() + (row.height() - 22) / 2, 22, 22);
            // Without a button picture, three dots 5 px apart are drawn at the button's centre.
            if (!SkinImages::instance().draw(p, editImage, button, SkinImages::Fit::Contain)) {
                p.setPen(Qt::NoPen);
                p.setBrush(Theme::dimText());
                for (int k = -1; k <= 1; ++k)
                    p.drawEllipse(QRectF(button).center() + QPointF(k * 5, 0), 1.6, 1.6);
            }
        }
    }
    // The clip is restored before scrollHint, so the hint is not limited to the inset clip
    // rectangle.
    p.restore();
    scrollHint(p, r, s.firstRow, visible, static_cast<int>(rows.size()));
}

// By default rows have no edit button, and the picture name below is empty.
bool TextListView::hasEditButton() const {
    return false;
}

std::string TextListView::editButtonImage(const MControl&) const {
    return {};
}

}  // namespace DUI
