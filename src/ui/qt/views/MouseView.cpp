// The mouse picture with its callouts (see MouseView.h).
#include "ui/qt/views/MouseView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MouseCtrl.h"

#include <QPainter>

namespace DUI {
namespace {

using namespace painting;

constexpr int kCalloutWidth = 120;
constexpr int kCalloutHeight = 24;

// The callout pill of `item` in a control of rectangle `r`: left of its end
// point for direction 0, right of it otherwise.
QRect calloutRect(const MouseCtrl::Item& item, const QRect& r) {
    const int x = item.direction == 0 ? item.to.x - kCalloutWidth : item.to.x;
    return QRect(r.left() + x, r.top() + item.to.y - kCalloutHeight / 2, kCalloutWidth, kCalloutHeight);
}

}  // namespace

bool MouseView::accepts(const MControl& control) const {
    return isA<MouseCtrl>(control);
}

void MouseView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<MouseCtrl>(control);
    const std::string image = c.GetImage();
    const QSize natural = SkinImages::instance().size(image);
    const auto items = c.GetItems();
    // Without a picture of its own the hot spots lie over the frame's model
    // picture, which is the mouse shown.
    if (natural.isValid())
        SkinImages::instance().draw(p, image, QRect(r.topLeft(), natural), SkinImages::Fit::Stretch);
    const int selected = c.GetSelectItem();
    p.setFont(Theme::font({}, 12, false));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool sel = i == selected;
        const bool hover = i == s.hoverItem;
        const QColor line = sel ? Theme::accent() : withAlpha(Theme::dimText(), hover ? 230 : 150);
        const QPointF from(r.left() + items[i].from.x, r.top() + items[i].from.y);
        const QPointF to(r.left() + items[i].to.x, r.top() + items[i].to.y);
        p.setPen(QPen(line, 1.2));
        p.drawLine(from, to);
        p.setPen(Qt::NoPen);
        p.setBrush(sel ? Theme::accent() : Theme::text());
        p.drawEllipse(from, sel ? 4.5 : 3.5, sel ? 4.5 : 3.5);
        const QRect box = calloutRect(items[i], r);
        roundedPanel(p, box, sel ? Theme::accent() : (hover ? Theme::panelHover() : Theme::panel()),
                     sel ? Theme::accent() : Theme::border(), box.height() / 2.0);
        p.setPen(sel ? QColor(Qt::white) : Theme::text());
        drawElided(p, box.adjusted(10, 0, -10, 0), Qt::AlignCenter, qs(items[i].name));
    }
}

QRect MouseView::paintBounds(const MControl& control, const QRect& r) const {
    const auto& c = as<MouseCtrl>(control);
    QRect bounds = r;
    const QSize natural = SkinImages::instance().size(c.GetImage());
    if (natural.isValid()) bounds |= QRect(r.topLeft(), natural);
    QRect spots;
    for (const auto& item : c.GetItems()) {
        const QPoint from(r.left() + item.from.x, r.top() + item.from.y);
        const QPoint to(r.left() + item.to.x, r.top() + item.to.y);
        spots |= QRect(from, QSize(1, 1));
        // The hot spot's dot (radius 4.5) and the line to the pill.
        bounds |= QRect(from, to).normalized().adjusted(-5, -5, 5, 5);
        bounds |= calloutRect(item, r);
    }
    // The outline drawn when there is no picture.
    if (!natural.isValid() && !spots.isNull()) bounds |= spots.adjusted(-51, -61, 51, 201);
    return bounds;
}

bool MouseView::isInteractive() const {
    return true;
}

int MouseView::itemCount(const MControl& control) const {
    return as<MouseCtrl>(control).GetItemCount();
}

QRect MouseView::itemRect(const MControl& control, int index, int) const {
    const auto items = as<MouseCtrl>(control).GetItems();
    if (index < 0 || index >= static_cast<int>(items.size())) return {};
    return calloutRect(items[index], toQ(control.GetRect()));
}

int MouseView::selection(const MControl& control) const {
    return as<MouseCtrl>(control).GetSelectItem();
}

void MouseView::select(MControl& control, int index) const {
    as<MouseCtrl>(control).userSelect(index);
}

}  // namespace DUI
