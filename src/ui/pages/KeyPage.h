// The button page: every button of the mouse in a list and on its picture,
// the function groups to choose a button's function from, the combination
// and repeat editors, reset of one button and restore of all. Each change is
// written to the current profile in the store and sent with task 6 (the key
// table, built by the worker from every stored binding of the profile); the
// page never sends from its controls.
#pragma once

#include "store/KeyBinding.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageContext.h"
#include "ui/toolkit/Geometry.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace DUI {
class CImageButton;
class MButton;
class MButton2;
class MButton3;
class MComboBox2;
class MControl;
class MDialog;
class MEdit;
class MText;
class MouseCtrl;
class MouseKeyCtrl;
}  // namespace DUI

namespace quorvik {

class KeyCapture;
struct ButtonLayout;

class KeyPage : public Page {
public:
    // The main window's container of the page.
    static constexpr int kContainerId = 50;

    // Controls of the page.
    static constexpr int kRestoreAllId = 67;
    static constexpr int kButtonListId = 68;
    static constexpr int kFunctionPanelId = 69;
    static constexpr int kKeyNameId = 70;
    static constexpr int kResetId = 71;
    static constexpr int kMouseGroupId = 73;
    static constexpr int kMediaGroupId = 75;
    static constexpr int kMacroGroupId = 77;
    static constexpr int kShortcutGroupId = 79;
    static constexpr int kDpiGroupId = 81;
    static constexpr int kSpecialGroupId = 83;
    static constexpr int kCombinationButtonId = 85;
    static constexpr int kRepeatButtonId = 87;
    static constexpr int kDisableButtonId = 89;
    static constexpr int kFirstCaptionId = 72;  // 72, 74, ... 88: above the control with the next id
    static constexpr int kLastCaptionId = 88;
    static constexpr int kMousePictureId = 108;
    // The combination editor.
    static constexpr int kComboEditorId = 90;
    static constexpr int kComboCloseId = 91;
    static constexpr int kComboCaptionId = 92;
    static constexpr int kComboFieldId = 93;
    static constexpr int kCtrlToggleId = 94;
    static constexpr int kWinToggleId = 95;
    static constexpr int kAltToggleId = 96;
    static constexpr int kShiftToggleId = 97;
    static constexpr int kComboApplyId = 98;
    // The repeat editor.
    static constexpr int kRepeatEditorId = 99;
    static constexpr int kRepeatCaptionId = 100;
    static constexpr int kShotsLabelId = 101;
    static constexpr int kShotsFieldId = 102;     // second parameter, 0..255
    static constexpr int kIntervalLabelId = 103;
    static constexpr int kIntervalUnitId = 104;
    static constexpr int kIntervalFieldId = 105;  // first parameter, 5..255
    static constexpr int kRepeatApplyId = 106;
    static constexpr int kRepeatCloseId = 107;

    // Function types of a binding (macro_type).
    enum Type : int {
        kMouseFunction = 1,
        kKeyCombination = 2,
        kMediaKey = 3,
        kMacroPlay = 4,
        kDpiFunction = 5,
        kSpecialFunction = 6,
        kRepeatFunction = 7,
        kSystemShortcut = 8,
        kSingleFunction = 9,
    };

    // `capture` takes the keys of the combination editor (the program's
    // capture when null).
    explicit KeyPage(PageContext& context, KeyCapture* capture = nullptr);
    ~KeyPage() override;
    KeyPage(const KeyPage&) = delete;
    KeyPage& operator=(const KeyPage&) = delete;

    // --- Page -------------------------------------------------------------
    int containerId() const override { return kContainerId; }
    void build(DUI::MDialog& dialog, DUI::MControl* container) override;
    void layout(const DUI::Rect& client, float scale) override;
    void fill() override { loadKeyPage(); }
    bool ownsControl(int id) const override;
    int onMessage(int id, int code, std::intptr_t param) override;
    // Captions, group entries and button names again, then the descriptions
    // (loadKeyPage) in the new language.
    void applyLanguage() override;
    // The model's buttons fill both button controls (the first selected) and
    // its key defaults become the descriptions of unbound buttons.
    void onModelDescription(const DeviceDescription& description) override;

    // Any thread. Selects the first button, describes every button (stored
    // binding, else its default) and marks the first button's function.
    void loadKeyPage();
    // The description of a binding in the current language: the label of its
    // type and value, the macro's shown name, or the text stored with it.
    std::string describeBinding(const KeyBinding& binding);
    // The key code of the selected button.
    int selectedKey() const { return m_selectedKey.load(); }

    // The controls, kept at build time. Set once on the UI thread before any
    // other thread reaches the page; `m_built` says they all exist.
    struct Controls : PageControls {
        DUI::MButton* restoreAll = nullptr;
        DUI::MouseKeyCtrl* list = nullptr;
        DUI::MouseCtrl* picture = nullptr;
        DUI::MControl* panel = nullptr;
        DUI::MText* keyName = nullptr;
        DUI::CImageButton* reset = nullptr;
        DUI::MComboBox2* mouse = nullptr;
        DUI::MComboBox2* media = nullptr;
        DUI::MComboBox2* macros = nullptr;
        DUI::MComboBox2* shortcuts = nullptr;
        DUI::MComboBox2* dpi = nullptr;
        DUI::MComboBox2* special = nullptr;
        DUI::MButton2* combination = nullptr;
        DUI::MButton2* repeat = nullptr;
        DUI::MButton2* disable = nullptr;
        DUI::MControl* comboEditor = nullptr;
        DUI::MText* comboCaption = nullptr;
        DUI::MEdit* comboField = nullptr;
        std::array<DUI::MButton3*, 4> toggles{};  // Ctrl, Win, Alt, Shift
        DUI::MControl* repeatEditor = nullptr;
        DUI::MText* repeatCaption = nullptr;
        DUI::MEdit* shots = nullptr;
        DUI::MEdit* interval = nullptr;
        // The image buttons with the ids of their tooltips.
        std::vector<std::pair<DUI::MControl*, int>> tips;
    };

private:
    // Handlers.
    void selectFromList();
    void selectFromPicture();
    void showKeyFunction();
    void assignFromGroup(int id);
    void openCombinationEditor();
    void onCombinationField(int code);
    void applyCombination();
    void openRepeatEditor();
    void clampShots();
    void clampInterval();
    void applyRepeat();
    void resetKey();
    void restoreAllKeys();

    // The message box of the first button; false when the user cancelled.
    bool confirmFirstButton();
    // The question before a reset or restore; false when the user cancelled.
    bool confirmRestore();
    void hideEditors();
    void hideCombinationEditor();
    void hideRepeatEditor();
    // Stores `binding` for the selected button, shows its description when it
    // was stored (the default's when nothing is left stored) and sends the table.
    void storeAndSend(KeyBinding binding);
    KeyBinding newBinding(int type, int value, int value2, const std::string& desc);
    // The description of a button without a stored binding.
    std::string defaultDescription(int keyCode);
    void fillGroupEntries();
    void fillMacroGroup();
    void fillButtons();

    PageContext& m_context;
    KeyCapture* m_capture;
    Controls m_controls;
    DUI::MDialog* m_dialog = nullptr;
    std::atomic<bool> m_built{false};
    std::atomic<int> m_selectedKey{0};

    std::mutex m_modelMutex;  // the model's buttons and key defaults
    std::vector<KeyBinding> m_keyDefaults;
    std::vector<ButtonLayout> m_buttons;

    std::mutex m_layoutMutex;
    DUI::Rect m_client{};
    float m_scale = 1.0f;
    bool m_laidOut = false;
};

}  // namespace quorvik
