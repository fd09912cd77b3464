// Lighting page (see LightingPage.h). The store holds the lighting: handlers
// write the current mode's record and queue task 8, fillLightingPage shows
// it. Control setters are thread-safe, so the worker's fill touches the
// controls directly.
#include "ui/pages/LightingPage.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "device/DeviceTask.h"
#include "model/DeviceDescription.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/LightingLayout.h"
#include "ui/pages/PageControlMaker.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CColorButton.h"
#include "ui/toolkit/LightSlider.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MPalette.h"
#include "ui/toolkit/MText.h"

#include <algorithm>

namespace quorvik {
namespace {

using L = LightingPage;

// The texts of the page, by their ids in the language files.
namespace text {
constexpr int kResetQuestion = 275;
constexpr int kResetTitle = 276;  // also the reset button's caption
constexpr int kBrightness = 278;
constexpr int kSpeed = 279;
constexpr int kModeCaption = 650;
constexpr int kColorsCaption = 651;
}  // namespace text

// The records a profile gets, in the order they are created: the mode, its
// built-in name (stored, never shown), the groups it offers and the text id
// of its shown name. `element` is the light_n element of the model's
// description that offers it (1 .. 6).
struct DefaultMode {
    int mode;
    const char* name;
    // Bits from LightingLayout.h: 0x3 offers brightness and speed, 0x813 adds the picker and the
    // slots, 0x11 offers brightness and the picker, 0 offers no group.
    int configFunc;
    // Stored in the record's reserved field; fillLightingPage looks it up in the language file to
    // name the mode in the list.
    int textId;
    // Indexes m_offered as element - 1.
    int element;
};
constexpr DefaultMode kDefaultModes[] = {
    {1, "流光", 0x3, 280, 1},
    {2, "呼吸", 0x813, 281, 2},
    {3, "常亮", 0x11, 282, 3},
    {4, "霓虹", 0x3, 283, 4},
    {5, "七彩波浪", 0x3, 284, 5},
    {0, "关闭", 0x0, 285, 6},
};
constexpr int kFirstActiveMode = 1;
// Written into color_value1..7 of every new record, in this order.
constexpr std::array<int, 7> kDefaultColors = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
// Shown as 100% by brightnessText, which names only positions 0..3.
constexpr int kDefaultBrightness = 4;
constexpr int kDefaultSpeed = 2;

constexpr const char* kPresetGroup = "DEFAULTCOLOR";
// Passed to SetGroup, keeping the preset buttons and the slot buttons in separate groups.
constexpr const char* kSlotGroup = "COLORVALUE";
// The fields' text until a colour is first shown in them.
constexpr const char* kInitialField = "255";
constexpr int kMaxChannel = 255;
// "%s：%d": the speed while its slider is dragged, with a full-width colon.
constexpr const char* kDraggedSpeedFormat = "%s\xEF\xBC\x9A%d";

// The controls whose notifications the page handles.
constexpr std::array<int, 16> kHandledIds = {
    L::kModeListId,        L::kResetId,           L::kBrightnessSliderId, L::kSpeedSliderId,
    L::kFirstPresetId,     L::kFirstPresetId + 1, L::kFirstPresetId + 2,  L::kFirstPresetId + 3,
    L::kFirstPresetId + 4, L::kFirstPresetId + 5, L::kFirstPresetId + 6,  L::kFirstPresetId + 7,
    L::kPaletteId,         L::kRedId,             L::kGreenId,            L::kBlueId};

// Looks of the page.
constexpr std::uint32_t kGroupColor = kPagePanelColor;
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kCaptionColor = 0xFF9AA1AD;
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
// Both are 1: kAlignCentre aligns the reset button's caption, while kAlignMiddle is the vertical
// alignment in the caption styles.
constexpr int kAlignMiddle = 1;

// Index 0 is the low byte, which the page treats as red. For example, channel(0x0048FF, 1) is
// 0x48.
std::uint32_t channel(std::uint32_t color, int index) { return (color >> (8 * index)) & 0xFFu; }

std::string brightnessText(int brightness) {
    static constexpr const char* kPercents[] = {"%s: 0%%", "%s: 25%%", "%s: 50%%", "%s: 75%%"};
    const std::string label = LangString("LAN", text::kBrightness);
    // Positions 0..3 pick 0%..75%; 4 and every other value show 100%. The doubled % leaves a
    // single percent sign after format.
    const char* pattern = brightness >= 0 && brightness <= 3 ? kPercents[brightness] : "%s: 100%%";
    return format(pattern, label.c_str());
}

// The page's captions: the mode list's title, and the labels inside a group.
const CaptionStyle kHeadingStyle{16, true, kTitleColor, kAlignLeft, kAlignMiddle};
const CaptionStyle kCaptionStyle{13, false, kCaptionColor, kAlignLeft, kAlignMiddle};

}  // namespace

LightingPage::LightingPage(PageContext& context) : m_context(context) {}

LightingPage::~LightingPage() = default;

// --- Building and layout ----------------------------------------------------

void LightingPage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    Controls& c = m_controls;
    PageControlMaker make(dialog, c);
    // A colour button of `group`, showing `color`.
    const auto swatch = [&](int id, DUI::MControl* parent, const char* group, std::uint32_t color) {
        // The settings are applied only to a button that was made; a null is still stored in the
        // caller's array.
        auto* made = make.create<DUI::CColorButton>("CColorButton", id, parent);
        if (made != nullptr) {
            made->SetGroup(group);
            made->SetColor(color);
        }
        return made;
    };

    make.caption(kModeCaptionId, container, text::kModeCaption, kHeadingStyle);
    c.modes = make.create<DUI::MComboBox>("MComboBox", kModeListId, container);
    c.reset = make.create<DUI::MButton>("MButton", kResetId, container, text::kResetTitle);

    c.brightnessGroup = make.filledArea(kBrightnessGroupId, container, kGroupColor);
    // Title id 0: showBrightnessText and showLightMode write this text once a mode is shown.
    c.brightnessText = make.caption(kBrightnessTextId, c.brightnessGroup, 0, kCaptionStyle);
    c.brightness = make.create<DUI::LightSlider>("LightSlider", kBrightnessSliderId, c.brightnessGroup);
    c.speedGroup = make.filledArea(kSpeedGroupId, container, kGroupColor);
    c.speedText = make.caption(kSpeedTextId, c.speedGroup, 0, kCaptionStyle);
    c.speed = make.create<DUI::LightSlider>("LightSlider", kSpeedSliderId, c.speedGroup);

    c.slotGroup = make.filledArea(kSlotGroupId, container, kGroupColor);
    make.caption(kSlotCaptionId, c.slotGroup, text::kColorsCaption, kCaptionStyle);
    // The slots start with the first seven preset colours; showLightMode replaces them with the
    // mode's record.
    for (int i = 0; i < kSlotCount; ++i)
        c.colorSlots[static_cast<std::size_t>(i)] =
            swatch(kFirstSlotId + i, c.slotGroup, kSlotGroup, kPresetColors[static_cast<std::size_t>(i)]);

    c.picker = make.filledArea(kPickerGroupId, container, kGroupColor);
    for (int i = 0; i < kPresetCount; ++i)
        c.presets[static_cast<std::size_t>(i)] =
            swatch(kFirstPresetId + i, c.picker, kPresetGroup, kPresetColors[static_cast<std::size_t>(i)]);
    c.palette = make.create<DUI::MPalette>("MPalette", kPaletteId, c.picker);
    c.preview = make.area(kPreviewId, c.picker);
    const char* channelNames[] = {"R:", "G:", "B:"};
    for (int i = 0; i < 3; ++i) {
        if (DUI::MText* label = make.caption(kRedCaptionId + i, c.picker, 0, kCaptionStyle))
            label->SetTitle(channelNames[i]);
        c.fields[static_cast<std::size_t>(i)] = make.create<DUI::MEdit>("MEdit", kRedId + i, c.picker);
    }
    // Returning before m_built is set keeps every m_built check false, so layout, fill, language
    // and notifications never touch the missing controls.
    if (!make.complete()) return;  // a control could not be made: the page stays inert

    c.reset->SetImage("img_button.png");
    c.reset->SetAlignment(kAlignCentre);
    for (DUI::MEdit* field : c.fields) {
        field->SetImage("img_edit.png");
        field->SetNumberOnly(true);
        field->SetEditText(kInitialField);
    }
    // Checked so that applyLightColor finds a slot to write into.
    c.colorSlots[0]->SetCheck(1);
    // Nothing is shown until a mode is: fillLightingPage shows its groups.
    for (DUI::MControl* group : {c.brightnessGroup, c.speedGroup, c.slotGroup, c.picker}) group->SetVisible(false);
    // Set only after every control exists and is configured, since other threads test m_built
    // before using m_controls.
    m_built = true;
    applyLanguage();
}

void LightingPage::applyLanguage() {
    if (!m_built.load()) return;
    m_controls.applyCaptions();
    fillLightingPage();
}

void LightingPage::onModelDescription(const DeviceDescription& description) {
    std::lock_guard lock(m_modelMutex);
    // Copied under the mutex because ensureLightDefaults reads it from any thread.
    m_offered = description.lightEnabled;
}

void LightingPage::layout(const DUI::Rect& client, float scale) {
    {
        std::lock_guard lock(m_layoutMutex);
        m_client = client;
        // The window's client and scale are kept so that relayout can place the controls again
        // when the shown mode changes.
        m_scale = scale > 0.0f ? scale : 1.0f;
        m_laidOut = true;
    }
    if (!m_built.load()) return;
    // m_configFunc picks the groups. Until a mode is shown it is 0, so only the mode caption, list
    // and reset button get places.
    const LightingLayout places = lightingLayout(client, scale, m_configFunc.load());
    m_controls.place(places);
}

void LightingPage::relayout() {
    DUI::Rect client;
    float scale = 1.0f;
    {
        std::lock_guard lock(m_layoutMutex);
        // Before the first layout there is no client to place against, so nothing is placed.
        if (!m_laidOut) return;
        client = m_client;
        scale = m_scale;
    }
    // Called after the lock is released, because layout locks the same non-recursive mutex.
    layout(client, scale);
}

bool LightingPage::ownsControl(int id) const {
    // A linear search over the 16 handled ids.
    return std::find(kHandledIds.begin(), kHandledIds.end(), id) != kHandledIds.end();
}

// --- Records and showing --------------------------------------------------------

void LightingPage::ensureLightDefaults() {
    SettingsStore& store = m_context.store();
    // Runs on every fill. A count of one or more means the profile already has its records, so
    // defaults are added once per profile.
    const int profile = m_context.currentProfile();
    // Without a profile the records would belong to no one.
    if (profile < 1 || store.countLights(profile) >= 1) return;
    std::array<bool, 6> offered;
    {
        std::lock_guard lock(m_modelMutex);
        offered = m_offered;
    }
    for (const DefaultMode& mode : kDefaultModes) {
        // Until a model description arrives every entry is false, so no record is added.
        if (!offered[static_cast<std::size_t>(mode.element - 1)]) continue;
        LightRecord record;
        record.profile = profile;
        record.name = mode.name;
        record.mode = mode.mode;
        record.brightness = kDefaultBrightness;
        record.speed = kDefaultSpeed;
        record.direction = 0;
        record.colorful = 1;
        record.colorindex = 0;
        record.color_value1 = kDefaultColors[0];
        record.color_value2 = kDefaultColors[1];
        record.color_value3 = kDefaultColors[2];
        record.color_value4 = kDefaultColors[3];
        record.color_value5 = kDefaultColors[4];
        record.color_value6 = kDefaultColors[5];
        record.color_value7 = kDefaultColors[6];
        record.config_func = mode.configFunc;
        // reserved carries the mode's text id for the mode list.
        record.reserved = mode.textId;
        record.status = 0;
        store.addLight(record);
    }
    // Runs whichever modes were added.
    store.setActiveLight(profile, kFirstActiveMode);
}

void LightingPage::fillLightingPage() {
    if (!m_built.load()) return;
    ensureLightDefaults();
    SettingsStore& store = m_context.store();
    const int profile = m_context.currentProfile();
    DUI::MComboBox& modes = *m_controls.modes;
    // The list is rebuilt each time, so a profile switch or a language change replaces every name.
    modes.DelAllItems();
    std::vector<LightRecord> records;
    store.listLights(profile, records);
    // Each item's data is the mode number, so SelectData and GetCurData work in modes, not list
    // positions.
    for (const LightRecord& record : records) modes.AddItem(LangString("LAN", record.reserved), record.mode);
    // A negative active mode becomes 0, which selects mode 0 when the profile has it.
    m_mode = std::max(store.getActiveLightMode(profile), 0);
    modes.SelectData(m_mode.load());
    showLightMode();
}

void LightingPage::showLightMode() {
    Controls& c = m_controls;
    // Reads the list rather than a parameter, so fill and chooseMode share this path.
    m_mode = static_cast<int>(c.modes->GetCurData());
    const int mode = m_mode.load();
    LightRecord record;
    SettingsStore& store = m_context.store();
    const int profile = m_context.currentProfile();
    // Without a record nothing changes: the groups keep their previous visibility and values.
    if (!store.getLight(profile, mode, record)) return;
    store.setActiveLight(profile, mode);
    m_context.setCurrentLightMode(mode);
    // Stored before the relayout at the end, so the layout places the groups of this mode.
    m_configFunc = record.config_func;
    const int bits = record.config_func;

    c.brightnessGroup->SetVisible((bits & kLightBrightnessBit) != 0);
    if (bits & kLightBrightnessBit) {
        c.brightness->SetProgress(record.brightness);
        showBrightnessText(record.brightness);
    }
    c.speedGroup->SetVisible((bits & kLightSpeedBit) != 0);
    if (bits & kLightSpeedBit) {
        c.speed->SetProgress(record.speed);
        c.speedText->SetTitle(format("%s: %d", LangString("LAN", text::kSpeed).c_str(), record.speed));
    }
    if (bits & kLightSlotsBit) {
        // Each time a mode is shown, a colour goes to the first slot until another slot is
        // checked.
        c.colorSlots[0]->SetCheck(1);
        const int colors[kSlotCount] = {record.color_value1, record.color_value2, record.color_value3,
                                        record.color_value4, record.color_value5, record.color_value6,
                                        record.color_value7};
        for (int i = 0; i < kSlotCount; ++i)
            c.colorSlots[static_cast<std::size_t>(i)]->SetColor(static_cast<std::uint32_t>(colors[i]));
    }
    // Set after the slots are filled, so the group appears with the mode's colours.
    c.slotGroup->SetVisible((bits & kLightSlotsBit) != 0);
    c.picker->SetVisible((bits & kLightPickerBit) != 0);
    relayout();  // the groups below a hidden one move up
}

void LightingPage::showBrightnessText(int position) {
    m_controls.brightnessText->SetTitle(brightnessText(position));
}

void LightingPage::showInFields(std::uint32_t color) {
    // fields[i] gets channel i: 0x0048FF shows 255, 72 and 0.
    for (int i = 0; i < 3; ++i)
        m_controls.fields[static_cast<std::size_t>(i)]->SetEditText(format("%u", channel(color, i)));
}

bool LightingPage::currentRecord(LightRecord& record) {
    // Reads the store each time, so a change applies to the stored record and not to a copy kept
    // by the page.
    return m_context.store().getLight(m_context.currentProfile(), m_mode.load(), record);
}

void LightingPage::storeAndSend(const LightRecord& record) {
    // A failed update still sends: the mouse gets what the store holds.
    m_context.store().updateLight(m_mode.load(), record);
    // The task number named in LightingPage.h sends the current mode's record.
    m_context.settingChanged(kTaskSendLighting);
}

// --- Handlers -------------------------------------------------------------------------

void LightingPage::chooseMode() {
    showLightMode();
    // Sent even though the record is unchanged, so the mouse switches to the chosen mode.
    m_context.settingChanged(kTaskSendLighting);
}

void LightingPage::onBrightness(int code) {
    const int position = m_controls.brightness->GetProgress();
    // Both sliders take moving notifications while dragged and a click on release; other codes do
    // nothing.
    if (code == DUI::kNotifySliderMoving) {
        // While dragging only the text follows; the mouse is addressed once, on release.
        showBrightnessText(position);
        return;
    }
    if (code != DUI::kNotifyClick) return;
    LightRecord record;
    if (!currentRecord(record)) return;
    record.brightness = position;
    showBrightnessText(position);
    storeAndSend(record);
}

void LightingPage::onSpeed(int code) {
    const int position = m_controls.speed->GetProgress();
    if (code == DUI::kNotifySliderMoving) {
        // On release onSpeed does not rewrite this text, so it keeps this form until showLightMode
        // writes it again.
        m_controls.speedText->SetTitle(format(kDraggedSpeedFormat, LangString("LAN", text::kSpeed).c_str(), position));
        return;
    }
    if (code != DUI::kNotifyClick) return;
    LightRecord record;
    if (!currentRecord(record)) return;
    record.speed = position;
    storeAndSend(record);
}

void LightingPage::choosePreset(int id) {
    // Ids 209..216 map to presets 0..7.
    const std::uint32_t color = m_controls.presets[static_cast<std::size_t>(id - kFirstPresetId)]->GetColor();
    showInFields(color);
    applyLightColor(color);
}

void LightingPage::onPalette(int code) {
    // A palette colour is not a preset, so no preset stays checked.
    for (DUI::CColorButton* preset : m_controls.presets) preset->SetCheck(0);
    // Keeps the three colour bytes and drops the top byte.
    const std::uint32_t color = m_controls.palette->GetSelectColor() & 0xFFFFFFu;
    showInFields(color);
    // While the palette moves only the fields follow; a click stores and sends.
    if (code == DUI::kNotifyClick) applyLightColor(color);
}

void LightingPage::onColorField(int id) {
    // A number outside a byte is written back clamped; a text that reads as
    // the clamped number ("0012") stays as typed.
    DUI::MEdit& field = *m_controls.fields[static_cast<std::size_t>(id - kRedId)];
    const int typed = wtoi(field.GetEditText());
    // For example, "300" reads as 300, is clamped to 255 and written back as "255"; "-4" becomes
    // "0".
    const int clamped = std::clamp(typed, 0, kMaxChannel);
    if (clamped != typed) field.SetEditText(format("%d", clamped));
    std::uint32_t color = 0;
    for (int i = 0; i < 3; ++i) {
        // All three fields are read again, each clamped, so a field still being typed counts as at
        // most 255.
        const int value = std::clamp(wtoi(m_controls.fields[static_cast<std::size_t>(i)]->GetEditText()), 0, kMaxChannel);
        // Red goes to the low byte: 255, 72, 0 give 0x0048FF.
        color |= static_cast<std::uint32_t>(value) << (8 * i);
    }
    applyLightColor(color);
}

void LightingPage::applyLightColor(std::uint32_t color) {
    Controls& c = m_controls;
    color &= 0xFFFFFFu;
    // The preview follows even when the current mode has no record.
    c.preview->SetTransparent(false, color);
    LightRecord record;
    if (!currentRecord(record)) return;
    // For a mode with slots this is overwritten below by the first slot button's colour.
    record.color_value1 = static_cast<int>(color);
    if (m_configFunc.load() & kLightSlotsBit) {
        for (DUI::CColorButton* slot : c.colorSlots)
            if (slot->GetCheck()) {
                slot->SetColor(color);
                break;
            }
        int* values[kSlotCount] = {&record.color_value1, &record.color_value2, &record.color_value3,
                                   &record.color_value4, &record.color_value5, &record.color_value6,
                                   &record.color_value7};
        // All seven are read back from the buttons, so the record holds what the slots show.
        for (int i = 0; i < kSlotCount; ++i)
            *values[i] = static_cast<int>(c.colorSlots[static_cast<std::size_t>(i)]->GetColor());
    }
    storeAndSend(record);
}

void LightingPage::resetLighting() {
    // Only cancel stops the reset; any other answer queues it.
    if (showMessageBox(LangString("LAN", text::kResetTitle), LangString("LAN", text::kResetQuestion),
                       m_context.ownerWindow(), CUIMessageBox::kTwoButtons) == DUI::IDCANCEL)
        return;
    // The worker resets the mouse, reads its lighting back and fills the page again.
    m_context.settingChanged(kTaskResetLighting);
}

// --- Control notifications ----------------------------------------------------------

int LightingPage::onMessage(int id, int code, std::intptr_t) {
    // 0 leaves the notification to others; from here on a handled id returns 1, whether or not its
    // code does anything.
    if (!m_built.load() || !ownsControl(id)) return 0;
    switch (id) {
        case kBrightnessSliderId: onBrightness(code); return 1;
        case kSpeedSliderId: onSpeed(code); return 1;
        case kPaletteId: onPalette(code); return 1;
        case kRedId:
        case kGreenId:
        case kBlueId:
            // Only text changes are acted on; the field's other notifications are swallowed.
            if (code == DUI::kNotifyTextChanged) onColorField(id);
            return 1;
        default: break;
    }
    // The mode list, the reset button and the presets act only on a click.
    if (code != DUI::kNotifyClick) return 1;
    if (id == kModeListId) chooseMode();
    else if (id == kResetId) resetLighting();
    else choosePreset(id);  // the presets are the remaining handled ids
    return 1;
}

}  // namespace quorvik
