// The main window's frame (see MainFrame.h): building its controls, their
// layout for every client size and their texts in the current language. What
// the frame shows afterwards is in MainFrameViews.cpp.
#include "app/MainFrame.h"

#include "app/MainWindowIds.h"
#include "base/Text.h"
#include "config/AppConfig.h"
#include "config/LanguageTexts.h"
#include "ui/pages/Page.h"
#include "ui/toolkit/BatteryCtrl.h"
#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/CIconButton.h"
#include "ui/toolkit/CRoundArea.h"
#include "ui/toolkit/MControlFont.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MPicture.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/Manager.h"

namespace quorvik {

using namespace mainwnd;

namespace {

constexpr const char* kTitleFont = "黑体";
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kAlignCenter = 1;

// Guide page markers: the caption's text and the three marker texts.
constexpr int kGuideCaptionText = 76;
constexpr int kGuideTextIds[3] = {77, 78, 79};

// Looks up text `id` in the LAN section of the language table; every frame text goes through it,
// so applyLanguage can set the same ids again.
std::string lan(int id) { return LangString("LAN", id); }

// A product with the layout scale, cut toward zero.
int scaled(float scale, int value) { return static_cast<int>(scale * static_cast<float>(value)); }

// One tab: its item id, its language text id, its icon and the page container the tab control
// shows when the tab is selected.
struct TabItem {
    int id;
    int textId;
    const char* icon;
    int container;
};
// The order here is the tab order. build adds the items in it, applyLanguage re-texts item i from
// entry i, and tab index 0 (selected by build and showHomeWithoutModel) is the home entry.
constexpr TabItem kTabItems[] = {
    {kTabHome, 71, "icon/tab_home.png", kHomePage},
    {kTabKeys, 72, "icon/tab_key.png", kKeyPage},
    {kTabPerformance, 73, "icon/tab_dpi.png", kPerformancePage},
    {kTabMacros, 74, "icon/tab_macro.png", kMacroPage},
    {kTabLighting, 75, "icon/tab_light.png", kLightingPage},
    {kTabGuide, 76, "icon/tab_set.png", kGuidePage},
};

}  // namespace

void MainFrame::build(const std::vector<Page*>& pages) {
    m_dialog.SetFontName("Open Sans Semibold");
    DUI::Manager::SetFontName("Open Sans Semibold");
    // Every control starts with an empty rectangle; layout gives each one its real place.
    const DUI::Rect none{};
    // A null image leaves the picture without an image until one is set on it.
    auto picture = [&](int id, const char* image) {
        auto* p = static_cast<DUI::MPicture*>(m_dialog.CreateControl("MPicture", id, none));
        if (image != nullptr) p->SetImage(image);
        return p;
    };
    // Creates an image button whose tooltip is a language text.
    auto imageButton = [&](int id, const char* image, int tooltip) {
        DUI::MControl* b = m_dialog.CreateControl("CImageButton", id, none);
        b->SetImage(image);
        b->SetTooltip(lan(tooltip));
        return b;
    };

    picture(kBackground, "main_bkg.png");
    picture(kModelPicture, nullptr);
    picture(kTitleStrip, "img_area_caption.png");
    picture(kBottomStrip, "img_area_caption.png");

    auto* title = static_cast<DUI::MControlFont*>(m_dialog.CreateControl("MText", kTitle, none, lan(1)));
    title->SetFont(kTitleFont, 18, true);
    title->SetTextColor(kWhite);
    title->SetAlignment(kAlignCenter);

    m_dialog.CreateControl("MText", kVersionLabel, none);
    auto* website = static_cast<DUI::MControlFont*>(m_dialog.CreateControl("CTextButton", kWebsiteLink, none, lan(2)));
    website->SetAlignment(kAlignCenter);

    // These tooltip text ids must match the ones applyLanguage sets again.
    imageButton(kCloseButton, "sysbtn_close.png", 5);
    imageButton(kMaximizeButton, "sysbtn_maximize.png", 7);
    imageButton(kMinimizeButton, "sysbtn_min.png", 6);
    imageButton(kSettingsButton, "sysbtn_setting.png", 11);

    auto* battery = static_cast<DUI::BatteryCtrl*>(m_dialog.CreateControl("BatteryCtrl", kBattery, none));
    battery->SetBatteryImages("icon/icon_battery_bkg.png", "icon/icon_batteryvalue.png", "icon/icon_charge.png");
    battery->AddMTimer();

    auto* status = static_cast<DUI::MControlFont*>(m_dialog.CreateControl("CDeviceState", kDeviceStatus, none, lan(50)));
    status->SetImage("img_area.png");
    status->SetFontWidth(14);

    auto* profile = static_cast<DUI::CIconButton*>(m_dialog.CreateControl("CIconButton", kProfileButton, none, lan(61)));
    profile->SetImage("img_button.png");
    profile->SetIconImage("icon/icon_arrow_up.png");
    profile->SetFontWidth(14);

    DUI::MControl* restore = m_dialog.CreateControl("MButton", kRestoreDefaults, none, lan(558));
    restore->SetImage("img_button.png");

    // Creates every id from kHomePage to kSettingsPage, so the page container ids must be
    // consecutive in that range. kKeyPage must come before kKeySubPage, because the sub-page's
    // parent is looked up when the sub-page is created. Every container starts hidden.
    for (int id = kHomePage; id <= kSettingsPage; ++id) {
        // The key page's sub-page lives inside the key page.
        DUI::MControl* parent = id == kKeySubPage ? m_dialog.GetControl(kKeyPage) : nullptr;
        DUI::MControl* page = m_dialog.CreateArea("MTabLayout", id, none, {}, parent);
        page->SetVisible(false);
    }
    // The loop hid the sub-page like every container; it alone is made visible again, inside the
    // still hidden key page.
    m_dialog.GetControl(kKeySubPage)->SetVisible(true);

    picture(kTabStrip, "img_tab_bkg.png");
    auto* tabControl = static_cast<DUI::MTabCtrl*>(m_dialog.CreateControl("MTabCtrl", kTabs, none));
    tabControl->SetImage("img_tabitem_bkg.png");
    tabControl->SetItemSize(190, 60);
    // Each tab is bound to its container through GetControl, so the containers must already exist,
    // as the loop above ensures.
    for (const TabItem& tab : kTabItems)
        tabControl->AddItem(tab.id, lan(tab.textId), tab.icon, m_dialog.GetControl(tab.container));

    picture(kLogo, "logo.png");

    // The settings page's return button belongs to the frame, so the page
    // can always be left again; the options page fills the rest of it.
    DUI::MControl* back = m_dialog.CreateControl("MButton", kSettingsReturn, none, lan(kSettingsReturnText), m_dialog.GetControl(kSettingsPage));
    back->SetImage("img_button.png");

    // Pages are built last, each into the container its containerId names, all of which exist by
    // now.
    buildHomePage(m_dialog.GetControl(kHomePage));
    buildGuidePage(m_dialog.GetControl(kGuidePage));
    for (Page* page : pages) page->build(m_dialog, m_dialog.GetControl(page->containerId()));

    // Index 0 is the home entry of kTabItems.
    tabControl->SetCurSel(0);
    // Until a model is opened only the home page's frame shows.
    for (int id : {kModelPicture, kTabStrip, kTabs, kDeviceStatus, kProfileButton, kRestoreDefaults, kBattery})
        showControl(id, false);
    // Set only after every control exists, so built() reports a complete frame.
    m_built = true;
}

// Creates the device list, its two scroll buttons and the no-device picture and text, all inside
// the home page. The no-device pair starts hidden; the views in MainFrameViews.cpp switch between
// it and the list.
void MainFrame::buildHomePage(DUI::MControl* container) {
    const DUI::Rect none{};
    auto* list = static_cast<DUI::CDeviceList*>(m_dialog.CreateControl("CDeviceList", kDeviceList, none, {}, container));
    list->SetImage("area_device.png");
    list->SetBatteryImages("icon/icon_battery_bkg.png", "icon/icon_batteryvalue.png", "icon/icon_charge.png");
    list->SetModeImage("device_mode.png");
    // The caption shown before each row's version text; applyLanguage sets it again.
    list->SetVersionDesc(lan(15));

    DUI::MControl* previous = m_dialog.CreateControl("CImageButton", kListPrevious, none, {}, container);
    previous->SetImage("img_btn_pre.png");
    previous->SetTooltip(lan(85));
    DUI::MControl* next = m_dialog.CreateControl("CImageButton", kListNext, none, {}, container);
    next->SetImage("img_btn_next.png");
    next->SetTooltip(lan(86));

    auto* noDevice = static_cast<DUI::MPicture*>(m_dialog.CreateControl("MPicture", kNoDevicePicture, none, {}, container));
    noDevice->SetImage("img_area3.png");
    noDevice->SetShowMode(3, 10);
    noDevice->SetVisible(false);

    auto* noDeviceText = static_cast<DUI::MControlFont*>(m_dialog.CreateControl("MText", kNoDeviceText, none, lan(kNoMouseText), container));
    noDeviceText->SetFontWidth(20);
    noDeviceText->SetAlignment(kAlignCenter);
    noDeviceText->SetWordWrap(true);
    noDeviceText->SetVisible(false);
}

// Creates a caption and three marker/text pairs with the ids kGuideMarkerFirst + i and
// kGuideTextFirst + i for i = 0..2, so each range needs room for three ids.
void MainFrame::buildGuidePage(DUI::MControl* container) {
    const DUI::Rect none{};
    auto* caption = static_cast<DUI::MControlFont*>(
        m_dialog.CreateControl("MText", kGuideCaption, none, lan(kGuideCaptionText), container));
    caption->SetFontWidth(20);
    for (int i = 0; i < 3; ++i) {
        auto* marker = static_cast<DUI::CRoundArea*>(m_dialog.CreateArea("CRoundArea", kGuideMarkerFirst + i, none, {}, container));
        // The markers take the toolkit's selection colour as it is when the page is built.
        marker->SetColor(DUI::Manager::m_select_color.load());
        auto* text = static_cast<DUI::MControlFont*>(
            m_dialog.CreateControl("MText", kGuideTextFirst + i, none, lan(kGuideTextIds[i]), container));
        text->SetFontWidth(14);
        text->SetWordWrap(true);
    }
}

// Sets every frame text again with the same text ids build used. Controls that are missing or
// carry no font are skipped through setText and the GetControl checks.
void MainFrame::applyLanguage(DeviceText status) {
    auto setTitle = [&](int id, int textId) { setText(id, lan(textId)); };
    setTitle(kTitle, 1);
    setTitle(kWebsiteLink, 2);
    for (auto [id, textId] : {std::pair{kCloseButton, 5}, {kMaximizeButton, 7}, {kMinimizeButton, 6},
                              {kSettingsButton, 11}, {kListPrevious, 85}, {kListNext, 86}})
        if (DUI::MControl* c = m_dialog.GetControl(id)) c->SetTooltip(lan(textId));
    setTitle(kRestoreDefaults, 558);
    setTitle(kSettingsReturn, kSettingsReturnText);
    // The id is whichever one showNoDeviceView last stored, so the access-refused text survives a
    // language change.
    setTitle(kNoDeviceText, m_noDeviceTextId.load());
    setTitle(kGuideCaption, kGuideCaptionText);
    for (int i = 0; i < 3; ++i) setTitle(kGuideTextFirst + i, kGuideTextIds[i]);
    // Item i was added from kTabItems[i] in build, so this loop stays in step only while the tab
    // control holds exactly those items.
    if (DUI::MTabCtrl* t = tabs())
        for (int i = 0; i < t->GetItemCount(); ++i) t->SetItemText(i, lan(kTabItems[i].textId));
    if (DUI::CDeviceList* list = deviceList()) list->SetVersionDesc(lan(15));
    // The label is re-texted only after setVersionTitle ran; otherwise it stays empty.
    if (m_versionShown) setText(kVersionLabel, lan(17) + ": v" + appConfig().softwareVersion);
    // The status text follows the connection it shows.
    showStatus(status);
    // The profile button keeps the stored profile name: it is the user's.
}

// Places every frame control in pixels measured from the client's right and bottom edges. Only the
// key sub-page and the no-device pair grow with the scale.
void MainFrame::layout(const DUI::Rect& client) {
    const int T = client.top, R = client.right, B = client.bottom;
    updateMaximizeButton();
    // The scale is the client height over the design height; for example, a client exactly half
    // the design height gives s = 0.5.
    const float s = static_cast<float>(B - T) / static_cast<float>(kDesignHeight);
    m_layoutScale.store(s);

    auto place = [&](int id, DUI::Rect rect) {
        if (DUI::MControl* c = m_dialog.GetControl(id)) c->SetRect(rect);
    };
    // Centres horizontally on R alone; for example, R = 1280 and width 260 put the title at x
    // 510..770.
    auto centred = [&](int id, int width, int top, int bottom) {
        const int left = (R - width) / 2;
        place(id, {left, top, left + width, bottom});
    };

    place(kBackground, client);
    if (auto* model = m_dialog.GetControlAs<DUI::MPicture>(kModelPicture)) {
        const int w = model->GetImageWidth(), h = model->GetImageHeight();
        // The right edge sits 150 px from the client's right and the top at 135. With an image
        // width of 1 or less, the picture keeps its previous rectangle.
        if (w > 1) model->SetRect({R - 150 - w, 135, R - 150, 135 + h});
    }
    if (auto* logo = m_dialog.GetControlAs<DUI::MPicture>(kLogo))
        logo->SetRect({10, 70, 10 + logo->GetImageWidth(), 70 + logo->GetImageHeight()});
    place(kTitleStrip, {1, 1, R - 1, 50});
    place(kBottomStrip, {1, B - 50, R - 1, B - 1});
    place(kCloseButton, {R - 50, 10, R - 20, 40});
    place(kMinimizeButton, {R - 82, 10, R - 52, 40});
    place(kSettingsButton, {R - 114, 10, R - 84, 40});
    // The maximise button has no place of its own in the layout rule; it
    // stands left of the settings button, in the same row.
    place(kMaximizeButton, {R - 146, 10, R - 116, 40});
    centred(kTitle, 260, 10, 40);
    place(kVersionLabel, {25, B - 38, 225, B - 12});
    centred(kWebsiteLink, 800, B - 38, B - 12);
    place(kBattery, {R - 130, 50, R - 35, 80});
    place(kDeviceStatus, {25, 11, 125, 38});
    place(kProfileButton, {R - 170, B - 38, R - 20, B - 12});
    // The restore-defaults button has no place of its own in the layout rule;
    // it sits beside the profile button in the bottom strip.
    place(kRestoreDefaults, {R - 330, B - 38, R - 180, B - 12});
    place(kTabStrip, {1, 50, 201, B - 50});
    place(kTabs, {1, 120, 191, 480});

    for (int id : {kKeyPage, kPerformancePage, kMacroPage, kLightingPage, kGuidePage})
        place(id, {200, 80, R - 20, B - 50});
    place(kHomePage, {20, 80, R - 20, B - 50});
    // With s = 0.5 the sub-page starts at x = 230 + 125 = 355 and y = 80 + 25 = 105, and it is 600
    // wide.
    place(kKeySubPage, {230 + scaled(s, 250), 80 + scaled(s, 50), 230 + scaled(s, 250) + 600, B - 50});
    place(kSettingsPage, {1, 50, R - 1, B - 40});
    place(kSettingsReturn, {R - 145, 70, R - 25, 100});
    place(kDeviceList, {200, 200, R - 200, B - 100});
    // The no-device picture and text share one rectangle of 500 by 80 design pixels, 200 from the
    // top, centred across. At s = 0.5 and R = 1280 it spans x 515..765 and y 100..140.
    const int noDeviceWidth = scaled(s, 500);
    const int noDeviceLeft = (R - noDeviceWidth) / 2;
    const DUI::Rect noDevice{noDeviceLeft, scaled(s, 200), noDeviceLeft + noDeviceWidth, scaled(s, 200) + scaled(s, 80)};
    place(kNoDevicePicture, noDevice);
    place(kNoDeviceText, noDevice);

    // The home page's scroll buttons sit at the ends of the device list.
    place(kListPrevious, {160, (B + 100) / 2 - 20, 190, (B + 100) / 2 + 20});
    place(kListNext, {R - 190, (B + 100) / 2 - 20, R - 160, (B + 100) / 2 + 20});

    // The guide page: its caption, then the three markers one under the
    // other, each with its text beside it, left of the model picture.
    place(kGuideCaption, {240, 110, 780, 150});
    for (int i = 0; i < 3; ++i) {
        // The rows are 100 apart, at 180, 280 and 380; each text is 80 high, so it stops 20 short
        // of the next row.
        const int top = 180 + i * 100;
        place(kGuideMarkerFirst + i, {240, top, 280, top + 40});
        place(kGuideTextFirst + i, {300, top, 760, top + 80});
    }
}

}  // namespace quorvik
