// The push buttons (MButton and the base of every button view): a click on
// release over the button, Space or Enter clicks; drawn as a raised face
// (the skin's frame or a gradient) with the title centred.
#pragma once

#include "ui/qt/views/ControlView.h"

namespace DUI {

class MButton;

class ButtonView : public ControlView {
public:
    bool accepts(const MControl& control) const override;
    void paint(QPainter& painter, MControl& control, const QRect& rect, const State& state) const override;
    bool isInteractive() const override;
    void release(MControl& control, QPoint point, bool inside) const override;
    void activate(MControl& control, ViewHost& host) const override;

protected:
    // Whether the face shows the button pushed in (toggle buttons).
    virtual bool isChecked(const MControl& control) const;
    // The face: skin frame or gradient, accent when checked, and the
    // disabled, pressed or hover shade.
    static void paintFace(QPainter& p, const MButton& c, const QRect& r, const State& s, bool checked);
};

}  // namespace DUI
