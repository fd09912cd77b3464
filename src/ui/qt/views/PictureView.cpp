// Pictures (see PictureView.h).
#include "ui/qt/views/PictureView.h"

#include "ui/qt/Painting.h"
#include "ui/qt/SkinImages.h"
#include "ui/qt/Theme.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/Manager.h"

#include <QPainter>

#include <algorithm>

namespace DUI {

using namespace painting;

bool PictureView::accepts(const MControl& control) const {
    return isA<MPicture>(control);
}

void PictureView::paint(QPainter& p, MControl& control, const QRect& r, const State&) const {
    using Fit = SkinImages::Fit;
    const auto& c = as<MPicture>(control);
    const std::string image = c.GetImage();
    // Show mode 3 passes GetShowValue to the Frame fit, and every other mode stretches the picture
    // over the rectangle.
    const bool drawn = c.GetShowMode() == 3
                           ? SkinImages::instance().draw(p, image, r, Fit::Frame, c.GetShowValue())
                           : SkinImages::instance().draw(p, image, r, Fit::Stretch);
    // Only a named picture that failed to draw gets a fallback. A drawn picture or an empty name
    // ends here.
    if (drawn || image.empty()) return;
    // Any picture whose name contains "logo" is replaced by the device name as text.
    if (image.find("logo") != std::string::npos) {
        // The text is two thirds of the rectangle's height, at least 12. For example, a
        // 30-pixel-high logo gets size 20.
        QFont f = Theme::font({}, std::max(12, r.height() * 2 / 3), true);
        p.setFont(f);
        p.setPen(Theme::accent());
        const std::string name = Manager::GetDeviceName();
        // A fixed name is used when the device reports an empty one.
        p.drawText(r, Qt::AlignCenter, qs(name.empty() ? std::string("Quorvik") : name));
        return;
    }
    roundedPanel(p, r, withAlpha(Theme::panel(), 120), withAlpha(Theme::border(), 120), 6);
}

}  // namespace DUI
