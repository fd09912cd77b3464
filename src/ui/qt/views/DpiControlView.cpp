// The DPI stage list (see DpiControlView.h).
#include "ui/qt/views/DpiControlView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/Theme.h"
#include "ui/qt/views/ViewHost.h"
#include "ui/toolkit/DPIControl.h"

#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

// This is the row pitch in pixels, and each row is drawn 4 pixels shorter to leave a gap. For a
// list with its top at 100, stage 2 starts at y 176 and is 34 pixels high.
constexpr int kStageRow = 38;

QRect stageRow(const QRect& r, int index) {
    return QRect(r.left(), r.top() + index * kStageRow, r.width(), kStageRow - 4);
}
// The swatch runs from 40 to 11 pixels before the row's right edge and is inset 7 pixels top and
// bottom. partAt tests clicks against this same rectangle, so the painted swatch and its hit area
// always match.
QRect stageSwatch(const QRect& row) {
    return QRect(row.right() - 40, row.top() + 7, 30, row.height() - 14);
}
// The number's area begins 46 pixels into the row, right of the 22-pixel badge drawn at left+10.
QRect stageValue(const QRect& row) {
    return QRect(row.left() + 46, row.top() + 4, 110, row.height() - 8);
}

}  // namespace

bool DpiControlView::accepts(const MControl& control) const {
    return isA<DPIControl>(control);
}

void DpiControlView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<DPIControl>(control);
    const auto stages = c.GetStages();
    const int selected = c.GetSelectItem();
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        const QRect row = stageRow(r, i);
        // A row that would cross the control's bottom ends the loop, so that stage and all later
        // ones are not painted. itemRect still returns rectangles for them.
        if (row.bottom() > r.bottom()) break;
        const bool sel = i == selected;
        // The selected row gets a faint accent fill and an accent border. Other rows get a dimText
        // border when hovered and the normal border otherwise.
        roundedPanel(p, row, sel ? withAlpha(Theme::accent(), 45) : Theme::panel(),
                     sel ? Theme::accent() : (i == s.hoverItem ? Theme::dimText() : Theme::border()), 6);
        // The stage colour is read here but only used for the swatch at the end of the row.
        const QColor stageColor = Theme::fromColorRef(stages[i].color);
        p.setPen(Qt::NoPen);
        p.setBrush(sel ? Theme::accent() : Theme::panelHover());
        const QRectF badge(row.left() + 10, row.center().y() - 11, 22, 22);
        p.drawEllipse(badge);
        p.setFont(Theme::font({}, 12, true));
        p.setPen(Theme::text());
        p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
        // While the selected stage is being edited, its number and unit are skipped so they don't
        // show through next to the inline editor.
        const bool editing = sel && c.IsEditing();
        if (!editing) {
            p.setFont(Theme::font({}, 15, true));
            p.setPen(c.IsEnabled() ? Theme::text() : Theme::disabledText());
            p.drawText(stageValue(row), Qt::AlignLeft | Qt::AlignVCenter, QString::number(stages[i].dpi));
            p.setFont(Theme::font({}, 11, false));
            p.setPen(Theme::dimText());
            // The "DPI" unit starts 60 pixels into the value area, after the number.
            p.drawText(stageValue(row).adjusted(60, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("DPI"));
        }
        const QRect swatch = stageSwatch(row);
        p.setPen(QPen(QColor(0, 0, 0, 100), 1));
        p.setBrush(stageColor);
        // The half-pixel inset puts the 1-pixel outline on pixel centres, which keeps its edge
        // sharp.
        p.drawRoundedRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}

bool DpiControlView::isInteractive() const {
    return true;
}

int DpiControlView::itemCount(const MControl& control) const {
    return as<DPIControl>(control).GetItemCount();
}

// The first-row argument is ignored, so rows are always laid out from the control's top. An index
// outside 0..count-1 gives an empty rectangle.
QRect DpiControlView::itemRect(const MControl& control, int index, int) const {
    if (index < 0 || index >= as<DPIControl>(control).GetItemCount()) return {};
    return stageRow(toQ(control.GetRect()), index);
}

int DpiControlView::selection(const MControl& control) const {
    return as<DPIControl>(control).GetSelectItem();
}

void DpiControlView::select(MControl& control, int index) const {
    as<DPIControl>(control).userSelect(index);
}

// A press on the swatch asks for a colour instead of selecting the stage. A press outside any row
// (item below 0) does nothing.
void DpiControlView::press(MControl& control, QPoint, Hit hit, ViewHost&) const {
    auto& stages = as<DPIControl>(control);
    if (hit.item >= 0 && hit.part == Part::Swatch)
        stages.userColorClick(hit.item);
    else if (hit.item >= 0)
        stages.userSelect(hit.item);
}

bool DpiControlView::doubleClick(MControl& control, Hit hit, ViewHost& host) const {
    // A double click on the swatch is two colour clicks.
    if (hit.item < 0 || hit.part == Part::Swatch) return false;
    host.beginInlineEdit(control, hit.item);
    return true;
}

// Enter edits the selected stage. With no selection (a negative index) nothing happens.
void DpiControlView::activate(MControl& control, ViewHost& host) const {
    const int selected = as<DPIControl>(control).GetSelectItem();
    if (selected >= 0) host.beginInlineEdit(control, selected);
}

// nullopt means the control refused the edit, and the caller then opens no editor. When the
// control's edit text is empty, the editor starts with the stage's current DPI number.
std::optional<QString> DpiControlView::beginEdit(MControl& control, int index) const {
    auto& stages = as<DPIControl>(control);
    if (!stages.userBeginEdit(index)) return std::nullopt;
    QString text = QString::fromStdString(stages.GetEditText());
    if (text.isEmpty()) text = QString::number(stages.GetDPIValue(index));
    return text;
}

QRect DpiControlView::editorRect(const QRect& item) const {
    // Over the value, not the whole row.
    const QRect value(item.left() + 40, item.top() + 4, 120, item.height() - 8);
    return ControlView::editorRect(value);
}

void DpiControlView::endEdit(MControl& control, int, const std::string& text, bool) const {
    // The stage editor always ends; cancelling gives back the old value.
    as<DPIControl>(control).userEndEdit(text);
}

// Any point in the row outside the swatch counts as the row itself.
ControlView::Part DpiControlView::partAt(const MControl&, const QRect& item, QPoint point) const {
    return stageSwatch(item).contains(point) ? Part::Swatch : Part::Row;
}

}  // namespace DUI
