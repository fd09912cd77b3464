// The macro page: the list of macros (add, delete, rename in place), the
// steps of the selected macro with their editor, recording from the
// keyboard, the play and delay settings, the step and insert menus, and the
// macro list's menu with the file commands. Macros belong to the model's
// store, not to a profile; every change is written at once and nothing is
// sent to the mouse from here (a macro reaches it when a button is assigned it).
#pragma once

#include "ui/pages/MacroFiles.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageControls.h"
#include "ui/pages/PageContext.h"
#include "ui/toolkit/Geometry.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DUI {
class CIconButton;
class CRadioButton;
class CRecordList;
class MButton;
class MComboBox;
class MControl;
class MDialog;
class MEdit;
class MText;
class MacroList;
class MenuWnd;
}  // namespace DUI

namespace quorvik {

class KeyCapture;
class KeyDecoder;
struct KeyEvent;

class MacroPage : public Page {
public:
    // The main window's container of the page.
    static constexpr int kContainerId = 53;

    // Controls of the page.
    static constexpr int kListCaptionId = 152;
    static constexpr int kStepsCaptionId = 154;
    static constexpr int kMacroListId = 156;
    static constexpr int kAddId = 157;
    static constexpr int kDeleteId = 158;
    static constexpr int kRecordingCaptionId = 160;
    static constexpr int kDelaySettingsCaptionId = 163;
    static constexpr int kLoopSettingsCaptionId = 164;
    static constexpr int kEditCaptionId = 165;
    static constexpr int kStepListId = 166;
    static constexpr int kInsertId = 167;
    static constexpr int kDeleteStepId = 168;
    static constexpr int kDeleteAllId = 169;
    static constexpr int kRecordId = 172;
    static constexpr int kDelayCaptionId = 173;
    static constexpr int kNoDelayId = 174;
    static constexpr int kRealDelayId = 175;
    static constexpr int kFixedDelayId = 176;
    static constexpr int kFixedDelayFieldId = 178;
    static constexpr int kMsId = 179;
    static constexpr int kPlayCaptionId = 180;
    static constexpr int kWhileHeldId = 181;
    static constexpr int kUntilPressedId = 182;
    static constexpr int kTimesId = 183;
    static constexpr int kTimesFieldId = 184;
    static constexpr int kKindCaptionId = 185;  // 185 to 191: the step editor
    static constexpr int kKindListId = 186;
    static constexpr int kStepFieldId = 187;
    static constexpr int kMouseButtonListId = 188;
    static constexpr int kMouseButtonCaptionId = 189;
    static constexpr int kUpId = 190;
    static constexpr int kDownId = 191;
    // The plate under the page's columns, which hides the model's picture.
    static constexpr int kPanelId = 192;

    // Messages the page's menus post to the main window, and their commands.
    static constexpr unsigned kMacroMenuMessage = 1709;
    static constexpr unsigned kInsertMenuMessage = 1710;
    static constexpr unsigned kStepMenuMessage = 1711;
    enum MacroCommand : int { kImportOne = 101, kExportOne = 102, kImportAll = 105, kExportAll = 106 };
    enum StepCommand : int { kMoveTop = 100, kMoveUp = 101, kMoveDown = 102, kMoveBottom = 103, kClearSteps = 104 };
    enum InsertCommand : int {
        kInsertKey = 101,
        kInsertDelay = 103,
        kInsertLeftClick = 105,
        kInsertMiddleClick = 106,
        kInsertRightClick = 107,
    };

    // Step types.
    enum StepType : int { kDelayStep = 1, kKeyDown = 2, kKeyUp = 3, kButtonDown = 4, kButtonUp = 5 };

    // Recording stops at this many key and mouse steps; delays are capped.
    static constexpr int kRecordingLimit = 30;
    static constexpr int kMaxRecordedDelay = 31000;
    // The insert menu refuses above this many steps.
    static constexpr int kInsertLimit = 199;

    // Runs a command of the macro list's menu (the file commands).
    using FileCommands = std::function<std::vector<ImportedMacro>(PageContext&, int command, int selectedMacroId,
                                                                  const std::string& selectedName)>;
    // Asks the user for a key (the key-capture dialog): true with the key's
    // code and name, false when cancelled.
    using KeyPrompt = std::function<bool(DUI::HWND owner, int& vk, std::string& name)>;

    // `capture` takes the keys of recording and of the step key field (the
    // program's capture when null); `files` runs the file commands (the macro
    // files when empty); `keyPrompt` asks for a key (the key-capture dialog
    // when empty).
    explicit MacroPage(PageContext& context, KeyCapture* capture = nullptr, FileCommands files = {},
                       KeyPrompt keyPrompt = {});
    ~MacroPage() override;
    MacroPage(const MacroPage&) = delete;
    MacroPage& operator=(const MacroPage&) = delete;

    // --- Page -------------------------------------------------------------
    int containerId() const override { return kContainerId; }
    void build(DUI::MDialog& dialog, DUI::MControl* container) override;
    void layout(const DUI::Rect& client, float scale) override;
    // Any thread: the reload runs on the UI thread, where recording and the
    // key capture live; a recording under way is stopped (and kept) first.
    void fill() override;
    bool ownsControl(int id) const override;
    int onMessage(int id, int code, std::intptr_t param) override;
    void applyLanguage() override;
    bool onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void stopHelpers() override;

    // UI thread. Lists every macro (here and in the button page's macro
    // group) and shows the first.
    void loadMacroPage();
    // UI thread. Shows one macro: its settings and its steps; the step editor hides.
    void showMacro(int macroId);
    bool recording() const { return m_recording; }

    // The controls, kept at build time (set once on the UI thread before
    // any other thread reaches the page; `m_built` says they all exist).
    struct Controls : PageControls {
        DUI::MacroList* macros = nullptr;
        DUI::MButton* add = nullptr;
        DUI::MButton* remove = nullptr;
        DUI::CRecordList* steps = nullptr;
        DUI::MButton* insert = nullptr;
        DUI::MButton* removeStep = nullptr;
        DUI::MButton* removeAll = nullptr;
        DUI::CIconButton* record = nullptr;
        DUI::CRadioButton* noDelay = nullptr;
        DUI::CRadioButton* realDelay = nullptr;
        DUI::CRadioButton* fixedDelay = nullptr;
        DUI::MEdit* fixedDelayField = nullptr;
        DUI::CRadioButton* whileHeld = nullptr;
        DUI::CRadioButton* untilPressed = nullptr;
        DUI::CRadioButton* times = nullptr;
        DUI::MEdit* timesField = nullptr;
        DUI::MText* kindCaption = nullptr;
        DUI::MComboBox* kind = nullptr;
        DUI::MEdit* stepField = nullptr;
        DUI::MComboBox* mouseButton = nullptr;
        DUI::MText* mouseButtonCaption = nullptr;
        DUI::MButton* up = nullptr;
        DUI::MButton* down = nullptr;
    };

private:
    // Macros.
    void addMacro();
    void deleteMacro();
    void renameMacro();
    void saveMacroSettings(int id);
    void clampFixedDelay();
    void clampPlayTimes();
    void saveMacroSteps();
    int selectedMacroId() const;

    // Recording.
    void toggleRecording();
    void startRecording();
    void stopRecording();
    void onRecordedKey(const KeyEvent& key);
    void appendRecorded(const std::string& text, int type, int value);
    bool recordingFull();
    void appendTrailingDelay();
    void setRecordingControls(bool enabled);

    // The step editor.
    void hideStepEditor();
    void selectStep();
    void changeKind();
    void onStepField(int code);
    void chooseMouseButton();
    void fillKindEntries(int kindData);
    void showKindFields(int kindData);
    void moveStep(int command);
    void deleteStep();
    void deleteAllSteps();

    // Menus.
    void openStepMenu();
    void openInsertMenu();
    void openMacroMenu();
    void onStepMenu(int command);
    void onInsertMenu(int command);
    void onMacroMenu(int command);
    void insertClick(int bit, const char* name);

    // The button page's macro group and button list, when that page exists.
    void addToMacroGroup(const std::string& text, int macroId);

    std::uint32_t tickCount() const;

    PageContext& m_context;
    KeyCapture* m_capture;
    FileCommands m_files;
    KeyPrompt m_keyPrompt;
    Controls m_controls;
    DUI::MDialog* m_dialog = nullptr;
    std::atomic<bool> m_built{false};
    std::unique_ptr<DUI::MenuWnd> m_menu;

    // The macro whose steps the step list holds (0: none), and the row the
    // step editor edits (-1: none). UI thread.
    int m_shownMacro = 0;
    int m_editedStep = -1;

    // Recording state (UI thread).
    bool m_recording = false;
    int m_delayMode = 0;
    int m_fixedDelay = 0;
    std::int64_t m_lastEventTime = -1;  // tick of the last recorded key; -1: none yet
    std::uint32_t m_stepCounter = 0;

    std::mutex m_layoutMutex;
    DUI::Rect m_client{};
    float m_scale = 1.0f;
};

}  // namespace quorvik
