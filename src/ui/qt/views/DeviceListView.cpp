// The home page's mice (see DeviceListView.h).
#include "ui/qt/views/DeviceListView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/CDeviceList.h"

#include <QPainter>

#include <algorithm>

namespace DUI {
namespace {

using namespace painting;
using Fit = SkinImages::Fit;

// Cards are 230 pixels wide with 20 pixels between them and at most 300 tall; cardRect lays them
// out in a single row.
constexpr int kCardWidth = 230;
constexpr int kCardGap = 20;
constexpr int kCardMaxHeight = 300;

}  // namespace

bool DeviceListView::accepts(const MControl& control) const {
    return isA<CDeviceList>(control);
}

void DeviceListView::paint(QPainter& p, MControl& control, const QRect& r, const State& s) const {
    const auto& c = as<CDeviceList>(control);
    const auto rows = c.GetRows();
    const int selected = c.GetSelectIndex();
    const std::string versionDesc = c.GetVersionDesc();
    if (rows.empty()) return;
    const int n = static_cast<int>(rows.size());
    // Cards lie left to right, so the first card that starts past the right edge ends the loop.
    for (int i = 0; i < n; ++i) {
        const QRect card = cardRect(r, i, n);
        if (card.left() > r.right()) break;
        // A row state of 0 counts as offline: the picture is drawn at 45% opacity and the status
        // dot is grey.
        const bool online = rows[i].state != 0;
        const bool sel = i == selected;
        // The card face is the skin frame with 12-pixel borders or a drawn panel. The selected
        // card, or the hovered card of an enabled list, gets a light overlay with an accent border
        // at full alpha for the selected one and 150 for the hovered one.
        if (!SkinImages::instance().draw(p, c.GetImage(), card, Fit::Frame, 12))
            roundedPanel(p, card, Theme::panel(), Theme::border(), 10);
        if (sel || (i == s.hoverItem && c.IsEnabled()))
            roundedPanel(p, card, QColor(255, 255, 255, 10), withAlpha(Theme::accent(), sel ? 255 : 150), 10);
        // The picture keeps 20 pixels on three sides and 110 at the bottom for the name, version
        // and status lines. Without a skin picture, a rounded mouse outline with a centre line is
        // drawn, at most 100 pixels tall.
        const QRect picture = card.adjusted(20, 20, -20, -110);
        p.save();
        if (!online) p.setOpacity(0.45);
        if (!SkinImages::instance().draw(p, rows[i].image, picture, Fit::Contain)) {
            p.setPen(QPen(Theme::dimText(), 2));
            p.setBrush(Qt::NoBrush);
            const QRectF body(picture.center().x() - 30, picture.top() + 10, 60,
                              std::min(100, picture.height() - 20));
            p.drawRoundedRect(body, 28, 30);
            p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), body.top() + 30));
        }
        p.restore();
        // The name is bold at 16 pixels and the version dim at 12. The version line appears only
        // when the row has a version, prefixed by the list's version text and a space when that
        // text is not empty: text "D" and version "1.0" give "D 1.0".
        p.setFont(Theme::font(s.dialogFont, 16, true));
        p.setPen(Theme::text());
        drawElided(p, QRect(card.left() + 14, card.bottom() - 100, card.width() - 28, 26), Qt::AlignCenter,
                   qs(rows[i].name));
        p.setFont(Theme::font(s.dialogFont, 12, false));
        p.setPen(Theme::dimText());
        if (!rows[i].version.empty())
            drawElided(p, QRect(card.left() + 14, card.bottom() - 72, card.width() - 28, 20), Qt::AlignCenter,
                       qs(versionDesc + (versionDesc.empty() ? "" : " ") + rows[i].version));
        // Connection: a dot in green when the mouse answers, grey otherwise,
        // beside the mode picture (wired/wireless) when the skin has one. No
        // words: the texts of the program come from its language files.
        const QRect status(card.left() + 14, card.bottom() - 44, card.width() - 28, 24);
        // The dot sits 12 pixels left of the status line's centre. When online it has a
        // translucent green halo of radius 7 around a green core of radius 4; when offline only a
        // grey core is drawn.
        const QPointF dot(status.center().x() - 12, status.center().y() + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(online ? QColor(0x3c, 0xc8, 0x6e, 60) : Qt::transparent);
        p.drawEllipse(dot, 7, 7);
        p.setBrush(online ? QColor(0x3c, 0xc8, 0x6e) : Theme::disabledText());
        p.drawEllipse(dot, 4, 4);
        p.save();
        if (!online) p.setOpacity(0.5);
        // The 18-pixel mode sign starts 2 pixels right of the centre. Mode 1 draws two arcs of
        // radius 5 and 10 from 45 to 135 degrees (Qt counts angles in sixteenths of a degree)
        // above a dot; any other mode uses the skin's mode image.
        const QRect mode(status.center().x() + 2, status.top() + 3, 18, 18);
        if (rows[i].mode == 1) {
            // Through the receiver: a wireless sign (a dot under two arcs).
            p.setPen(QPen(Theme::dimText(), 1.8, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const QPointF base(mode.center().x(), mode.bottom() - 3);
            for (int arc = 1; arc <= 2; ++arc) {
                const qreal radius = 5.0 * arc;
                p.drawArc(QRectF(base.x() - radius, base.y() - radius, 2 * radius, 2 * radius), 45 * 16,
                          90 * 16);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::dimText());
            p.drawEllipse(base, 1.8, 1.8);
        } else {
            SkinImages::instance().draw(p, c.GetModeImage(), mode, Fit::Contain);
        }
        p.restore();
        // The battery shows only for a positive level. The level image width is the clamped level
        // times (cell width - 6) / 100, so 50 gives 10 of 20 pixels, starting 2 pixels in. The
        // charging image sits 3 pixels right of the cell.
        if (rows[i].battery > 0) {
            // The battery the mouse reported, right of the mode sign.
            std::string background, level, charging;
            c.GetBatteryImages(background, level, charging);
            const QRect cell(mode.right() + 8, status.top() + 5, 26, 14);
            SkinImages::instance().draw(p, background, cell, Fit::Stretch);
            const int fill = std::clamp(rows[i].battery, 0, 100) * (cell.width() - 6) / 100;
            SkinImages::instance().draw(
                p, level, QRect(cell.left() + 2, cell.top() + 2, fill, cell.height() - 4), Fit::Stretch);
            if (rows[i].charging != 0)
                SkinImages::instance().draw(p, charging, QRect(cell.right() + 3, cell.top(), 10, 14),
                                            Fit::Contain);
        }
    }
}

bool DeviceListView::isInteractive() const {
    return true;
}

int DeviceListView::itemCount(const MControl& control) const {
    return as<CDeviceList>(control).GetItemCount();
}

// Out-of-range indices give an empty rectangle. The card is clipped to the control so hit-testing
// stays inside the list; firstRow is unused because the cards do not scroll.
QRect DeviceListView::itemRect(const MControl& control, int index, int) const {
    const int n = as<CDeviceList>(control).GetItemCount();
    if (index < 0 || index >= n) return {};
    const QRect r = toQ(control.GetRect());
    return cardRect(r, index, n).intersected(r);
}

int DeviceListView::selection(const MControl& control) const {
    return as<CDeviceList>(control).GetSelectIndex();
}

// The card under the release point, found with firstRow 0, is opened only when the pointer is
// still over the control.
void DeviceListView::release(MControl& control, QPoint point, bool inside) const {
    const int item = hitTest(control, point, 0).item;
    if (inside && item >= 0) as<CDeviceList>(control).userOpen(item);
}

// Enter opens the selected card, or card 0 when the selection is -1.
void DeviceListView::activate(MControl& control, ViewHost&) const {
    auto& devices = as<CDeviceList>(control);
    devices.userOpen(std::max(0, devices.GetSelectIndex()));
}

// Arrow keys only move the selection through SetSelectIndex; opening a card waits for Enter or a
// click.
void DeviceListView::keyboardSelect(MControl& control, int index) const {
    as<CDeviceList>(control).SetSelectIndex(index);
}

// Worked case: 3 cards in a 1000-pixel list take 3*230 + 2*20 = 730 pixels, so the offset is (1000
// - 730) / 2 = 135 and card 1 starts at left + 135 + 250 = left + 385. When the row is wider than
// the list, the offset is 0. The height is min(list height, 300).
QRect DeviceListView::cardRect(const QRect& list, int index, int count) {
    const int total = count * kCardWidth + (count - 1) * kCardGap;
    const int x = list.left() + std::max(0, (list.width() - total) / 2) + index * (kCardWidth + kCardGap);
    return QRect(x, list.top(), kCardWidth, std::min(list.height(), kCardMaxHeight));
}

}  // namespace DUI
