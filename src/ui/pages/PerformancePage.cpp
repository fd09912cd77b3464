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
#include "protocol/SensorTable.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/DPIMsgDlg.h"
#include "ui/pages/MousePaletteDlg.h"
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

// The texts of the page, by their ids in the language files.
namespace text {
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

struct RateEntry {
    const char* text;
    int code;
    std::uint32_t color;  // COLORREF
};

// The first four always; the last three only at the full report-rate level.
constexpr std::array<RateEntry, 7> kRates = {{{"125Hz", 8, 0x0108F1},
                                              {"250Hz", 4, 0xED6B00},
                                              {"500Hz", 2, 0x4DF600},
                                              {"1000Hz", 1, 0x20A3FF},
                                              {"2000Hz", 16, 0xC9012B},
                                              {"4000Hz", 32, 0xFFFF00},
                                              {"8000Hz", 64, 0xFFFFFF}}};
constexpr int kBasicRateCount = 4;

struct SleepEntry {
    const char* number;
    bool seconds;  // the unit is seconds, otherwise minutes
    int value;     // units of 10 seconds, as stored in sleep_light
};

constexpr std::array<SleepEntry, 8> kSleepTimes = {{{"10", true, 1},
                                                    {"30", true, 3},
                                                    {"1", false, 6},
                                                    {"2", false, 12},
                                                    {"6", false, 36},
                                                    {"10", false, 60},
                                                    {"20", false, 120},
                                                    {"30", false, 180}}};

std::string sleepText(const SleepEntry& entry) {
    return format("%s %s", entry.number, LangString("LAN", entry.seconds ? text::kSeconds : text::kMinutes).c_str());
}

// The sensor option boxes and their bits of sensor_flag, in the page's order.
constexpr std::array<int, 3> kSensorIds = {PerformancePage::kSensor1Id, PerformancePage::kSensor2Id,
                                           PerformancePage::kSensor3Id};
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
constexpr std::uint32_t kPanelColor = 0x2E2724;  // COLORREF of #24272e
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kCaptionColor = 0xFF9AA1AD;
constexpr int kTitleFont = 18;
constexpr int kCaptionFont = 14;

constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignMiddle = 1;  // vertical

std::string stageValueKey(int stage) {
    return format("dpi_group%d_value", stage);
}
std::string stageColorKey(int stage) {
    return format("dpi_group%d_rgb", stage);
}

// Creates the page's controls and keeps them in `controls`: by id for
// placing, captions with their text ids for the language.
class Builder {
public:
    Builder(DUI::MDialog& dialog, PerformancePage::Controls& controls) : m_dialog(dialog), m_controls(controls) {}

    template <class T>
    T* create(const char* className, int id, DUI::MControl* parent, int textId = 0) {
        auto* control = dynamic_cast<T*>(m_dialog.CreateControl(className, id, {0, 0, 0, 0}, {}, parent));
        keep(id, control, textId);
        return control;
    }

    DUI::MControl* panel(int id, DUI::MControl* parent) {
        auto* area = dynamic_cast<DUI::CArea*>(m_dialog.CreateArea("CArea", id, {0, 0, 0, 0}, {}, parent));
        if (area != nullptr) area->SetTransparent(false, kPanelColor);
        keep(id, area, 0);
        return area;
    }

    void caption(int id, DUI::MControl* parent, int textId, bool heading, int alignment = kAlignLeft) {
        if (auto* label = create<DUI::MText>("MText", id, parent, textId)) {
            label->SetFontWidth(heading ? kTitleFont : kCaptionFont);
            label->SetBold(heading);
            label->SetTextColor(heading ? kTitleColor : kCaptionColor);
            label->SetAlignment(alignment);
            label->SetVAlignment(kAlignMiddle);
        }
    }

    DUI::MButton* button(int id, DUI::MControl* parent, int textId) {
        auto* made = create<DUI::MButton>("MButton", id, parent, textId);
        if (made != nullptr) made->SetImage("img_button.png");
        return made;
    }

    bool complete() const { return m_complete; }

private:
    void keep(int id, DUI::MControl* control, int textId) {
        if (control == nullptr) {
            m_complete = false;
            return;
        }
        m_controls.byId[id] = control;
        if (textId != 0)
            if (auto* font = dynamic_cast<DUI::MControlFont*>(control)) m_controls.captions.emplace_back(font, textId);
    }

    DUI::MDialog& m_dialog;
    PerformancePage::Controls& m_controls;
    bool m_complete = true;
};

}  // namespace

PerformancePage::PerformancePage(PageContext& context) : m_context(context) {}

// --- Building and layout ----------------------------------------------------

void PerformancePage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    Controls& c = m_controls;
    Builder make(dialog, c);

    DUI::MControl* dpi = make.panel(kDpiPanelId, container);
    make.caption(kDpiTitleId, dpi, text::kDpiTitle, true);
    make.caption(kStageCountLabelId, dpi, text::kStageCount, false, kAlignRight);
    c.stageCount = make.create<DUI::MComboBox>("MComboBox", kStageCountId, dpi);
    c.stages = make.create<DUI::DPIControl>("DPIControl", kStageListId, dpi);
    make.caption(kSliderLabelId, dpi, text::kSliderLabel, false);
    c.slider = make.create<DUI::DPISlider>("DPISlider", kSliderId, dpi);
    make.button(kApplyId, dpi, text::kApply);
    make.button(kDpiResetId, dpi, text::kDpiReset);

    DUI::MControl* rate = make.panel(kRatePanelId, container);
    make.caption(kRateTitleId, rate, text::kRateTitle, true);
    make.button(kRateResetId, rate, text::kRateReset);
    c.rates = make.create<DUI::ReporteCtrl>("ReporteCtrl", kRateListId, rate);

    c.liftOffPanel = make.panel(kLiftOffPanelId, container);
    make.caption(kLiftOffTitleId, c.liftOffPanel, text::kLiftOffTitle, true);
    c.liftOffLow = make.create<DUI::CRadioButton>("CRadioButton", kLiftOff1Id, c.liftOffPanel);
    c.liftOffHigh = make.create<DUI::CRadioButton>("CRadioButton", kLiftOff2Id, c.liftOffPanel);

    c.sensorPanel = make.panel(kSensorPanelId, container);
    make.caption(kSensorTitleId, c.sensorPanel, text::kSensorTitle, true);
    const int sensorTexts[] = {text::kSensorOption1, text::kSensorOption2, text::kSensorOption3};
    for (std::size_t i = 0; i < kSensorIds.size(); ++i)
        c.sensor[i] = make.create<DUI::CCheckButton>("CCheckButton", kSensorIds[i], c.sensorPanel, sensorTexts[i]);

    DUI::MControl* power = make.panel(kPowerPanelId, container);
    make.caption(kPowerTitleId, power, text::kPowerTitle, true);
    make.caption(kSleepLabelId, power, text::kSleepLabel, false);
    c.sleep = make.create<DUI::MComboBox>("MComboBox", kSleepId, power);
    c.wakeUp = make.create<DUI::CCheckButton>("CCheckButton", kWakeUpId, power, text::kWakeUp);
    c.lightOff = make.create<DUI::CCheckButton>("CCheckButton", kLightOffId, power, text::kLightOff);
    make.caption(kResponseLabelId, power, text::kResponseLabel, false);
    c.response = make.create<DUI::NumberEdit>("NumberEdit", kResponseId, power);
    make.caption(kResponseUnitId, power, text::kResponseUnit, false);
    if (!make.complete()) return;  // a control could not be made: the page stays inert

    for (int n = 1; n <= kMaxStages; ++n) c.stageCount->AddItem(format("%d", n), n);
    c.stageCount->SelectData(kMaxStages);
    c.liftOffLow->SetTitle("1.0mm");
    c.liftOffHigh->SetTitle("2.0mm");
    c.liftOffLow->SetGroup(kLiftOffGroup);
    c.liftOffHigh->SetGroup(kLiftOffGroup);
    c.liftOffLow->SetCheck(1);
    for (const SleepEntry& entry : kSleepTimes) c.sleep->AddItem(sleepText(entry), entry.value);
    c.response->SetLimitText(3);
    c.response->SetImage("img_edit.png");
    m_built = true;

    configureSlider();
    fillRateList();
    applyLanguage();
}

void PerformancePage::applyLanguage() {
    if (!m_built.load()) return;
    for (const auto& [control, textId] : m_controls.captions) control->SetTitle(LangString("LAN", textId));
    for (std::size_t i = 0; i < kSleepTimes.size(); ++i)
        m_controls.sleep->SetItemText(static_cast<int>(i), sleepText(kSleepTimes[i]));
}

void PerformancePage::layout(const DUI::Rect& client, float scale) {
    std::lock_guard lock(m_layoutMutex);
    m_client = client;
    m_scale = scale > 0.0f ? scale : 1.0f;
    m_laidOut = true;
    if (!m_built.load()) return;
    const PerformanceLayout places = performanceLayout(client, m_scale, m_showLiftOff.load(), m_showSensor.load());
    m_controls.liftOffPanel->SetVisible(places.liftOffShown);
    m_controls.sensorPanel->SetVisible(places.sensorShown);
    for (const PerformanceLayout::Place& place : places.places)
        if (auto it = m_controls.byId.find(place.id); it != m_controls.byId.end()) it->second->SetRect(place.rect);
}

bool PerformancePage::ownsControl(int id) const {
    return std::find(kHandledIds.begin(), kHandledIds.end(), id) != kHandledIds.end();
}

void PerformancePage::onModelDescription(const DeviceDescription& description) {
    setSwitches(description.showDpiPopup, description.showSaveWait, description.showLiftOff, description.showSensor);
}

void PerformancePage::setSwitches(bool showDpiTips, bool showSaveTips, bool showLiftOff, bool showSensor) {
    m_showDpiTips = showDpiTips;
    m_showSaveTips = showSaveTips;
    const bool liftOffChanged = m_showLiftOff.exchange(showLiftOff) != showLiftOff;
    const bool sensorChanged = m_showSensor.exchange(showSensor) != showSensor;
    DUI::Rect client;
    float scale = 1.0f;
    {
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
    configureSlider();
    if (levelChanged && m_built.load()) {
        fillRateList();
        m_controls.rates->SetSelectItemValue(readNumber("report_rate"));
    }
}

void PerformancePage::configureSlider() {
    if (!m_built.load()) return;
    const SensorProfile& profile = sensorProfile(m_sensorId.load());
    m_controls.slider->SetRange(1, profile.sliderPositions);
    m_controls.slider->SetDPIDesc(profile.lowLabel, profile.highLabel);
}

void PerformancePage::fillRateList() {
    if (!m_built.load()) return;
    DUI::ReporteCtrl& rates = *m_controls.rates;
    rates.DeleteAllItems();
    const int count = m_rateLevel.load() == kFullRateLevel ? static_cast<int>(kRates.size()) : kBasicRateCount;
    for (int i = 0; i < count; ++i) rates.AddItem(kRates[i].text, kRates[i].code, kRates[i].color);
}

// --- Store access -------------------------------------------------------------

std::string PerformancePage::readText(const std::string& key) {
    std::string value;
    m_context.store().getConfigValue(m_context.currentProfile(), key, value);
    return value;
}

int PerformancePage::readNumber(const std::string& key) {
    return wtoi(readText(key));
}

void PerformancePage::writeText(const std::string& key, const std::string& value) {
    m_context.store().setConfigValue(m_context.currentProfile(), key, value);
}

void PerformancePage::writeNumber(const std::string& key, int value) {
    writeText(key, format("%d", value));
}

// --- Filling from the store ---------------------------------------------------

void PerformancePage::fillPerformancePage() {
    if (!m_built.load()) return;
    const Controls& c = m_controls;
    c.response->SetEditText(readText("button_respondtime"));

    fillRateList();
    c.rates->SetSelectItemValue(readNumber("report_rate"));

    reloadDpiStages();

    const int flags = readNumber("sensor_flag");
    for (std::size_t i = 0; i < c.sensor.size(); ++i) c.sensor[i]->SetCheck((flags & kSensorBits[i]) ? 1 : 0);

    const bool high = readText("liftoff_height") == "2";
    (high ? c.liftOffHigh : c.liftOffLow)->SetCheck(1);

    c.sleep->SelectData(readNumber("sleep_light"));
    c.wakeUp->SetCheck(readNumber("move_wakeup") == 1 ? 1 : 0);
    c.lightOff->SetCheck(readNumber("move_closelight") == 1 ? 1 : 0);
}

void PerformancePage::reloadDpiStages() {
    if (!m_built.load()) return;
    m_controls.stageCount->SelectData(readNumber("dpi_count"));
    rebuildDpiList(static_cast<int>(m_controls.stageCount->GetCurData()));
    // A stored selection beyond the stages shows the first stage; the store
    // keeps its value until the user or the mouse changes it.
    int stage = readNumber("dpi_index");
    if (stage < 0 || stage >= m_stageCount.load()) stage = 0;
    m_currentStage = stage;
    selectStage(stage);
}

void PerformancePage::rebuildDpiList(int count) {
    if (!m_built.load()) return;
    m_controls.stageCount->SelectData(count);
    const int shown = static_cast<int>(m_controls.stageCount->GetCurData());  // 0 for a count the box does not offer
    const int stage = readNumber("dpi_index");
    m_controls.stages->ClearList();
    addStagesFromStore(shown);
    m_controls.stages->SetSelectItem(stage);
    m_stageCount = shown;
    m_currentStage = stage;
}

void PerformancePage::addStagesFromStore(int count) {
    for (int i = 0; i < count; ++i)
        m_controls.stages->AddItem(readNumber(stageValueKey(i)), static_cast<std::uint32_t>(readNumber(stageColorKey(i))));
}

void PerformancePage::selectStage(int stage) {
    m_controls.stages->SetSelectItem(stage);
    placeSliderFor(m_controls.stages->GetDPIValue(stage));
}

void PerformancePage::placeSliderFor(int dpi) {
    m_controls.slider->SetProgress(dpiToSliderPosition(m_sensorId.load(), dpi));
}

// --- Device notifications -----------------------------------------------------

void PerformancePage::deviceStageCountChanged(int count) {
    rebuildDpiList(count);
}

void PerformancePage::deviceStageChanged(int stage, int dpi) {
    if (!m_built.load()) return;
    m_currentStage = stage;
    m_controls.stages->SetSelectItem(stage);
    placeSliderFor(dpi);
    showDpiPopup(dpi);
}

void PerformancePage::showDpiPopup(int dpi) {
    if (!m_showDpiTips.load()) return;
    if (DPIMsgDlg* popup = m_context.dpiPopup()) popup->showDpi(dpi);
}

// --- Factory values -------------------------------------------------------------

int PerformancePage::resetPerformanceDefaults(bool newProfile) {
    ModelSources sources = m_context.modelSources();
    sources.store = &m_context.store();
    const FactoryValuesResult result = writeFactoryValues(m_context.currentProfile(), newProfile, sources);
    if (!result.reportRate) return 0;
    m_defaultReportRate = *result.reportRate;
    return *result.reportRate;
}

// --- Control notifications ------------------------------------------------------

int PerformancePage::onMessage(int id, int code, std::intptr_t param) {
    if (!m_built.load() || !ownsControl(id)) return 0;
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
        default: onPowerOption(id); break;
    }
    return 1;
}

void PerformancePage::onStageList(int code, std::intptr_t param) {
    DUI::DPIControl& stages = *m_controls.stages;
    if (code == DUI::kNotifyClick || code == DUI::kNotifySetFocus) {
        const int index = stages.GetSelectItem();
        if (index < 0) return;
        writeNumber("dpi_index", index);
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
        const int index = static_cast<int>(param);
        if (index < 0 || index >= stages.GetItemCount()) return;
        const std::uint32_t color = MousePaletteDlg::choose(m_context.ownerWindow(), stages.GetDPIColorValue(index));
        if (color == 0) return;  // closed, or black, which reads the same
        stages.SetDPIColorValue(index, color);
        writeNumber(stageColorKey(index), static_cast<int>(color));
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
        const int dpi = normalizeTypedDpi(m_sensorId.load(), wtoi(typed));
        stages.SetEditText(format("%d", dpi));
        stages.SetDPIValue(index, dpi);
        placeSliderFor(dpi);
        writeNumber(stageValueKey(index), dpi);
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
    const int index = m_controls.stages->GetSelectItem();
    if (index < 0) return;
    // While the thumb moves only the store follows; the mouse hears of the
    // new value once, when the thumb is let go.
    const int dpi = sliderPositionToDpi(m_sensorId.load(), m_controls.slider->GetProgress());
    m_controls.stages->SetDPIValue(index, dpi);
    writeNumber(stageValueKey(index), dpi);
    if (code == DUI::kNotifyClick) m_context.settingChanged(kTaskSendDpiStages);
}

void PerformancePage::onStageCount() {
    const int count = static_cast<int>(m_controls.stageCount->GetCurData());
    if (count < 1) return;
    m_controls.stages->ClearList();
    int stage = readNumber("dpi_index");
    writeNumber("dpi_count", count);
    addStagesFromStore(count);
    if (stage > count - 1) {
        stage = count - 1;
        writeNumber("dpi_index", stage);
    }
    if (stage < 0) stage = 0;
    m_stageCount = count;
    m_currentStage = stage;
    selectStage(stage);
    m_context.settingChanged(kTaskSendDpiStages);
}

void PerformancePage::onDpiReset() {
    if (showMessageBox(LangString("LAN", text::kDpiReset), LangString("LAN", text::kDpiResetQuestion),
                       m_context.ownerWindow(), CUIMessageBox::kTwoButtons) == 2)
        return;
    m_context.settingChanged(kTaskResetDpi);
}

void PerformancePage::onRateReset() {
    ModelSources sources = m_context.modelSources();
    sources.store = &m_context.store();
    if (const std::optional<int> code = writeFactoryReportRate(m_context.currentProfile(), sources)) {
        m_defaultReportRate = *code;
        m_controls.rates->SetSelectItemValue(*code);
    }
    m_context.settingChanged(kTaskSendReportRate);
}

void PerformancePage::onRateSelected() {
    const int index = m_controls.rates->GetSelectItem();
    if (index < 0) return;
    const int code = m_controls.rates->GetItemKeyValue(index);
    writeNumber("report_rate", code);
    writeNumber("report_rate_wireless", code);
    m_context.settingChanged(kTaskSendReportRate);
}

void PerformancePage::onLiftOff() {
    writeText("liftoff_height", m_controls.liftOffHigh->GetCheck() ? "2" : "1");
    m_context.settingChanged(kTaskSendSensorOptions);
}

void PerformancePage::onSensorOptions() {
    int flags = 0;
    for (std::size_t i = 0; i < m_controls.sensor.size(); ++i)
        if (m_controls.sensor[i]->GetCheck()) flags |= kSensorBits[i];
    writeNumber("sensor_flag", flags);
    m_context.settingChanged(kTaskSendSensorOptions);
}

void PerformancePage::onPowerOption(int id) {
    if (id == kSleepId) {
        if (m_controls.sleep->GetCurSel() < 0) return;
        writeNumber("sleep_light", static_cast<int>(m_controls.sleep->GetCurData()));
    } else {
        const DUI::CCheckButton& check = *(id == kWakeUpId ? m_controls.wakeUp : m_controls.lightOff);
        writeText(id == kWakeUpId ? "move_wakeup" : "move_closelight", check.GetCheck() ? "1" : "0");
    }
    m_context.settingChanged(kTaskSendPowerOptions);
}

void PerformancePage::onResponseTime(int code) {
    if (code != DUI::kNotifyKillFocus && code != DUI::kNotifyClick) return;
    DUI::NumberEdit& field = *m_controls.response;
    const int typed = wtoi(field.GetEditText());
    const int clamped = std::clamp(typed, 0, kMaxResponseTime);
    if (clamped != typed) field.SetEditText(format("%d", clamped));
    // The store keeps the number as decimal text, whatever the field shows
    // while it is being typed ("" or "-" read as 0).
    writeNumber("button_respondtime", clamped);
    if (code != DUI::kNotifyClick) return;
    // The power options command carries the response time; queueing it makes
    // the new value reach the mouse now rather than with the next full write.
    m_context.settingChanged(kTaskSendPowerOptions);
}

}  // namespace quorvik
