// Macro page (see MacroPage.h). The step list is the working copy of the
// selected macro's steps: every change of it is followed by saveMacroSteps,
// which writes the whole list back. Recording and the step key field take
// keys through the window's key capture, so only keys typed into this
// program's own windows ever become steps.
#include "ui/pages/MacroPage.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "input/KeyCapture.h"
#include "input/KeyEvent.h"
#include "store/KeyBinding.h"
#include "store/MacroRecord.h"
#include "store/MacroStep.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/KeyPage.h"
#include "ui/pages/MacroLayout.h"
#include "ui/pages/MacroNames.h"
#include "ui/pages/PageControlMaker.h"
#include "ui/pages/RecordEditDlg.h"
#include "ui/toolkit/CIconButton.h"
#include "ui/toolkit/CRadioButton.h"
#include "ui/toolkit/CRecordList.h"
#include "ui/toolkit/Desktop.h"
#include "ui/toolkit/Dispatcher.h"
#include "ui/toolkit/Backend.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MacroList.h"
#include "ui/toolkit/MenuWnd.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace quorvik {
namespace {

using M = MacroPage;

// The texts of the page, by their ids in the language files.
namespace text {
// Each id is looked up with LangString("LAN", id) where it is used, so the shown words follow the
// current language; the numbers mean nothing outside the language files.
constexpr int kDelete = 30;
constexpr int kInsert = 39;
constexpr int kImport = 26;
constexpr int kExport = 27;
constexpr int kCustomName = 351;
constexpr int kNewMacro = 353;
constexpr int kRecordingTitle = 355;
constexpr int kDeleteStep = 357;
constexpr int kStartRecording = 358;
constexpr int kStopRecording = 359;
constexpr int kNoDelay = 361;
constexpr int kRealDelay = 362;
constexpr int kFixedDelay = 363;
constexpr int kWhileHeld = 365;
constexpr int kUntilPressed = 366;
constexpr int kTimes = 367;
constexpr int kNotice = 368;
constexpr int kPressAKey = 385;
constexpr int kMacroFull = 386;
constexpr int kSelectMacroFirst = 387;
constexpr int kMouseKind = 393;
constexpr int kKeyKind = 394;
constexpr int kDelayKind = 395;
constexpr int kInsertKey = 397;
constexpr int kInsertDelay = 398;
constexpr int kMoveTop = 400;
constexpr int kMoveUp = 401;
constexpr int kMoveDown = 402;
constexpr int kMoveBottom = 403;
constexpr int kDeleteAll = 404;
constexpr int kImportAll = 410;
constexpr int kExportAll = 411;
constexpr int kLeftClick = 415;
constexpr int kMiddleClick = 416;
constexpr int kRightClick = 417;
}  // namespace text

// Captions and the ids of their texts.
constexpr std::array<std::pair<int, int>, 10> kCaptionTexts = {{
    {M::kListCaptionId, 350},
    {M::kStepsCaptionId, 352},
    {M::kRecordingCaptionId, 355},
    {M::kDelaySettingsCaptionId, 388},
    {M::kLoopSettingsCaptionId, 389},
    {M::kEditCaptionId, 390},
    {M::kDelayCaptionId, 360},
    {M::kPlayCaptionId, 364},
    {M::kKindCaptionId, 391},
    {M::kMouseButtonCaptionId, 392},
}};
// build gives these three captions kHeadingStyle and every other entry of kCaptionTexts
// kCaptionStyle; each id here must also appear in kCaptionTexts to be made at all.
constexpr std::array<int, 3> kHeadingIds = {M::kListCaptionId, M::kStepsCaptionId, M::kRecordingCaptionId};

// The delay radios share kDelayGroup and the playback radios kPlayGroup; showMacro checks one
// radio of each group, and saveMacroSettings and startRecording read each group as a single
// choice.
constexpr const char* kDelayGroup = "IDC_MACRO_STC_DELAYSET";
constexpr const char* kPlayGroup = "IDC_MACRO_RADIO_LOOP1";

// Kinds of the step editor's kind list (its item data).
constexpr int kMouseKindData = 1;
// These values are the kind list's item data and start at 1: applyLanguage and selectStep use 0 to
// mean that no kind is chosen.
constexpr int kKeyKindData = 2;
constexpr int kDelayKindData = 3;

// The mouse-button list: label, item data, the step's button bit and name.
struct MouseButtonEntry {
    // textId labels the entry, data is its item data in the mouse-button list, and bit is the
    // value a mouse step stores. The data order (1, 3, 2, 5, 6) differs from the bit order, so
    // selectStep and chooseMouseButton always translate through this table, never by position.
    int textId;
    int data;
    int bit;
    const char* name;
};
// Worked case: a step whose value is 2 makes selectStep select the entry with data 3; choosing
// data 2 in the list makes chooseMouseButton write bit 4 and the name "MB". insertClick uses the
// same bits 1, 4 and 2 for left, middle and right.
constexpr MouseButtonEntry kMouseButtons[] = {
    {106, 1, 1, "LB"}, {107, 3, 2, "RB"}, {108, 2, 4, "MB"}, {109, 5, 16, "Forward"}, {110, 6, 8, "Backward"},
};

// Arrows in front of a step's text: a press, a release. Each is followed by
// two spaces, three characters in all.
constexpr const char* kDownArrow = "\xE2\x86\x93  ";
// Press and release steps are told apart by their type; the arrow only decorates the text, and
// onStepField and chooseMouseButton rebuild it from these constants when they rewrite a step.
constexpr const char* kUpArrow = "\xE2\x86\x91  ";
// Counted in characters, not bytes: the arrow takes several bytes, so withoutArrow walks UTF-8
// characters to strip the prefix.
constexpr int kArrowPrefixCharacters = 3;

// Milliseconds of each delay step that the insert menu adds after a press and after a release.
constexpr int kInsertedDelay = 10;
// kMinDelay and kMaxDelay bound both the fixed-delay field and an edited delay step; clampedNumber
// turns "0" into 1 and "20000" into 10000.
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 10000;
// clampPlayTimes uses 999, matching the three characters the times field accepts, unless the
// device type is above kLargestFullCountModel: type 201 gets 255, type 200 still gets 999.
constexpr int kMaxPlayTimes = 999;
constexpr int kMaxPlayTimesSmallModels = 255;
constexpr int kLargestFullCountModel = 200;  // device identifiers above it take the smaller count
// Five characters hold the largest delay, 10000; kKeyFieldCharacters bounds a key name in the step
// field.
constexpr int kDelayFieldCharacters = 5;
constexpr int kKeyFieldCharacters = 10;
// "10" also refills the fixed-delay field when the fixed radio is chosen or the field is left
// empty, and becomes the step field's text when the step kind changes to delay.
constexpr const char* kInitialFixedDelay = "10";
// The play count the times field falls back to when its radio is chosen or the field is empty.
constexpr const char* kInitialPlayTimes = "1";

// The main window's profile button: no profile changes while recording.
constexpr int kProfileButtonId = 45;

// Wide enough for the longest command of every language ("Move to bottom").
constexpr int kStepMenuWidth = 170;
// The insert menu has the same width as the step menu; the macro menu is narrower.
constexpr int kInsertMenuWidth = 170;
constexpr int kMacroMenuWidth = 150;

// kTitleColor colours the three headings; kCaptionColor colours the other captions and the "ms"
// label made in build.
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kCaptionColor = 0xFF9AA1AD;
// Captions keep the text's own horizontal alignment.
const CaptionStyle kHeadingStyle{16, true, kTitleColor, std::nullopt, 1};
const CaptionStyle kCaptionStyle{13, false, kCaptionColor, std::nullopt, 1};

// The text of every delay step, for example 250 becomes "250 ms"; recorded, inserted and edited
// delays all use it.
std::string delayText(int ms) { return format("%d ms", ms); }

// A step's text without its arrow and the two spaces, counted in characters.
std::string withoutArrow(const std::string& text) {
    // Each pass steps over one lead byte and then its UTF-8 continuation bytes (10xxxxxx), so
    // three passes remove an arrow of several bytes and the two spaces, leaving just the key name.
    std::size_t at = 0;
    for (int skipped = 0; skipped < kArrowPrefixCharacters && at < text.size(); ++skipped) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    // A text shorter than three characters yields an empty string rather than failing.
    return text.substr(at);
}

// The number a field shows, clamped; text that is not a number reads as 0.
int clampedNumber(const std::string& text, int low, int high) { return std::clamp(wtoi(text), low, high); }

}  // namespace

// A null capture falls back to the process-wide KeyCapture; empty file and key-prompt callables
// are replaced below, so the rest of the page can call them without a null check.
MacroPage::MacroPage(PageContext& context, KeyCapture* capture, FileCommands files, KeyPrompt keyPrompt)
    : m_context(context),
      m_capture(capture != nullptr ? capture : &KeyCapture::process()),
      m_files(std::move(files)),
      m_keyPrompt(std::move(keyPrompt)) {
    // The macro list's file commands: export and import through the file dialogs.
    if (!m_files) m_files = runMacroFileCommand;
    // The default prompt runs a RecordEditDlg; when the dialog is cancelled it returns false and
    // leaves vk and name as the caller set them.
    if (!m_keyPrompt) {
        m_keyPrompt = [](DUI::HWND owner, int& vk, std::string& name) {
            RecordEditDlg dialog;
            if (!dialog.run(owner)) return false;
            vk = dialog.capturedVk();
            name = dialog.capturedName();
            return true;
        };
    }
}

// Both sinks hold `this`, so they are cleared here to keep the capture from calling into a
// destroyed page; before build there are none, hence the m_built check.
MacroPage::~MacroPage() {
    if (!m_built.load()) return;
    m_capture->setSink(kCaptureRecording, {});
    m_capture->setSink(kCaptureStepKey, {});
}

// --- Building and layout ----------------------------------------------------

void MacroPage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    // Kept for the page's later lookups of controls that other pages own in the same dialog, such
    // as the key page's macro group and button list.
    m_dialog = &dialog;
    Controls& c = m_controls;
    PageControlMaker make(dialog, c);

    // First, so the columns draw on it rather than on the model's picture
    // the window shows behind its pages.
    make.filledArea(kPanelId, container, kPagePanelColor);
    // The kind and mouse-button captions are kept in m_controls because the step editor shows and
    // hides them with its fields.
    for (const auto& [id, textId] : kCaptionTexts) {
        const bool heading = std::find(kHeadingIds.begin(), kHeadingIds.end(), id) != kHeadingIds.end();
        DUI::MText* label = make.caption(id, container, textId, heading ? kHeadingStyle : kCaptionStyle);
        if (id == kKindCaptionId) c.kindCaption = label;
        if (id == kMouseButtonCaptionId) c.mouseButtonCaption = label;
    }
    // A fixed "ms" label after the fixed-delay field; it is not a language text, so applyLanguage
    // never touches it.
    if (auto* ms = make.create<DUI::MText>("MText", kMsId, container)) {
        ms->SetTextColor(kCaptionColor);
        ms->SetVAlignment(1);
        ms->SetTitle("ms");
    }

    c.macros = make.create<DUI::MacroList>("MacroList", kMacroListId, container);
    c.add = make.button("MButton", kAddId, container, text::kNewMacro);
    c.remove = make.button("MButton", kDeleteId, container, text::kDelete);
    c.steps = make.create<DUI::CRecordList>("CRecordList", kStepListId, container);
    c.insert = make.button("MButton", kInsertId, container, text::kInsert);
    c.removeStep = make.button("MButton", kDeleteStepId, container, text::kDeleteStep);
    c.removeAll = make.button("MButton", kDeleteAllId, container, text::kDeleteAll);
    // The record button is made with text id 0; applyLanguage gives it its start or stop title.
    c.record = make.button<DUI::CIconButton>("CIconButton", kRecordId, container, 0);
    c.noDelay = make.radio(kNoDelayId, container, kDelayGroup, text::kNoDelay);
    c.realDelay = make.radio(kRealDelayId, container, kDelayGroup, text::kRealDelay);
    c.fixedDelay = make.radio(kFixedDelayId, container, kDelayGroup, text::kFixedDelay);
    c.fixedDelayField = make.edit(kFixedDelayFieldId, container);
    c.whileHeld = make.radio(kWhileHeldId, container, kPlayGroup, text::kWhileHeld);
    c.untilPressed = make.radio(kUntilPressedId, container, kPlayGroup, text::kUntilPressed);
    c.times = make.radio(kTimesId, container, kPlayGroup, text::kTimes);
    c.timesField = make.edit(kTimesFieldId, container);
    c.kind = make.create<DUI::MComboBox>("MComboBox", kKindListId, container);
    c.stepField = make.edit(kStepFieldId, container);
    c.mouseButton = make.create<DUI::MComboBox>("MComboBox", kMouseButtonListId, container);
    c.up = make.create<DUI::MButton>("MButton", kUpId, container);
    c.down = make.create<DUI::MButton>("MButton", kDownId, container);
    // Returning here leaves m_built false, so every entry point that checks m_built does nothing
    // and the page never touches a null control.
    if (!make.complete() || c.macros == nullptr || c.steps == nullptr || c.record == nullptr || c.kind == nullptr ||
        c.mouseButton == nullptr || c.up == nullptr || c.down == nullptr || c.kindCaption == nullptr ||
        c.mouseButtonCaption == nullptr)
        return;  // a control could not be made: the page stays inert

    // The list, record and arrow buttons get their pictures once; only the record icon changes
    // later, in startRecording and stopRecording.
    c.macros->SetEditImage("btn_more.png");
    c.steps->SetListImages("icon/icon_list.png", "img_list_bkg.png", "btn_more.png");
    c.record->SetIconImage("icon/icon_rec.png");
    c.up->SetImage("img_recorditem_up.png");
    c.down->SetImage("img_recorditem_down.png");
    // The pictures are plain plates: the arrows say which way a step moves.
    c.up->SetTitle("\xE2\x86\x91");
    c.down->SetTitle("\xE2\x86\x93");
    // Both fields accept digits only, with length limits that match kMaxDelay and kMaxPlayTimes;
    // their first values are the defaults used elsewhere.
    c.fixedDelayField->SetNumberOnly(true);
    c.fixedDelayField->SetLimitText(kDelayFieldCharacters);
    c.fixedDelayField->SetEditText(kInitialFixedDelay);
    c.timesField->SetNumberOnly(true);
    c.timesField->SetLimitText(3);
    c.timesField->SetEditText(kInitialPlayTimes);

    // Keys while recording become steps; keys while the step field has the
    // focus show there.
    m_capture->setSink(kCaptureRecording, [this](const KeyEvent& key) { onRecordedKey(key); });
    m_capture->setSink(kCaptureStepKey, [this](const KeyEvent& key) { m_controls.stepField->SetEditText(key.name); });
    // Set after the sinks and before the two calls below, because applyLanguage returns at once
    // while m_built is false.
    m_built = true;
    // The step editor starts hidden: no step is chosen yet.
    hideStepEditor();
    applyLanguage();
}

// The geometry is stored even before build, under m_layoutMutex; controls are placed only once
// they exist.
void MacroPage::layout(const DUI::Rect& client, float scale) {
    {
        std::lock_guard lock(m_layoutMutex);
        m_client = client;
        m_scale = scale;
    }
    if (!m_built.load()) return;
    m_controls.place(macroLayout(client, scale));
}

// Only the macro list and the ids from kAddId to kDeleteId and from kStepListId to kDownId belong
// to this page; onMessage returns 0 for every other id.
bool MacroPage::ownsControl(int id) const {
    return id == kMacroListId || (id >= kAddId && id <= kDeleteId) || (id >= kStepListId && id <= kDownId);
}

void MacroPage::applyLanguage() {
    if (!m_built.load()) return;
    Controls& c = m_controls;
    c.applyCaptions();
    // The record button's title follows the recording state, so a language change during recording
    // still reads as stop.
    c.record->SetTitle(LangString("LAN", m_recording ? text::kStopRecording : text::kStartRecording));
    c.stepField->SetTipInfo(LangString("LAN", text::kPressAKey));
    // The kind list keeps its one entry; the mouse-button list its choice.
    const int kindData = c.kind->GetItemCount() > 0 ? static_cast<int>(c.kind->GetItemData(0)) : 0;
    if (kindData != 0) fillKindEntries(kindData);
    // The mouse-button entries keep their order, so restoring the selection by index keeps the
    // same button chosen.
    const int chosen = c.mouseButton->GetCurSel();
    c.mouseButton->DelAllItems();
    for (const MouseButtonEntry& entry : kMouseButtons) c.mouseButton->AddItem(LangString("LAN", entry.textId), entry.data);
    c.mouseButton->SetCurSel(chosen);
    // Generated names follow the language.
    for (int i = 0; i < c.macros->GetItemCount(); ++i) {
        MacroRecord macro;
        if (m_context.store().getMacro(static_cast<int>(c.macros->GetItemData(i)), macro))
            c.macros->ModifyItemString(i, displayedMacroName(macro.name));
    }
}

// --- Macros -------------------------------------------------------------------

void MacroPage::fill() {
    // The work runs on the dialog's UI thread: recording is stopped first, which stores its steps
    // in the macro being recorded, before the lists are reloaded.
    if (!m_built.load()) return;
    DUI::Dispatcher::RunOnUiThread(m_dialog->GetSafeHwnd(), [this] {
        stopRecording();
        loadMacroPage();
    });
}

// The macro list's item data holds each macro's store id; 0 means no selection.
int MacroPage::selectedMacroId() const {
    const int index = m_controls.macros->GetCurSel();
    return index >= 0 ? static_cast<int>(m_controls.macros->GetItemData(index)) : 0;
}

// The key page's macro group lives in the same dialog; without it only this page's list changes.
void MacroPage::addToMacroGroup(const std::string& text, int macroId) {
    if (auto* group = m_dialog->GetControlAs<DUI::MComboBox>(KeyPage::kMacroGroupId)) group->AddItem(text, macroId);
}

// The macro list and the key page's macro group are refilled together in store order, so an index
// names the same macro in both; deleteMacro and renameMacro rely on that.
void MacroPage::loadMacroPage() {
    if (!m_built.load()) return;
    Controls& c = m_controls;
    auto* group = m_dialog->GetControlAs<DUI::MComboBox>(KeyPage::kMacroGroupId);
    if (group != nullptr) group->DelAllItems();
    c.macros->DeleteAllItems();
    c.steps->DeleteAllItems();
    std::vector<MacroRecord> macros;
    m_context.store().listMacros(macros);
    for (const MacroRecord& macro : macros) {
        const std::string shown = displayedMacroName(macro.name);
        c.macros->AddString(shown, macro.macro_id, -1);
        if (group != nullptr) group->AddItem(shown, macro.macro_id);
    }
    // The first macro is selected and shown, and the group points at it too.
    c.macros->SetCurSel(0);
    if (group != nullptr) group->SetCurSel(0);
    showMacro(selectedMacroId());
}

// Everything is reset before the store is read, so an unknown id or a failed read leaves an empty
// step list, both fields disabled and m_shownMacro 0, which makes saveMacroSteps do nothing.
void MacroPage::showMacro(int macroId) {
    Controls& c = m_controls;
    hideStepEditor();
    c.fixedDelayField->SetEnabled(false);
    c.timesField->SetEnabled(false);
    c.steps->DeleteAllItems();
    m_shownMacro = 0;
    MacroRecord macro;
    if (macroId <= 0 || !m_context.store().getMacro(macroId, macro)) return;
    m_shownMacro = macroId;
    // delay_type 0 is no delay and 2 a fixed delay with its time in the field; any other value
    // shows as real delay.
    switch (macro.delay_type) {
        case 0: c.noDelay->SetCheck(1); break;
        case 2:
            c.fixedDelay->SetCheck(1);
            c.fixedDelayField->SetEnabled(true);
            c.fixedDelayField->SetEditText(format("%d", macro.delay_time));
            break;
        default: c.realDelay->SetCheck(1); break;
    }
    // play_type 0 plays the stored number of times, 2 plays until pressed, and every other value
    // shows as while held.
    switch (macro.play_type) {
        case 0:
            c.times->SetCheck(1);
            c.timesField->SetEnabled(true);
            c.timesField->SetEditText(format("%d", macro.play_times));
            break;
        case 2: c.untilPressed->SetCheck(1); break;
        default: c.whileHeld->SetCheck(1); break;  // 3 plays like 1
    }
    std::vector<MacroStep> steps;
    m_context.store().listMacroSteps(macroId, steps);
    // A step's delay_time fills the list's timestamp slot; saveMacroSteps writes that slot back to
    // delay_time, so values survive a save unchanged.
    for (const MacroStep& step : steps) c.steps->AddString(step.desc, step.type, step.value, step.delay_time);
}

// The new name is the custom word and the entry count plus one: with three macros listed it ends
// in 4.
void MacroPage::addMacro() {
    Controls& c = m_controls;
    const std::string name =
        format("%s %d", LangString("LAN", text::kCustomName).c_str(), c.macros->GetItemCount() + 1);
    const int id = m_context.store().addMacro(name);
    // A failed add (id 0 or below) changes nothing on screen.
    if (id <= 0) return;
    // The new macro is appended to the group and to the list, so both keep matching indices.
    addToMacroGroup(name, id);
    const int index = c.macros->AddString(name, id, -1);
    c.macros->SetCurSel(index);
    showMacro(id);
}

// The macro leaves the screen only after the store has deleted it; a failed delete keeps the
// entry.
void MacroPage::deleteMacro() {
    Controls& c = m_controls;
    const int index = c.macros->GetCurSel();
    if (index < 0) return;
    const int id = static_cast<int>(c.macros->GetItemData(index));
    if (id <= 0 || !m_context.store().deleteMacro(id)) return;
    c.macros->DeleteItem(index);
    // The previous entry becomes selected; deleting index 0 selects -1, so selectedMacroId returns
    // 0 and showMacro clears the steps.
    c.macros->SetCurSel(index - 1);
    if (auto* group = m_dialog->GetControlAs<DUI::MComboBox>(KeyPage::kMacroGroupId)) {
        // The group is edited at the same index because its order mirrors the list's.
        group->DeleteItem(index);
        group->SetCurSel(index - 1);
    }
    // The entry now selected shows its own steps: an empty list here would be
    // written over that macro's steps by the next step edit.
    showMacro(selectedMacroId());
}

// Called when the macro list loses the focus, with the entry's text as the user left it.
void MacroPage::renameMacro() {
    Controls& c = m_controls;
    const int index = c.macros->GetCurSel();
    if (index < 0) return;
    const int id = static_cast<int>(c.macros->GetItemData(index));
    MacroRecord macro;
    if (!m_context.store().getMacro(id, macro)) return;
    const std::string name = c.macros->GetItemText(index);
    // An emptied entry gets its shown name back and nothing is stored.
    if (name.empty()) {
        c.macros->ModifyItemString(index, displayedMacroName(macro.name));
        return;
    }
    if (auto* group = m_dialog->GetControlAs<DUI::MComboBox>(KeyPage::kMacroGroupId)) group->SetItemText(index, name);
    // Buttons of the shown profile that play this macro are described by its new name.
    auto* buttons = m_dialog->GetControlAs<DUI::MouseKeyCtrl>(KeyPage::kButtonListId);
    // Only the current profile's bindings are searched: each button that plays this macro gets the
    // new name both on screen and in the store.
    const int profile = m_context.currentProfile();
    std::vector<KeyBinding> bindings;
    m_context.store().listKeyBindings(profile, bindings);
    for (const KeyBinding& binding : bindings) {
        if (binding.macro_type != KeyPage::kMacroPlay || binding.macro_value != id) continue;
        if (buttons != nullptr) buttons->SetItemKeyDesc(binding.key_code, name);
        m_context.store().setKeyBindingDesc(profile, binding.key_code, name);
    }
    // The store is renamed last, after the group and the bindings already show the new name.
    m_context.store().renameMacro(id, name);
}

// Worked cases: "" and "abc" read as 0 and become "1"; "20000" becomes "10000"; "250" is left
// alone.
void MacroPage::clampFixedDelay() {
    DUI::MEdit& field = *m_controls.fixedDelayField;
    const std::string typed = field.GetEditText();
    const std::string clamped = format("%d", clampedNumber(typed, kMinDelay, kMaxDelay));
    // An unchanged value leaves the field as typed; a changed one is written back, and its tip
    // shows the value actually used.
    if (clamped == typed) return;
    field.SetEditText(clamped);
    field.SetTipInfo(clamped);
}

// The upper bound is chosen per device type; as with the delay, text that is not a number becomes
// 1.
void MacroPage::clampPlayTimes() {
    DUI::MEdit& field = *m_controls.timesField;
    const int most =
        m_context.selectedDeviceType() > kLargestFullCountModel ? kMaxPlayTimesSmallModels : kMaxPlayTimes;
    const std::string typed = field.GetEditText();
    const std::string clamped = format("%d", clampedNumber(typed, 1, most));
    if (clamped == typed) return;
    field.SetEditText(clamped);
    field.SetTipInfo(clamped);
}

// First the control that changed adjusts the fields, then the whole delay and playback state is
// read from all the radios and written to the selected macro.
void MacroPage::saveMacroSettings(int id) {
    Controls& c = m_controls;
    switch (id) {
        case kNoDelayId:
        case kRealDelayId: c.fixedDelayField->SetEnabled(false); break;
        case kFixedDelayId:
            // Choosing the fixed radio always starts the field at the default, whatever it showed
            // before.
            c.fixedDelayField->SetEditText(kInitialFixedDelay);
            c.fixedDelayField->SetEnabled(true);
            break;
        case kWhileHeldId:
        case kUntilPressedId: c.timesField->SetEnabled(false); break;
        case kTimesId:
            c.timesField->SetEditText(kInitialPlayTimes);
            c.timesField->SetEnabled(true);
            break;
        // The fields are clamped here, before the code below reads them.
        case kFixedDelayFieldId: clampFixedDelay(); break;
        case kTimesFieldId: clampPlayTimes(); break;
        default: break;
    }
    MacroRecord macro;
    const int macroId = selectedMacroId();
    // Without a selected macro only the controls change.
    if (macroId <= 0 || !m_context.store().getMacro(macroId, macro)) return;
    // delay_time is stored only for a fixed delay; every other mode saves 0.
    macro.delay_time = 0;
    if (c.noDelay->GetCheck()) {
        macro.delay_type = 0;
    } else if (c.fixedDelay->GetCheck()) {
        macro.delay_type = 2;
        // An empty field is given the default first, so wtoi never reads an empty text.
        if (c.fixedDelayField->GetEditText().empty()) c.fixedDelayField->SetEditText(kInitialFixedDelay);
        macro.delay_time = wtoi(c.fixedDelayField->GetEditText());
    } else {
        macro.delay_type = 1;
    }
    // play_times is stored only in times mode; the other modes save 1.
    macro.play_times = 1;
    if (c.whileHeld->GetCheck()) {
        macro.play_type = 1;
    } else if (c.untilPressed->GetCheck()) {
        macro.play_type = 2;
    } else {
        macro.play_type = 0;
        if (c.timesField->GetEditText().empty()) c.timesField->SetEditText(kInitialPlayTimes);
        macro.play_times = wtoi(c.timesField->GetEditText());
    }
    m_context.store().updateMacro(macro);
}

// The stored steps are replaced as a whole: all of the macro's steps are deleted, then the list is
// inserted again with record_index set to each row's position.
void MacroPage::saveMacroSteps() {
    // The list holds the steps of the macro shown, whatever the selection says.
    const int macroId = m_shownMacro;
    if (macroId <= 0) return;
    SettingsStore& store = m_context.store();
    store.deleteMacroSteps(macroId);
    std::vector<MacroStep> steps;
    const std::vector<DUI::RecordItem> items = m_controls.steps->GetRecordItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        MacroStep step;
        step.macro_id = macroId;
        step.type = items[i].type;
        step.record_index = static_cast<int>(i);
        step.value = items[i].value;
        step.delay_time = items[i].timestamp;
        step.desc = items[i].text;
        steps.push_back(step);
    }
    store.insertMacroSteps(steps);
}

// --- Recording -------------------------------------------------------------------

std::uint32_t MacroPage::tickCount() const {
    // The toolkit backend's clock is used when there is one; otherwise the steady clock in
    // milliseconds, cut to 32 bits, so the value wraps.
    if (DUI::Backend* backend = DUI::Dispatcher::GetBackend()) return static_cast<std::uint32_t>(backend->now());
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void MacroPage::toggleRecording() {
    if (m_recording) {
        stopRecording();
        return;
    }
    // Recording needs a selected macro; without one a notice titled with the start-recording text
    // appears and nothing starts.
    if (selectedMacroId() <= 0) {
        showMessageBox(LangString("LAN", text::kStartRecording), LangString("LAN", text::kSelectMacroFirst),
                       m_context.ownerWindow(), CUIMessageBox::kOneButton);
        return;
    }
    startRecording();
}

void MacroPage::startRecording() {
    Controls& c = m_controls;
    // Any capture still running, such as one for the step key field, ends before recording takes
    // the keys.
    m_capture->endCapture();
    // The editor closes so a key recorded now cannot also change a step.
    hideStepEditor();
    // The counter starts at the current tick; each recorded step takes the next value as its
    // timestamp, so recorded steps get distinct, increasing timestamps.
    m_stepCounter = tickCount();
    // -1 marks that no key has been recorded yet, so the first key adds no delay in real-delay
    // mode.
    m_lastEventTime = -1;
    m_fixedDelay = 0;
    // The delay mode is read once here; the radios are disabled while recording, so it cannot
    // change before stopRecording.
    if (c.noDelay->GetCheck()) {
        m_delayMode = 0;
    } else if (c.fixedDelay->GetCheck()) {
        m_delayMode = 2;
        if (c.fixedDelayField->GetEditText().empty()) c.fixedDelayField->SetEditText(kInitialFixedDelay);
        m_fixedDelay = wtoi(c.fixedDelayField->GetEditText());
    } else {
        m_delayMode = 1;
    }
    // Keys reach the page only from this program's own windows.
    m_dialog->RegisterKeyInput();
    m_capture->startCapture(kCaptureRecording);
    c.record->SetTitle(LangString("LAN", text::kStopRecording));
    c.record->SetIconImage("icon/icon_stop_rec.png");
    // Controls are disabled before the flag is set; onRecordedKey accepts keys only once
    // m_recording is true.
    setRecordingControls(false);
    m_recording = true;
}

void MacroPage::stopRecording() {
    // Calling it when not recording does nothing, so fill and stopHelpers can call it freely.
    if (!m_recording) return;
    Controls& c = m_controls;
    m_capture->endCapture();
    // The flag drops before the trailing delay and the save, so any key arriving now is ignored by
    // onRecordedKey.
    m_recording = false;
    // The trailing delay is appended before saving, so it is stored with the other steps.
    appendTrailingDelay();
    saveMacroSteps();
    c.record->SetTitle(LangString("LAN", text::kStartRecording));
    c.record->SetIconImage("icon/icon_rec.png");
    setRecordingControls(true);
}

void MacroPage::stopHelpers() {
    if (!m_built.load()) return;
    stopRecording();
}

void MacroPage::appendTrailingDelay() {
    DUI::CRecordList& steps = *m_controls.steps;
    // Real-delay mode appends the time since the last key, capped at kMaxRecordedDelay: a last key
    // at 5000 with the stop at 5300 appends "300 ms"; a zero gap adds nothing.
    if (m_delayMode == 1 && m_lastEventTime >= 0) {
        const std::int64_t delay = std::min<std::int64_t>(tickCount() - m_lastEventTime, kMaxRecordedDelay);
        if (delay != 0) steps.AddString(delayText(static_cast<int>(delay)), kDelayStep, static_cast<int>(delay),
                                        static_cast<int>(++m_stepCounter));
    } else if (m_delayMode == 2 && m_fixedDelay != 0 && steps.GetEventCount() > 0) {
        steps.AddString(delayText(m_fixedDelay), kDelayStep, m_fixedDelay, static_cast<int>(++m_stepCounter));
    }
}

// Recorded steps take the next counter value as their timestamp.
void MacroPage::appendRecorded(const std::string& text, int type, int value) {
    m_controls.steps->AddString(text, type, value, static_cast<int>(++m_stepCounter));
}

// At kRecordingLimit events recording stops, which also appends the trailing delay and saves, and
// a notice follows; true tells onRecordedKey to add nothing more.
bool MacroPage::recordingFull() {
    if (m_controls.steps->GetEventCount() < kRecordingLimit) return false;
    stopRecording();
    showMessageBox(LangString("LAN", text::kRecordingTitle), LangString("LAN", text::kMacroFull),
                   m_context.ownerWindow(), CUIMessageBox::kOneButton);
    return true;
}

void MacroPage::onRecordedKey(const KeyEvent& key) {
    // Only keyboard events become steps; other events are ignored.
    if (!m_recording || key.kind != kKeyEventKeyboard) return;
    // In real-delay mode the first key only stamps the time; a later key first adds the gap: keys
    // at 1000 and 1120 leave a "120 ms" step between them.
    if (m_delayMode == 1) {
        const std::int64_t now = tickCount();
        if (m_lastEventTime >= 0) {
            const std::int64_t delay = std::min<std::int64_t>(now - m_lastEventTime, kMaxRecordedDelay);
            m_lastEventTime = now;
            if (delay != 0) {
                appendRecorded(delayText(static_cast<int>(delay)), kDelayStep, static_cast<int>(delay));
                if (recordingFull()) return;
            }
        } else {
            m_lastEventTime = now;
        }
    } else if (m_delayMode == 2 && m_fixedDelay != 0 && m_controls.steps->GetEventCount() > 0) {
        appendRecorded(delayText(m_fixedDelay), kDelayStep, m_fixedDelay);
        if (recordingFull()) return;
    }
    const bool released = key.released != 0;
    // The step's type says press or release, its value holds the key's code, and its text is the
    // arrow plus the key name.
    appendRecorded((released ? kUpArrow : kDownArrow) + key.name, released ? kKeyUp : kKeyDown, key.vk);
    // The key step itself can fill the macro; recordingFull then ends recording.
    recordingFull();
}

// Everything that could change the macro list, the steps or the delay and playback settings
// follows the flag; the fields stay disabled on return unless their radios are checked.
void MacroPage::setRecordingControls(bool enabled) {
    Controls& c = m_controls;
    for (DUI::MControl* control :
         std::initializer_list<DUI::MControl*>{c.macros, c.add, c.remove, c.steps, c.insert, c.removeStep, c.removeAll,
                                               c.up, c.down, c.noDelay, c.realDelay, c.fixedDelay, c.whileHeld,
                                               c.untilPressed, c.times})
        control->SetEnabled(enabled);
    // The fields come back as their radios say.
    c.fixedDelayField->SetEnabled(enabled && c.fixedDelay->GetCheck() != 0);
    c.timesField->SetEnabled(enabled && c.times->GetCheck() != 0);
    // The profile button belongs to the main window; keeping it disabled stops the profile from
    // changing while recording.
    if (DUI::MControl* profile = m_dialog->GetControl(kProfileButtonId)) profile->SetEnabled(enabled);
}

// --- The step editor ------------------------------------------------------------------

void MacroPage::hideStepEditor() {
    Controls& c = m_controls;
    // The step list may be about to change: a key taken but not yet applied is dropped.
    m_editedStep = -1;
    // m_editedStep is cleared before the focus is dropped, so onStepField changes no step while it
    // is -1.
    if (c.stepField->HasFocus()) c.stepField->OnFocus(false);
    // Only the step-key capture ends here; a recording capture keeps running.
    if (m_capture->mode() == kCaptureStepKey) m_capture->endCapture();
    // The editor's controls, the two move buttons included, are hidden together; selectStep shows
    // them again.
    for (DUI::MControl* control : std::initializer_list<DUI::MControl*>{
             c.kindCaption, c.kind, c.stepField, c.mouseButton, c.mouseButtonCaption, c.up, c.down})
        control->SetVisible(false);
}

// The list holds one entry, the selected step's own kind, so a step's kind is shown but cannot be
// switched to another.
void MacroPage::fillKindEntries(int kindData) {
    DUI::MComboBox& kind = *m_controls.kind;
    kind.DelAllItems();
    // Any data other than mouse or key gets the delay text.
    const int textId = kindData == kMouseKindData ? text::kMouseKind
                       : kindData == kKeyKindData ? text::kKeyKind
                                                  : text::kDelayKind;
    kind.AddItem(LangString("LAN", textId), kindData);
    kind.SetCurSel(0);
}

// Mouse steps show the button list and its caption; key and delay steps share the one text field,
// set up for digits or for a key name.
void MacroPage::showKindFields(int kindData) {
    Controls& c = m_controls;
    const bool mouse = kindData == kMouseKindData;
    c.stepField->SetVisible(!mouse);
    c.mouseButton->SetVisible(mouse);
    c.mouseButtonCaption->SetVisible(mouse);
    if (kindData == kDelayKindData) {
        c.stepField->SetNumberOnly(true);
        c.stepField->SetLimitText(kDelayFieldCharacters);
    } else if (kindData == kKeyKindData) {
        c.stepField->SetNumberOnly(false);
        c.stepField->SetLimitText(kKeyFieldCharacters);
        c.stepField->SetTipInfo(LangString("LAN", text::kPressAKey));
    }
}

void MacroPage::selectStep() {
    Controls& c = m_controls;
    const int index = c.steps->GetCurSel();
    std::string text;
    int type = 0, value = 0, timestamp = 0;
    // No selection, or a row the list cannot read, closes the editor.
    if (index < 0 || !c.steps->GetRecordInfo(index, text, type, value, timestamp)) {
        hideStepEditor();
        return;
    }
    int kindData = 0;
    // The step's type picks the editor: delay, key press or release, or mouse press or release.
    if (type == kDelayStep) kindData = kDelayKindData;
    else if (type == kKeyDown || type == kKeyUp) kindData = kKeyKindData;
    else if (type == kButtonDown || type == kButtonUp) kindData = kMouseKindData;
    if (kindData == 0) {
        hideStepEditor();  // a step of a kind the editor does not know (from a file)
        return;
    }
    // A key taken for the step edited before goes to that step.
    if (c.stepField->HasFocus()) c.stepField->OnFocus(false);
    // The edited index changes only after the earlier field has lost the focus, so a pending key
    // is applied to the step edited before.
    m_editedStep = index;
    fillKindEntries(kindData);
    c.kindCaption->SetVisible(true);
    c.kind->SetVisible(true);
    c.up->SetVisible(true);
    c.down->SetVisible(true);
    showKindFields(kindData);
    if (kindData == kDelayKindData) {
        // A delay shows its millisecond value; a key shows its name with the arrow removed.
        c.stepField->SetEditText(format("%d", value));
    } else if (kindData == kKeyKindData) {
        c.stepField->SetEditText(withoutArrow(text));
    } else {
        // The step's bit picks the list entry: value 16 selects data 5; an unknown bit leaves data
        // -1, so the selection is cleared.
        int data = -1;
        for (const MouseButtonEntry& entry : kMouseButtons)
            if (entry.bit == value) data = entry.data;
        if (c.mouseButton->SelectData(data) < 0) c.mouseButton->SetCurSel(-1);
    }
}

void MacroPage::changeKind() {
    Controls& c = m_controls;
    const int kindData = static_cast<int>(c.kind->GetCurData());
    showKindFields(kindData);
    // Switching the kind to delay starts the field at the default delay.
    if (kindData == kDelayKindData) c.stepField->SetEditText(kInitialFixedDelay);
}

// On focus in key mode the field empties and a new step-key capture starts; the capture's sink
// writes the key name into the field.
void MacroPage::onStepField(int code) {
    Controls& c = m_controls;
    const int kindData = static_cast<int>(c.kind->GetCurData());
    if (code == DUI::kNotifySetFocus) {
        if (kindData != kKeyKindData) return;
        m_capture->clearCaptured();
        c.stepField->SetEditText("");
        m_dialog->RegisterKeyInput();
        m_capture->startCapture(kCaptureStepKey);
        return;
    }
    if (code == DUI::kNotifyTextChanged) {
        // In key mode the field shows the key taken, not what typing left there.
        if (kindData == kKeyKindData && m_capture->capturing() && m_capture->mode() == kCaptureStepKey &&
            c.stepField->GetEditText() != m_capture->capturedName())
            c.stepField->SetEditText(m_capture->capturedName());
        return;
    }
    // Leaving the field applies it to the edited step; focus-in and text changes were handled
    // above.
    if (code != DUI::kNotifyKillFocus) return;
    const int index = m_editedStep;
    std::string text;
    int type = 0, value = 0, timestamp = 0;
    if (kindData == kKeyKindData) {
        // The capture ends first; its last captured key is read even when no capture was running.
        if (m_capture->mode() == kCaptureStepKey) m_capture->endCapture();
        const int vk = m_capture->capturedVk();
        const std::string name = m_capture->capturedName();
        if (index < 0 || !c.steps->GetRecordInfo(index, text, type, value, timestamp)) return;
        // No key taken: the field shows the step's own key again and nothing is stored.
        if (vk <= 0 || name.empty()) {
            c.stepField->SetEditText(withoutArrow(text));  // nothing taken: the step's key again
            return;
        }
        // The record is addressed by the step's timestamp and type, once for the press and once
        // for the release; the insert menu gives a key's press and release the same timestamp.
        c.steps->SetRecordInfo(timestamp, kKeyDown, kDownArrow + name, vk);
        c.steps->SetRecordInfo(timestamp, kKeyUp, kUpArrow + name, vk);
        // The list is redrawn before the whole step list is stored.
        c.steps->UpdateControl();
        saveMacroSteps();
    } else if (kindData == kDelayKindData) {
        const std::string typed = c.stepField->GetEditText();
        // The typed delay is clamped, for example "0" becomes 1, and the field shows the value
        // used.
        const int delay = clampedNumber(typed, kMinDelay, kMaxDelay);
        if (format("%d", delay) != typed) c.stepField->SetEditText(format("%d", delay));
        if (index < 0 || !c.steps->GetRecordInfo(index, text, type, value, timestamp)) return;
        // A delay step is rewritten by its row index, keeping its type and timestamp.
        c.steps->SetRecordInfo(index, delayText(delay), type, delay, timestamp);
        saveMacroSteps();
    }
}

void MacroPage::chooseMouseButton() {
    Controls& c = m_controls;
    const int index = m_editedStep;
    std::string text;
    int type = 0, value = 0, timestamp = 0;
    // Nothing happens without an edited step the list can still read.
    if (index < 0 || !c.steps->GetRecordInfo(index, text, type, value, timestamp)) return;
    const int data = static_cast<int>(c.mouseButton->GetCurData());
    for (const MouseButtonEntry& entry : kMouseButtons) {
        if (entry.data != data) continue;
        // The chosen entry's bit and name replace the press and the release that share this step's
        // timestamp; choosing data 2 writes bit 4 and "MB".
        c.steps->SetRecordInfo(timestamp, kButtonDown, std::string(kDownArrow) + entry.name, entry.bit);
        c.steps->SetRecordInfo(timestamp, kButtonUp, std::string(kUpArrow) + entry.name, entry.bit);
        c.steps->UpdateControl();
        saveMacroSteps();
        return;
    }
}

// Moves the selected row and keeps the selection on it; a move that would leave the list returns
// without saving.
void MacroPage::moveStep(int command) {
    DUI::CRecordList& steps = *m_controls.steps;
    const int index = steps.GetCurSel();
    const int count = steps.GetItemCount();
    if (index < 0 || index >= count) return;
    int selected = index;
    switch (command) {
        // An up or down move swaps two neighbours; from index 3, up selects 2.
        case kMoveUp:
            if (index == 0) return;
            steps.SwapItem(index, index - 1);
            selected = index - 1;
            break;
        case kMoveDown:
            if (index + 1 >= count) return;
            steps.SwapItem(index, index + 1);
            selected = index + 1;
            break;
        // Moving to the top or bottom shifts the rows in between by one: from index 3 the top move
        // selects 0, the bottom move selects the last index.
        case kMoveTop:
            if (index == 0) return;
            steps.MoveTop(index);
            selected = 0;
            break;
        case kMoveBottom:
            if (index + 1 >= count) return;
            steps.MoveBottom(index);
            selected = count - 1;
            break;
        // Commands other than the four moves change nothing and store nothing.
        default: return;
    }
    steps.SetCurSel(selected);
    if (m_editedStep == index) m_editedStep = selected;  // the editor follows its step
    steps.UpdateControl();
    saveMacroSteps();
}

void MacroPage::deleteStep() {
    DUI::CRecordList& steps = *m_controls.steps;
    const int index = steps.GetCurSel();
    // The editor closes only when a row was actually deleted, since the rows after it have
    // shifted.
    if (index < 0 || !steps.DeleteItem(index)) return;
    hideStepEditor();
    saveMacroSteps();
}

// The empty list is stored, so the macro keeps no steps.
void MacroPage::deleteAllSteps() {
    m_controls.steps->DeleteAllItems();
    hideStepEditor();
    saveMacroSteps();
}

// --- Menus -----------------------------------------------------------------------------------

void MacroPage::openStepMenu() {
    // The menu opens to the left of the pointer, its width plus 5 pixels, and slightly below it.
    DUI::Point at = DUI::Desktop::GetCursorPos();
    at.x -= kStepMenuWidth + 5;  // left of the pointer, as far as the menu is wide
    at.y += 2;
    // Each menu replaces the previous m_menu object; its choice comes back as kStepMenuMessage
    // through onWindowMessage.
    m_menu = std::make_unique<DUI::MenuWnd>();
    // A menu that cannot be created returns 0 and is left without items.
    if (m_menu->Create(m_context.ownerWindow(), kStepMenuMessage, at, kStepMenuWidth) == 0) return;
    m_menu->AddMenu(kMoveTop, LangString("LAN", text::kMoveTop));
    m_menu->AddMenu(kMoveUp, LangString("LAN", text::kMoveUp));
    m_menu->AddMenu(kMoveDown, LangString("LAN", text::kMoveDown));
    m_menu->AddMenu(kMoveBottom, LangString("LAN", text::kMoveBottom));
    m_menu->TrackMenu();
}

void MacroPage::openInsertMenu() {
    // Above kInsertLimit rows a notice appears instead of the menu; a key or click insert adds
    // four rows at once.
    if (m_controls.steps->GetItemCount() > kInsertLimit) {
        showMessageBox(LangString("LAN", text::kNotice), LangString("LAN", text::kMacroFull),
                       m_context.ownerWindow(), CUIMessageBox::kOneButton);
        return;
    }
    // The menu opens 140 pixels above the insert button's top-left corner, converted to screen
    // coordinates.
    const DUI::Rect button = m_controls.insert->GetRect();
    DUI::Point at{button.left, button.top};
    m_dialog->ClientToScreen(at);
    at.y -= 140;
    m_menu = std::make_unique<DUI::MenuWnd>();
    if (m_menu->Create(m_context.ownerWindow(), kInsertMenuMessage, at, kInsertMenuWidth) == 0) return;
    m_menu->AddMenu(kInsertLeftClick, LangString("LAN", text::kLeftClick));
    m_menu->AddMenu(kInsertMiddleClick, LangString("LAN", text::kMiddleClick));
    m_menu->AddMenu(kInsertRightClick, LangString("LAN", text::kRightClick));
    m_menu->AddMenu(kInsertKey, LangString("LAN", text::kInsertKey));
    m_menu->AddMenu(kInsertDelay, LangString("LAN", text::kInsertDelay));
    m_menu->TrackMenu();
}

// Import is always offered; export and the collection commands appear only with a selected macro.
void MacroPage::openMacroMenu() {
    DUI::Point at = DUI::Desktop::GetCursorPos();
    at.x += 2;
    at.y += 2;
    m_menu = std::make_unique<DUI::MenuWnd>();
    if (m_menu->Create(m_context.ownerWindow(), kMacroMenuMessage, at, kMacroMenuWidth) == 0) return;
    m_menu->AddMenu(kImportOne, LangString("LAN", text::kImport));
    if (m_controls.macros->GetCurSel() >= 0) {
        m_menu->AddMenu(kExportOne, LangString("LAN", text::kExport));
        m_menu->AddMenu(kImportAll, LangString("LAN", text::kImportAll));
        m_menu->AddMenu(kExportAll, LangString("LAN", text::kExportAll));
    }
    m_menu->TrackMenu();
}

// kClearSteps empties the list; every other command goes to moveStep, which ignores commands it
// does not know.
void MacroPage::onStepMenu(int command) {
    if (command == kClearSteps) deleteAllSteps();
    else moveStep(command);
}

void MacroPage::insertClick(int bit, const char* name) {
    DUI::CRecordList& steps = *m_controls.steps;
    // With a selected event the four rows go right after it: event 5 gives the press at 6, a 10 ms
    // delay at 7, the release at 8 and another delay at 9; with none, -1 is passed for each row.
    const int at = steps.GetSelectEvent();
    // Press and release share timestamp t, which lets chooseMouseButton address both; the delays
    // take t + 1 and t + 2.
    const int t = static_cast<int>(tickCount());
    const auto position = [at](int offset) { return at < 0 ? -1 : at + offset; };
    steps.InsertString(position(1), std::string(kDownArrow) + name, kButtonDown, bit, t);
    steps.InsertString(position(2), delayText(kInsertedDelay), kDelayStep, kInsertedDelay, t + 1);
    steps.InsertString(position(3), std::string(kUpArrow) + name, kButtonUp, bit, t);
    steps.InsertString(position(4), delayText(kInsertedDelay), kDelayStep, kInsertedDelay, t + 2);
}

void MacroPage::onInsertMenu(int command) {
    // Without a macro the steps would be shown but never stored.
    if (m_shownMacro <= 0) return;
    DUI::CRecordList& steps = *m_controls.steps;
    const int at = steps.GetSelectEvent();
    const auto position = [at](int offset) { return at < 0 ? -1 : at + offset; };
    switch (command) {
        case kInsertKey: {
            int vk = 0;
            std::string name;
            // A cancelled prompt, or one returning no code or no name, inserts nothing.
            if (!m_keyPrompt(m_context.ownerWindow(), vk, name) || vk <= 0 || name.empty()) return;
            const int t = static_cast<int>(tickCount());
            steps.InsertString(position(1), kDownArrow + name, kKeyDown, vk, t);
            steps.InsertString(position(2), delayText(kInsertedDelay), kDelayStep, kInsertedDelay, t + 1);
            steps.InsertString(position(3), kUpArrow + name, kKeyUp, vk, t);
            steps.InsertString(position(4), delayText(kInsertedDelay), kDelayStep, kInsertedDelay, t + 2);
            break;
        }
        // The bits match those of kMouseButtons' left, middle and right entries.
        case kInsertLeftClick: insertClick(1, "LB"); break;
        case kInsertMiddleClick: insertClick(4, "MB"); break;
        case kInsertRightClick: insertClick(2, "RB"); break;
        case kInsertDelay:
            // A delay goes at the selected event's own position; the key and click rows go after
            // it.
            steps.InsertString(position(0), delayText(kInsertedDelay), kDelayStep, kInsertedDelay,
                               static_cast<int>(tickCount()));
            break;
        // Unknown commands neither close the editor nor store anything.
        default: return;
    }
    // The rows moved under the editor: it closes rather than edit another step.
    hideStepEditor();
    // The list is redrawn and stored after any insert.
    steps.UpdateControl();
    saveMacroSteps();
}

void MacroPage::onMacroMenu(int command) {
    // The name passed is the list's displayed text of the selected entry, or empty without one.
    if (!m_files) return;
    Controls& c = m_controls;
    const int index = c.macros->GetCurSel();
    const std::string name = index >= 0 ? c.macros->GetItemText(index) : std::string();
    // Each macro an import added is appended to the list and to the key page's group, so their
    // indices stay aligned; the selection and the shown steps do not change.
    for (const ImportedMacro& imported : m_files(m_context, command, selectedMacroId(), name)) {
        // Imported macros are listed by their stored names and not selected.
        c.macros->AddString(imported.name, imported.id, -1);
        addToMacroGroup(imported.name, imported.id);
    }
}

// True only for the three menu messages, after build; the command chosen in a menu arrives in
// wParam.
bool MacroPage::onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t /*lParam*/) {
    if (!m_built.load()) return false;
    const int command = static_cast<int>(wParam);
    switch (message) {
        case kMacroMenuMessage: onMacroMenu(command); return true;
        case kInsertMenuMessage: onInsertMenu(command); return true;
        case kStepMenuMessage: onStepMenu(command); return true;
        default: return false;
    }
}

// --- Control notifications ----------------------------------------------------------------------

int MacroPage::onMessage(int id, int code, std::intptr_t /*param*/) {
    // Returns 0 for ids this page does not own or before build, and 1 for every owned control,
    // even when the notification is ignored.
    if (!m_built.load() || !ownsControl(id)) return 0;
    switch (id) {
        case kMacroListId:
            // A click shows the selected macro, losing the focus commits an edited name, and a
            // context-menu request opens the file menu.
            if (code == DUI::kNotifyClick) showMacro(selectedMacroId());
            else if (code == DUI::kNotifyKillFocus) renameMacro();
            else if (code == DUI::kNotifyContextMenu) openMacroMenu();
            return 1;
        case kStepListId:
            if (code == DUI::kNotifyClick) selectStep();
            else if (code == DUI::kNotifyItemMenu) openStepMenu();
            return 1;
        case kStepFieldId: onStepField(code); return 1;
        case kFixedDelayFieldId:
        case kTimesFieldId:
            // The number fields are stored only when they lose the focus, so typing stores nothing
            // until then.
            if (code == DUI::kNotifyKillFocus) saveMacroSettings(id);
            return 1;
        default: break;
    }
    // Every other owned control acts on a click alone.
    if (code != DUI::kNotifyClick) return 1;
    switch (id) {
        case kAddId: addMacro(); break;
        case kDeleteId: deleteMacro(); break;
        case kRecordId: toggleRecording(); break;
        case kNoDelayId:
        case kRealDelayId:
        case kFixedDelayId:
        case kWhileHeldId:
        case kUntilPressedId:
        case kTimesId: saveMacroSettings(id); break;
        case kKindListId: changeKind(); break;
        case kMouseButtonListId: chooseMouseButton(); break;
        case kUpId: moveStep(kMoveUp); break;
        case kDownId: moveStep(kMoveDown); break;
        case kDeleteStepId: deleteStep(); break;
        case kDeleteAllId: deleteAllSteps(); break;
        case kInsertId: openInsertMenu(); break;
        default: break;
    }
    return 1;
}

}  // namespace quorvik
