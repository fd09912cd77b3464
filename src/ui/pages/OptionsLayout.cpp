// The options page's geometry (see OptionsLayout.h), in pixels. The two
// panels share the width of the settings page (at most kMaxWidth, centred)
// and start below the return button, which the frame places at the page's
// top right.
#include "ui/pages/OptionsLayout.h"

#include "ui/pages/OptionsPage.h"

#include <algorithm>

namespace quorvik {
namespace {

using P = OptionsPage;

constexpr int kTop = 120;          // below the return button (70..100)
constexpr int kSideMargin = 40;
constexpr int kMaxWidth = 1040;
constexpr int kColumnGap = 24;
constexpr int kPad = 20;           // inside a panel
constexpr int kTitleHeight = 30;
constexpr int kRowHeight = 32;     // a combo box or a button
constexpr int kCheckHeight = 26;   // a check box or radio button
constexpr int kLabelHeight = 28;
constexpr int kSectionGap = 22;
constexpr int kIndent = 28;        // the start-minimised box under autostart
constexpr int kComboWidth = 260;
constexpr int kButtonWidth = 200;
constexpr int kUpdateButtonWidth = 170;
constexpr int kLinkWidth = 130;
constexpr int kLinkHeight = 26;

}  // namespace

OptionsLayout optionsLayout(const DUI::Rect& client) {
    OptionsLayout out;
    auto place = [&out](int id, const DUI::Rect& rect) { out.places.push_back({id, rect}); };

    const int available = std::max(0, client.right - client.left - 2 * kSideMargin);
    const int width = std::min(kMaxWidth, available);
    const int left = client.left + (client.right - client.left - width) / 2;
    const int panelWidth = std::max(0, (width - kColumnGap) / 2);
    const int rightLeft = left + panelWidth + kColumnGap;

    // Left panel: language, start-up, close button, restore.
    int leftBottom = 0;
    {
        const int x0 = left + kPad;
        const int x1 = left + panelWidth - kPad;
        int y = kTop + kPad;
        std::vector<OptionsLayout::Place> inner;
        auto at = [&](int id, const DUI::Rect& rect) { inner.push_back({id, rect}); };
        at(P::kLanguageTitleId, {x0, y, x1, y + kTitleHeight});
        y += kTitleHeight + 8;
        at(P::kLanguageId, {x0, y, std::min(x1, x0 + kComboWidth), y + kRowHeight});
        y += kRowHeight + kSectionGap;
        at(P::kStartupTitleId, {x0, y, x1, y + kTitleHeight});
        y += kTitleHeight + 8;
        at(P::kAutostartId, {x0, y, x1, y + kCheckHeight});
        y += kCheckHeight + 8;
        at(P::kMinimizedId, {x0 + kIndent, y, x1, y + kCheckHeight});
        y += kCheckHeight + kSectionGap;
        at(P::kExitTitleId, {x0, y, x1, y + kTitleHeight});
        y += kTitleHeight + 8;
        at(P::kExitToTrayId, {x0, y, x1, y + kCheckHeight});
        y += kCheckHeight + 8;
        at(P::kExitQuitId, {x0, y, x1, y + kCheckHeight});
        y += kCheckHeight + kSectionGap + 4;
        at(P::kRestoreId, {x0, y, std::min(x1, x0 + kButtonWidth), y + kRowHeight + 4});
        y += kRowHeight + 4 + kPad;
        leftBottom = y;
        place(P::kOptionsPanelId, {left, kTop, left + panelWidth, leftBottom});
        out.places.insert(out.places.end(), inner.begin(), inner.end());
    }

    // Right panel: versions with their update buttons, restore, links.
    {
        const int x0 = rightLeft + kPad;
        const int x1 = rightLeft + panelWidth - kPad;
        const int buttonLeft = std::max(x0, x1 - kUpdateButtonWidth);
        const int labelRight = std::max(x0, buttonLeft - 12);
        int y = kTop + kPad;
        std::vector<OptionsLayout::Place> inner;
        auto at = [&](int id, const DUI::Rect& rect) { inner.push_back({id, rect}); };
        at(P::kVersionTitleId, {x0, y, x1, y + kTitleHeight});
        y += kTitleHeight + 12;
        at(P::kSoftwareVersionId, {x0, y + 2, labelRight, y + 2 + kLabelHeight});
        at(P::kSoftwareUpdateId, {buttonLeft, y, x1, y + kRowHeight});
        y += kRowHeight + 14;
        at(P::kFirmwareVersionId, {x0, y + 2, labelRight, y + 2 + kLabelHeight});
        at(P::kFirmwareUpdateId, {buttonLeft, y, x1, y + kRowHeight});
        y += kRowHeight + 8;
        at(P::kSecondFirmwareId, {buttonLeft, y, x1, y + kRowHeight});
        y += kRowHeight + kSectionGap + 4;
        at(P::kVersionRestoreId, {x0, y, std::min(x1, x0 + kButtonWidth), y + kRowHeight + 4});
        y += kRowHeight + 4 + kSectionGap + 8;
        // The links in one row, at the bottom of the panel (level with the
        // left panel's last row when that one is taller).
        const int linkTop = std::max(y, leftBottom - kPad - kLinkHeight);
        int x = x0;
        for (int id : {P::kWebsiteLinkId, P::kFeedbackLinkId, P::kHelpLinkId}) {
            at(id, {x, linkTop, std::min(x1, x + kLinkWidth), linkTop + kLinkHeight});
            x += kLinkWidth + 12;
        }
        const int bottom = linkTop + kLinkHeight + kPad;
        place(P::kVersionPanelId, {rightLeft, kTop, rightLeft + panelWidth, bottom});
        out.places.insert(out.places.end(), inner.begin(), inner.end());
    }
    return out;
}

}  // namespace quorvik
