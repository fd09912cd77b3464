// The home page's mice (CDeviceList): one card per mouse, centred in a row,
// with its picture, name, version, connection and battery. A click on a card
// opens that mouse; the arrow keys move the selection, Enter opens it.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class DeviceListView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    int itemCount(const MControl& control) const override;
    QRect itemRect(const MControl& control, int index, int firstRow) const override;
    int selection(const MControl& control) const override;
    void release(MControl& control, QPoint point, bool inside) const override;
    void activate(MControl& control, ViewHost& host) const override;

protected:
    void keyboardSelect(MControl& control, int index) const override;

private:
    // Card `index` of `count` in a list of rectangle `list` (not clipped to it).
    static QRect cardRect(const QRect& list, int index, int count);
};

}  // namespace DUI
