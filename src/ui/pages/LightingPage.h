// The lighting page: the lighting modes the model offers, and for the mode
// shown its brightness, speed and colours (seven colour slots or one colour)
// with the preset colours, the palette and the red, green and blue fields;
// the lighting reset. Every change is written to the current mode's record
// of the current profile, then task 8 sends that record (task 17 for the
// reset); the page never sends from its controls. Each profile gets one
// record per offered mode the first time the page is filled.
#pragma once

#include "store/LightRecord.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageContext.h"
#include "ui/toolkit/Geometry.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace DUI {
class CArea;
class CColorButton;
class LightSlider;
class MButton;
class MComboBox;
class MControl;
class MDialog;
class MEdit;
class MPalette;
class MText;
}  // namespace DUI

namespace quorvik {

class LightingPage : public Page {
public:
    // The main window's container of the page.
    static constexpr int kContainerId = 54;

    // Controls the page handles.
    static constexpr int kModeListId = 197;
    static constexpr int kResetId = 201;
    static constexpr int kBrightnessSliderId = 204;
    static constexpr int kSpeedSliderId = 207;
    static constexpr int kFirstPresetId = 209;  // 209 .. 216
    static constexpr int kPaletteId = 226;
    static constexpr int kRedId = 231;
    static constexpr int kGreenId = 232;
    static constexpr int kBlueId = 233;
    // Controls without a handler of their own.
    static constexpr int kModeCaptionId = 198;
    static constexpr int kBrightnessGroupId = 199;
    static constexpr int kSpeedGroupId = 200;
    static constexpr int kBrightnessTextId = 203;
    static constexpr int kSpeedTextId = 206;
    static constexpr int kSlotCaptionId = 208;
    static constexpr int kSlotGroupId = 217;
    static constexpr int kFirstSlotId = 218;  // 218 .. 224: checking one picks the slot a colour goes to
    static constexpr int kPickerGroupId = 225;
    static constexpr int kPreviewId = 227;
    static constexpr int kRedCaptionId = 228;  // 228 .. 230: "R:", "G:", "B:"

    static constexpr int kPresetCount = 8;
    static constexpr int kSlotCount = 7;
    // The preset colours (COLORREF), ids 209 to 216; the slots start with the first seven.
    static constexpr std::array<std::uint32_t, kPresetCount> kPresetColors = {
        0x0000FF, 0xFF00F0, 0xFF0C00, 0xFCFF00, 0x06FF00, 0x00DEFF, 0x0048FF, 0xFFFFFF};

    explicit LightingPage(PageContext& context);
    ~LightingPage() override;
    LightingPage(const LightingPage&) = delete;
    LightingPage& operator=(const LightingPage&) = delete;

    // --- Page -------------------------------------------------------------
    int containerId() const override { return kContainerId; }
    void build(DUI::MDialog& dialog, DUI::MControl* container) override;
    void layout(const DUI::Rect& client, float scale) override;
    void fill() override { fillLightingPage(); }
    bool ownsControl(int id) const override;
    int onMessage(int id, int code, std::intptr_t param) override;
    // Captions and mode names again, then the shown mode's texts.
    void applyLanguage() override;
    // The modes the model offers (light_1 .. light_6), for the records a
    // profile without lighting gets.
    void onModelDescription(const DeviceDescription& description) override;

    // Any thread. When the current profile has no lighting record, creates one
    // per offered mode (modes 1, 2, 3, 4, 5, 0, with their names, controls and
    // text ids) and makes mode 1 active.
    void ensureLightDefaults();
    // Any thread. The mode list from the profile's records, the active mode
    // selected and shown.
    void fillLightingPage();
    // Any thread. Shows the mode selected in the list: makes it the profile's
    // active mode and shows the groups its config_func offers, with its values.
    void showLightMode();
    // UI thread. The end of every colour handler: the preview shows `color`
    // (COLORREF), the current mode's record takes it (into the checked slot
    // when the mode has slots) and is sent.
    void applyLightColor(std::uint32_t color);

    int currentMode() const { return m_mode.load(); }
    int currentConfigFunc() const { return m_configFunc.load(); }

    // The controls, kept at build time. Set once on the UI thread before any
    // other thread reaches the page; `m_built` says they all exist.
    struct Controls : PageControls {
        DUI::MComboBox* modes = nullptr;
        DUI::MButton* reset = nullptr;
        DUI::MControl* brightnessGroup = nullptr;
        DUI::MText* brightnessText = nullptr;
        DUI::LightSlider* brightness = nullptr;
        DUI::MControl* speedGroup = nullptr;
        DUI::MText* speedText = nullptr;
        DUI::LightSlider* speed = nullptr;
        DUI::MControl* slotGroup = nullptr;
        std::array<DUI::CColorButton*, kSlotCount> colorSlots{};
        DUI::MControl* picker = nullptr;
        std::array<DUI::CColorButton*, kPresetCount> presets{};
        DUI::MPalette* palette = nullptr;
        DUI::CArea* preview = nullptr;
        std::array<DUI::MEdit*, 3> fields{};  // red, green, blue
    };

private:
    void chooseMode();
    void onBrightness(int code);
    void onSpeed(int code);
    void choosePreset(int id);
    void onPalette(int code);
    void onColorField(int id);
    void resetLighting();

    // The record of the current mode; false when the profile has none.
    bool currentRecord(LightRecord& record);
    // Stores the current mode's record and sends it.
    void storeAndSend(const LightRecord& record);
    void showBrightnessText(int position);
    void showInFields(std::uint32_t color);
    // Places the controls again for the shown mode, once the window laid the page out.
    void relayout();

    PageContext& m_context;
    Controls m_controls;
    std::atomic<bool> m_built{false};
    // The mode shown and its config_func; the main window's current light
    // mode follows the first.
    std::atomic<int> m_mode{0};
    std::atomic<int> m_configFunc{0};

    std::mutex m_modelMutex;
    std::array<bool, 6> m_offered{};  // light_1 .. light_6

    std::mutex m_layoutMutex;
    DUI::Rect m_client{};
    float m_scale = 1.0f;
    bool m_laidOut = false;
};

}  // namespace quorvik
