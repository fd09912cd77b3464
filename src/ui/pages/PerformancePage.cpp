// Performance page (see PerformancePage.h). The store is the only source of
// the page's values: handlers write it before they send, and the fill
// rebuilds every control from it. Control setters are thread-safe, so the
// worker's fill and the device notifications touch the controls directly.
#include "ui/pages/PerformancePage.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "device/DeviceTask.h"
#include "model/DeviceDescription.h"
#include "model/FactoryValues.h"
#include "protocol/DpiScale.h"
#include "protocol/SettingsCommands.h"
#include "protocol/SensorTable.h"
#include "store/ConfigKeys.h"
#include "store/ProfileSettings.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/MousePaletteDlg.h"
#include "ui/pages/PageControlMaker.h"
#include "ui/pages/PerformanceLayout.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CCheckButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/DPIControl.h"
#include "ui/toolkit/DPISlider.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/NumberEdit.h"
#include "ui/toolkit/ReporteCtrl.h"

#include <algorithm>
#include <array>

namespace quorvik {
namespace {

using namespace configkey;

// The texts of the page, by their ids in the language files.
namespace text {
// These are language-file text ids. Captions made with one are re-texted by applyLanguage;
// kDpiResetQuestion, kMinutes and kSeconds are read directly where they are used.
constexpr int kApply = 38;
constexpr int kResponseUnit = 187;
constexpr int kDpiReset = 253;
constexpr int kDpiTitle = 254;
constexpr int kStageCount = 255;
constexpr int kSliderLabel = 256;
constexpr int kRateTitle = 257;
constexpr int kDpiResetQuestion = 258;
constexpr int kRateReset = 259;
constexpr int kLiftOffTitle = 260;
constexpr int kSensorTitle = 261;
constexpr int kSensorOption1 = 262;
constexpr int kSensorOption2 = 263;
constexpr int kSensorOption3 = 264;
constexpr int kPowerTitle = 265;
constexpr int kSleepLabel = 266;
constexpr int kWakeUp = 267;
constexpr int kLightOff = 268;
constexpr int kResponseLabel = 269;
constexpr int kMinutes = 537;
constexpr int kSeconds = 538;
}  // namespace text

// The colour the report-rate list gives each rate (COLORREF); black for a
// rate without one.
std::uint32_t rateColor(int hz) {
    struct RateColor {
        int hz;
        std::uint32_t color;
    };
    // The table is searched in order; a hz that matches none of the seven entries falls through to
    // 0.
    constexpr RateColor kColors[] = {{125, 0x0108F1},  {250, 0xED6B00},  {500, 0x4DF600},  {1000, 0x20A3FF},
                                     {2000, 0xC9012B}, {4000, 0xFFFF00}, {8000, 0xFFFFFF}};
    for (const RateColor& entry : kColors)
        if (entry.hz == hz) return entry.color;
    return 0;
}

struct SleepEntry {
    const char* number;
    bool seconds;  // the unit is seconds, otherwise minutes
    int value;     // units of 10 seconds, as stored in sleep_light
};

// The sleep times are listed in combo-box order, and applyLanguage relies on that order matching
// the item indices. Each value is the time in tens of seconds, e.g. 6 minutes = 360 s → 36.
constexpr std::array<SleepEntry, 8> kSleepTimes = {{{"10", true, 1},
                                                    {"30", true, 3},
                                                    {"1", false, 6},
                                                    {"2", false, 12},
                                                    {"6", false, 36},
                                                    {"10", false, 60},
                                                    {"20", false, 120},
                                                    {"30", false, 180}}};

// The number part is used as written, and only the unit word comes from the current language.
std::string sleepText(const SleepEntry& entry) {
    return format("%s %s", entry.number, LangString("LAN", entry.seconds ? text::kSeconds : text::kMinutes).c_str());
}

// The sensor option boxes and their bits of sensor_flag, in the page's order.
constexpr std::array<int, 3> kSensorIds = {PerformancePage::kSensor1Id, PerformancePage::kSensor2Id,
                                           PerformancePage::kSensor3Id};
// Bit i belongs to box i. With boxes 1 and 3 checked the flags are 0x04 | 0x10 = 0x14, and a
// stored 0x08 checks only box 2.
constexpr std::array<int, 3> kSensorBits = {0x04, 0x08, 0x10};

// The controls whose notifications the page handles.
constexpr std::array<int, 16> kHandledIds = {
    PerformancePage::kDpiResetId,  PerformancePage::kStageListId, PerformancePage::kSliderId,
    PerformancePage::kApplyId,     PerformancePage::kStageCountId, PerformancePage::kRateResetId,
    PerformancePage::kRateListId,  PerformancePage::kLiftOff1Id,  PerformancePage::kLiftOff2Id,
    PerformancePage::kSensor1Id,   PerformancePage::kSensor2Id,   PerformancePage::kSensor3Id,
    PerformancePage::kResponseId,  PerformancePage::kWakeUpId,    PerformancePage::kLightOffId,
    PerformancePage::kSleepId};

// Looks of the page: panels a shade lighter than the window, titles in the
// text colour, captions dimmed.
constexpr std::uint32_t kPanelColor = kPagePanelColor;
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kCaptionColor = 0xFF9AA1AD;
constexpr int kTitleFont = 18;
constexpr int kCaptionFont = 14;

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignMiddle = 1;  // vertical

// The page's captions: group titles, and the labels inside a group.
const CaptionStyle kTitleStyle{kTitleFont, true, kTitleColor, kAlignLeft, kAlignMiddle};
const CaptionStyle kCaptionStyle{kCaptionFont, false, kCaptionColor, kAlignLeft, kAlignMiddle};
const CaptionStyle kRightCaptionStyle{kCaptionFont, false, kCaptionColor, kAlignRight, kAlignMiddle};

}  // namespace

// The page holds only a reference to the context, so the context must outlive it. No control
// exists until build().
PerformancePage::PerformancePage(PageContext& context) : m_context(context) {}

// --- Building and layout ----------------------------------------------------

void PerformancePage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    Controls& c = m_controls;
    // The maker adds each control to m_controls' byId and captions as it is made.
    PageControlMaker make(dialog, c);

    // Each panel is made before its contents, because the contents are created as its children.
    DUI::MControl* dpi = make.filledArea(kDpiPanelId, container, kPanelColor);
    make.caption(kDpiTitleId, dpi, text::kDpiTitle, kTitleStyle);
    make.caption(kStageCountLabelId, dpi, text::kStageCount, kRightCaptionStyle);
    c.stageCount = make.create<DUI::MComboBox>("MComboBox", kStageCountId, dpi);
    c.stages = make.create<DUI::DPIControl>("DPIControl", kStageListId, dpi);
    make.caption(kSliderLabelId, dpi, text::kSliderLabel, kCaptionStyle);
    c.slider = make.create<DUI::DPISlider>("DPISlider", kSliderId, dpi);
    make.button("MButton", kApplyId, dpi, text::kApply);
    make.button("MButton", kDpiResetId, dpi, text::kDpiReset);

    DUI::MControl* rate = make.filledArea(kRatePanelId, container, kPanelColor);
    make.caption(kRateTitleId, rate, text::kRateTitle, kTitleStyle);
    make.button("MButton", kRateResetId, rate, text::kRateReset);
    c.rates = make.create<DUI::ReporteCtrl>("ReporteCtrl", kRateListId, rate);

    // The lift-off and sensor panels are kept so that layout can hide either group as a whole.
    c.liftOffPanel = make.filledArea(kLiftOffPanelId, container, kPanelColor);
    make.caption(kLiftOffTitleId, c.liftOffPanel, text::kLiftOffTitle, kTitleStyle);
    // The lift-off radios get no caption text ids. Their fixed titles are set after the
    // completeness check, so a language change does not re-text them.
    c.liftOffLow = make.create<DUI::CRadioButton>("CRadioButton", kLiftOff1Id, c.liftOffPanel);
    c.liftOffHigh = make.create<DUI::CRadioButton>("CRadioButton", kLiftOff2Id, c.liftOffPanel);

    c.sensorPanel = make.filledArea(kSensorPanelId, container, kPanelColor);
    make.caption(kSensorTitleId, c.sensorPanel, text::kSensorTitle, kTitleStyle);
    const int sensorTexts[] = {text::kSensorOption1, text::kSensorOption2, text::kSensorOption3};
    for (std::size_t i = 0; i < kSensorIds.size(); ++i)
        c.sensor[i] = make.create<DUI::CCheckButton>("CCheckButton", kSensorIds[i], c.sensorPanel, sensorTexts[i]);

    DUI::MControl* power = make.filledArea(kPowerPanelId, container, kPanelColor);
    make.caption(kPowerTitleId, power, text::kPowerTitle, kTitleStyle);
    make.caption(kSleepLabelId, power, text::kSleepLabel, kCaptionStyle);
    c.sleep = make.create<DUI::MComboBox>("MComboBox", kSleepId, power);
    c.wakeUp = make.create<DUI::CCheckButton>("CCheckButton", kWakeUpId, power, text::kWakeUp);
    c.lightOff = make.create<DUI::CCheckButton>("CCheckButton", kLightOffId, power, text::kLightOff);
    make.caption(kResponseLabelId, power, text::kResponseLabel, kCaptionStyle);
    c.response = make.create<DUI::NumberEdit>("NumberEdit", kResponseId, power);
    make.caption(kResponseUnitId, power, text::kResponseUnit, kCaptionStyle);
    if (!make.complete()) return;  // a control could not be made: the page stays inert

    // Filling starts only after every control exists, so none of the setters below meets a null
    // pointer. The stage-count box offers 1..kMaxStages, each item carrying its number as data,
    // and shows kMaxStages until the store is read.
    for (int n = 1; n <= kMaxStages; ++n) c.stageCount->AddItem(format("%d", n), n);
    c.stageCount->SelectData(kMaxStages);
    c.liftOffLow->SetTitle("1.0mm");
    c.liftOffHigh->SetTitle("2.0mm");
    c.liftOffLow->SetGroup(kLiftOffGroup);
    c.liftOffHigh->SetGroup(kLiftOffGroup);
    // Low height is checked until fillPerformancePage reads the stored height.
    c.liftOffLow->SetCheck(1);
    // Each sleep item carries its stored value as data, so SelectData and GetCurData work directly
    // in sleep_light units.
    for (const SleepEntry& entry : kSleepTimes) c.sleep->AddItem(sleepText(entry), entry.value);
    // The three-character limit keeps the typed response time to three characters before
    // onResponseTime clamps it.
    c.response->SetLimitText(3);
    c.response->SetImage("img_edit.png");
    // m_built must be true before the three calls below, since each of them returns early while it
    // is false.
    m_built = true;

    configureSlider();
    fillRateList();
    applyLanguage();
}

void PerformancePage::applyLanguage() {
    // Nothing happens before a complete build. The sleep items are re-texted by index because
    // their texts hold language words but are not kept as captions.
    if (!m_built.load()) return;
    m_controls.applyCaptions();
    for (std::size_t i = 0; i < kSleepTimes.size(); ++i)
        m_controls.sleep->SetItemText(static_cast<int>(i), sleepText(kSleepTimes[i]));
}

void PerformancePage::layout(const DUI::Rect& client, float scale) {
    // The client rectangle and scale are kept even before the build, so setSwitches can lay the
    // page out again with the last values. A scale of 0 or below is stored as 1.
    std::lock_guard lock(m_layoutMutex);
    m_client = client;
    m_scale = scale > 0.0f ? scale : 1.0f;
    m_laidOut = true;
    if (!m_built.load()) return;
    const PerformanceLayout places = performanceLayout(client, m_scale, m_showLiftOff.load(), m_showSensor.load());
    // Hiding a group's panel hides the group; its children keep their old places, because the
    // layout does not place them.
    m_controls.liftOffPanel->SetVisible(places.liftOffShown);
    m_controls.sensorPanel->SetVisible(places.sensorShown);
    m_controls.place(places);
}

// Ownership is membership in kHandledIds; onMessage uses it to leave every other id alone.
bool PerformancePage::ownsControl(int id) const {
    return std::find(kHandledIds.begin(), kHandledIds.end(), id) != kHandledIds.end();
}

void PerformancePage::onModelDescription(const DeviceDescription& description) {
    // The description's DPI pop-up, please-wait, lift-off and sensor switches are passed to
    // setSwitches in that order.
    setSwitches(description.showDpiPopup, description.showSaveWait, description.showLiftOff, description.showSensor);
}

void PerformancePage::setSwitches(bool showDpiTips, bool showSaveTips, bool showLiftOff, bool showSensor) {
    m_showDpiTips = showDpiTips;
    m_showSaveTips = showSaveTips;
    // exchange returns the previous value, so each switch is stored and compared in one step. Only
    // a change in either visibility switch leads to a new layout.
    const bool liftOffChanged = m_showLiftOff.exchange(showLiftOff) != showLiftOff;
    const bool sensorChanged = m_showSensor.exchange(showSensor) != showSensor;
    DUI::Rect client;
    float scale = 1.0f;
    {
        // layout locks m_layoutMutex itself, so the last client rectangle and scale are copied out
        // here and the lock is released before the call. Before the first layout there is nothing
        // to redo.
        std::lock_guard lock(m_layoutMutex);
        if (!m_laidOut) return;
        client = m_client;
        scale = m_scale;
    }
    if (liftOffChanged || sensorChanged) layout(client, scale);
}

void PerformancePage::setDeviceIdentity(int sensorId, int reportRateLevel) {
    m_sensorId = sensorId;
    const bool levelChanged = m_rateLevel.exchange(reportRateLevel) != reportRateLevel;
    // The slider's range follows the sensor id on every call, even when the id is unchanged.
    configureSlider();
    // Refilling the rate list drops its selection, so the stored rate is selected again. An
    // unchanged level leaves the list alone.
    if (levelChanged && m_built.load()) {
        fillRateList();
        m_controls.rates->SetSelectItemValue(settings().readReportRate());
    }
}

void PerformancePage::configureSlider() {
    if (!m_built.load()) return;
    // The slider runs from 1 to the sensor's number of positions, with the profile's low and high
    // texts as its range labels.
    const SensorProfile& profile = sensorProfile(m_sensorId.load());
    m_controls.slider->SetRange(1, profile.sliderPositions);
    m_controls.slider->SetDPIDesc(profile.lowLabel, profile.highLabel);
}

void PerformancePage::fillRateList() {
    if (!m_built.load()) return;
    DUI::ReporteCtrl& rates = *m_controls.rates;
    rates.DeleteAllItems();
    // At kFullRateLevel every entry of kReportRates is listed; any other level lists only the
    // first kBasicReportRateCount. Each item's key is the rate's code, and its colour comes from
    // rateColor.
    const std::size_t count = m_rateLevel.load() == kFullRateLevel ? kReportRates.size() : kBasicReportRateCount;
    for (std::size_t i = 0; i < count; ++i)
        rates.AddItem(kReportRates[i].caption, kReportRates[i].code, rateColor(kReportRates[i].hz));
}

// --- Store access -------------------------------------------------------------

ProfileSettings PerformancePage::settings() {
    // A fresh view is made on each call, bound to the profile shown at that moment, so no handler
    // holds on to a profile the user has since left.
    return ProfileSettings(m_context.store(), m_context.currentProfile());
}

// --- Filling from the store ---------------------------------------------------

void PerformancePage::fillPerformancePage() {
    if (!m_built.load()) return;
    const Controls& c = m_controls;
    const ProfileSettings stored = settings();
    // The field shows the stored text as it is.
    c.response->SetEditText(stored.readText(kButtonRespondTime));

    // The list is rebuilt before selecting, so the selection uses the current rate level's items.
    fillRateList();
    c.rates->SetSelectItemValue(stored.readReportRate());

    reloadDpiStages();

    // Only bits 0x04, 0x08 and 0x10 of the stored flags reach the boxes; any other bits are
    // ignored.
    const int flags = stored.readLiftOffSensor().sensorFlags;
    for (std::size_t i = 0; i < c.sensor.size(); ++i) c.sensor[i]->SetCheck((flags & kSensorBits[i]) ? 1 : 0);

    // Only the stored text "2" means the high setting; any other stored text checks the low one.
    const bool high = stored.readText(kLiftOffHeight) == "2";
    (high ? c.liftOffHigh : c.liftOffLow)->SetCheck(1);

    const PowerOptions power = stored.readPowerOptions();
    // Selection is by item data, so the stored value in tens of seconds picks its entry: 60
    // selects "10 minutes".
    c.sleep->SelectData(power.sleepLight);
    // Only a stored 1 checks these boxes; any other value leaves them unchecked.
    c.wakeUp->SetCheck(power.moveWakeup == 1 ? 1 : 0);
    c.lightOff->SetCheck(power.moveCloseLight == 1 ? 1 : 0);
}

void PerformancePage::reloadDpiStages() {
    if (!m_built.load()) return;
    // The count actually shown is read back with GetCurData before the list is built, so a count
    // the box does not offer never builds that many stages.
    m_controls.stageCount->SelectData(settings().readInt(kDpiCount));
    rebuildDpiList(static_cast<int>(m_controls.stageCount->GetCurData()));
    // A stored selection beyond the stages shows the first stage; the store
    // keeps its value until the user or the mouse changes it.
    int stage = settings().readInt(kDpiIndex);
    // The stored index is checked against m_stageCount, which rebuildDpiList has just set. With 4
    // stages, a stored index of 5 or −1 shows stage 0.
    if (stage < 0 || stage >= m_stageCount.load()) stage = 0;
    m_currentStage = stage;
    selectStage(stage);
}

void PerformancePage::rebuildDpiList(int count) {
    if (!m_built.load()) return;
    m_controls.stageCount->SelectData(count);
    const int shown = static_cast<int>(m_controls.stageCount->GetCurData());  // 0 for a count the box does not offer
    // The stored index is applied as it is; on the reloadDpiStages path it is clamped afterwards.
    const int stage = settings().readInt(kDpiIndex);
    m_controls.stages->ClearList();
    addStagesFromStore(shown);
    m_controls.stages->SetSelectItem(stage);
    // m_stageCount and m_currentStage follow the list just built, so later clamping and change
    // checks compare against it.
    m_stageCount = shown;
    m_currentStage = stage;
}

// The DPI and colour of stage i are read from the store's keys for index i.
void PerformancePage::addStagesFromStore(int count) {
    const ProfileSettings stored = settings();
    for (int i = 0; i < count; ++i)
        m_controls.stages->AddItem(stored.readInt(stageValueKey(i)),
                                   static_cast<std::uint32_t>(stored.readInt(stageColorKey(i))));
}

void PerformancePage::selectStage(int stage) {
    m_controls.stages->SetSelectItem(stage);
    // The slider follows the DPI that the list holds for the stage, through the sensor's position
    // mapping.
    placeSliderFor(m_controls.stages->GetDPIValue(stage));
}

void PerformancePage::placeSliderFor(int dpi) {
    // The conversion depends on the sensor id last given to setDeviceIdentity.
    m_controls.slider->SetProgress(dpiToSliderPosition(m_sensorId.load(), dpi));
}

// --- Device notifications -----------------------------------------------------

void PerformancePage::deviceStageCountChanged(int count) {
    // The mouse reports the count, and the list is rebuilt from the store; the stored count is not
    // written here.
    rebuildDpiList(count);
}

void PerformancePage::deviceStageChanged(int stage, int dpi) {
    if (!m_built.load()) return;
    // A stage change made on the mouse is shown, but it is neither written to the store nor sent
    // back.
    m_currentStage = stage;
    m_controls.stages->SetSelectItem(stage);
    placeSliderFor(dpi);
    showDpiPopup(dpi);
}

void PerformancePage::showDpiPopup(int dpi) {
    // The pop-up shows only when the model's switch is on and the pop-up exists.
    if (!m_showDpiTips.load()) return;
    if (DPIMsgDlg* popup = m_context.dpiPopup()) popup->showDpi(dpi);
}

// --- Factory values -------------------------------------------------------------

int PerformancePage::resetPerformanceDefaults(bool newProfile) {
    ModelSources sources = m_context.modelSources();
    // The factory values are written into this context's store, for the current profile.
    sources.store = &m_context.store();
    const FactoryValuesResult result = writeFactoryValues(m_context.currentProfile(), newProfile, sources);
    // When the factory values carry no report rate, the result is 0 and m_defaultReportRate keeps
    // its value.
    if (!result.reportRate) return 0;
    m_defaultReportRate = *result.reportRate;
    return *result.reportRate;
}

// --- Control notifications ------------------------------------------------------

int PerformancePage::onMessage(int id, int code, std::intptr_t param) {
    // Returns 0 before a complete build or for ids outside kHandledIds, and 1 for every owned id,
    // even when the code is ignored.
    if (!m_built.load() || !ownsControl(id)) return 0;
    // The stage list, slider and response field look at every notification code; the other
    // controls act only on clicks.
    switch (id) {
        case kStageListId: onStageList(code, param); return 1;
        case kSliderId: onSlider(code); return 1;
        case kResponseId: onResponseTime(code); return 1;
        default: break;
    }
    if (code != DUI::kNotifyClick) return 1;
    switch (id) {
        case kDpiResetId: onDpiReset(); break;
        case kApplyId: m_context.settingChanged(kTaskSendDpiStages); break;
        case kStageCountId: onStageCount(); break;
        case kRateResetId: onRateReset(); break;
        case kRateListId: onRateSelected(); break;
        case kLiftOff1Id:
        case kLiftOff2Id: onLiftOff(); break;
        case kSensor1Id:
        case kSensor2Id:
        case kSensor3Id: onSensorOptions(); break;
        // Only kSleepId, kWakeUpId and kLightOffId reach this branch, since every other id in
        // kHandledIds has its own case above.
        default: onPowerOption(id); break;
    }
    return 1;
}

void PerformancePage::onStageList(int code, std::intptr_t param) {
    DUI::DPIControl& stages = *m_controls.stages;
    // Clicking or focusing the list stores the selection and moves the slider. The mouse is told,
    // and the pop-up and notice are shown, only when the stage differs from m_currentStage, so
    // clicking the current stage again sends nothing.
    if (code == DUI::kNotifyClick || code == DUI::kNotifySetFocus) {
        const int index = stages.GetSelectItem();
        if (index < 0) return;
        settings().writeInt(kDpiIndex, index);
        placeSliderFor(stages.GetDPIValue(index));
        if (index != m_currentStage.load()) {
            m_currentStage = index;
            m_context.enqueueTask(kTaskSendDpiStages);
            showDpiPopup(stages.GetDPIValue(index));
            m_context.showSaveWait();
        }
        return;
    }
    if (code == DUI::kNotifyItemMenu) {
        // For the item menu, param carries the stage index; an index outside the list is ignored.
        const int index = static_cast<int>(param);
        if (index < 0 || index >= stages.GetItemCount()) return;
        const std::uint32_t color = MousePaletteDlg::choose(m_context.ownerWindow(), stages.GetDPIColorValue(index));
        if (color == 0) return;  // closed, or black, which reads the same
        // The store is written before the colour task is queued, following the page's rule that
        // handlers write before they send.
        stages.SetDPIColorValue(index, color);
        settings().writeInt(stageColorKey(index), static_cast<int>(color));
        placeSliderFor(stages.GetDPIValue(index));
        m_context.enqueueTask(kTaskSendDpiColors);
        showDpiPopup(stages.GetDPIValue(index));
        m_context.showSaveWait();
        return;
    }
    if (code == DUI::kNotifyKillFocus) {
        const int index = stages.GetSelectItem();
        if (index < 0) return;
        const std::string typed = stages.GetEditText();
        // An emptied editor leaves the stage as it was rather than dropping
        // it to the sensor's minimum.
        if (typed.empty()) {
            stages.SetEditText(format("%d", stages.GetDPIValue(index)));
            return;
        }
        // normalizeTypedDpi turns the typed number into a DPI for the sensor, and the editor then
        // shows that result, so it matches what is stored.
        const int dpi = normalizeTypedDpi(m_sensorId.load(), wtoi(typed));
        stages.SetEditText(format("%d", dpi));
        stages.SetDPIValue(index, dpi);
        placeSliderFor(dpi);
        settings().writeInt(stageValueKey(index), dpi);
        m_context.enqueueTask(kTaskSendDpiStages);
        if (index != m_currentStage.load()) {
            m_currentStage = index;
            m_context.enqueueTask(kTaskSendDpiStages);
            showDpiPopup(dpi);
            m_context.showSaveWait();
        }
    }
}

void PerformancePage::onSlider(int code) {
    // Without a selected stage, moving the slider changes nothing.
    const int index = m_controls.stages->GetSelectItem();
    if (index < 0) return;
    // While the thumb moves only the store follows; the mouse hears of the
    // new value once, when the thumb is let go.
    const int dpi = sliderPositionToDpi(m_sensorId.load(), m_controls.slider->GetProgress());
    m_controls.stages->SetDPIValue(index, dpi);
    settings().writeInt(stageValueKey(index), dpi);
    if (code == DUI::kNotifyClick) m_context.settingChanged(kTaskSendDpiStages);
}

void PerformancePage::onStageCount() {
    // The item data is the stage number, and a count below 1 is ignored.
    const int count = static_cast<int>(m_controls.stageCount->GetCurData());
    if (count < 1) return;
    m_controls.stages->ClearList();
    // The old selection is read before the new count is written. When it no longer fits, it is
    // pulled down to the last stage and written back: count 3 with a stored index of 5 becomes 2.
    // A negative index shows stage 0 but is not written back.
    int stage = settings().readInt(kDpiIndex);
    settings().writeInt(kDpiCount, count);
    addStagesFromStore(count);
    if (stage > count - 1) {
        stage = count - 1;
        settings().writeInt(kDpiIndex, stage);
    }
    if (stage < 0) stage = 0;
    m_stageCount = count;
    m_currentStage = stage;
    selectStage(stage);
    m_context.settingChanged(kTaskSendDpiStages);
}

void PerformancePage::onDpiReset() {
    // A result of 2 from the two-button box leaves the stages untouched; any other result queues
    // the reset task.
    if (showMessageBox(LangString("LAN", text::kDpiReset), LangString("LAN", text::kDpiResetQuestion),
                       m_context.ownerWindow(), CUIMessageBox::kTwoButtons) == 2)
        return;
    m_context.settingChanged(kTaskResetDpi);
}

void PerformancePage::onRateReset() {
    ModelSources sources = m_context.modelSources();
    sources.store = &m_context.store();
    // The store and the list take the factory rate only when the model gives one; the report-rate
    // task is queued either way.
    if (const std::optional<int> code = writeFactoryReportRate(m_context.currentProfile(), sources)) {
        m_defaultReportRate = *code;
        m_controls.rates->SetSelectItemValue(*code);
    }
    m_context.settingChanged(kTaskSendReportRate);
}

void PerformancePage::onRateSelected() {
    const int index = m_controls.rates->GetSelectItem();
    if (index < 0) return;
    // The item's key is the rate code that fillRateList took from kReportRates, not the item's
    // position.
    const int code = m_controls.rates->GetItemKeyValue(index);
    settings().writeReportRate(code);
    m_context.settingChanged(kTaskSendReportRate);
}

void PerformancePage::onLiftOff() {
    // The store gets 2 for the high height and 1 for the low one; the fill reads only "2" back as
    // high.
    settings().writeInt(kLiftOffHeight, m_controls.liftOffHigh->GetCheck() ? 2 : 1);
    m_context.settingChanged(kTaskSendSensorOptions);
}

void PerformancePage::onSensorOptions() {
    int flags = 0;
    // All three boxes are read each time, so the stored flags match the boxes as a whole.
    for (std::size_t i = 0; i < m_controls.sensor.size(); ++i)
        if (m_controls.sensor[i]->GetCheck()) flags |= kSensorBits[i];
    settings().writeInt(kSensorFlag, flags);
    m_context.settingChanged(kTaskSendSensorOptions);
}

void PerformancePage::onPowerOption(int id) {
    if (id == kSleepId) {
        // The stored value is the item's data in tens of seconds, so "10 minutes" stores 60.
        // Without a selection nothing is written or sent.
        if (m_controls.sleep->GetCurSel() < 0) return;
        settings().writeInt(kSleepLight, static_cast<int>(m_controls.sleep->GetCurData()));
    } else {
        // Wake-up and light-off share this branch; the id picks both the box and its key.
        const DUI::CCheckButton& check = *(id == kWakeUpId ? m_controls.wakeUp : m_controls.lightOff);
        settings().writeInt(id == kWakeUpId ? kMoveWakeup : kMoveCloseLight, check.GetCheck() ? 1 : 0);
    }
    m_context.settingChanged(kTaskSendPowerOptions);
}

void PerformancePage::onResponseTime(int code) {
    // Every other code, such as typing, is ignored. Leaving the field stores the value, and a
    // click also sends it.
    if (code != DUI::kNotifyKillFocus && code != DUI::kNotifyClick) return;
    DUI::NumberEdit& field = *m_controls.response;
    const int typed = wtoi(field.GetEditText());
    // A value outside 0..kMaxResponseTime is pulled to the nearer end, and the field is rewritten
    // only when clamping changed the number.
    const int clamped = std::clamp(typed, 0, kMaxResponseTime);
    if (clamped != typed) field.SetEditText(format("%d", clamped));
    // The store keeps the number as decimal text, whatever the field shows
    // while it is being typed ("" or "-" read as 0).
    settings().writeInt(kButtonRespondTime, clamped);
    if (code != DUI::kNotifyClick) return;
    // The power options command carries the response time; queueing it makes
    // the new value reach the mouse now rather than with the next full write.
    m_context.settingChanged(kTaskSendPowerOptions);
}

}  // namespace quorvik
