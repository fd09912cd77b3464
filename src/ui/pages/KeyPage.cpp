// Button page (see KeyPage.h). The store holds every binding: handlers write
// it and queue task 6, loadKeyPage describes every button from it. Control
// setters are thread-safe, so the worker's fill touches the controls directly.
#include "ui/pages/KeyPage.h"

#include "base/Text.h"
#include "config/LanguageTexts.h"
#include "device/DeviceTask.h"
#include "input/KeyCapture.h"
#include "model/DeviceDescription.h"
#include "protocol/KeyCodes.h"
#include "store/MacroRecord.h"
#include "store/SettingsStore.h"
#include "ui/pages/CUIMessageBox.h"
#include "ui/pages/KeyLayout.h"
#include "ui/pages/MacroNames.h"
#include "ui/pages/PageControlMaker.h"
#include "ui/toolkit/CArea.h"
#include "ui/toolkit/CImageButton.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MButton2.h"
#include "ui/toolkit/MButton3.h"
#include "ui/toolkit/MComboBox2.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MText.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"

#include <algorithm>

namespace quorvik {
namespace {

// The texts of the page, by their ids in the language files.
namespace text {
// Used as the title of both the combination and the repeat buttons in the function panel.
constexpr int kSettings = 11;        // title of the editor buttons
constexpr int kApply = 38;
constexpr int kRestoreAll = 102;
constexpr int kResetTip = 104;
constexpr int kDisable = 139;
constexpr int kResetQuestion = 170;
constexpr int kRestoreTitle = 171;
constexpr int kFirstButtonQuestion = 176;
constexpr int kFirstButtonTitle = 177;
constexpr int kRepeatCaption = 182;
constexpr int kCloseTip = 183;
constexpr int kShots = 185;
constexpr int kInterval = 186;
constexpr int kMilliseconds = 187;
constexpr int kCombinationCaption = 160;
}  // namespace text

// The group captions, by caption id: 72 .. 88.
constexpr std::array<int, 9> kCaptionTexts = {105, 116, 125, 126, 140, 150, 160, 182, 139};

// One entry of a function group: its label (a text id, or a fixed text) and value.
struct Entry {
    // Read only when fixed is null; entryText otherwise shows the fixed text.
    int textId;
    const char* fixed;
    // What assignFromGroup stores as the binding's macro_value when this entry is selected.
    int value;
};
// Display order and value differ: the second mouse entry stores 3. showKeyFunction therefore
// selects entries by their data, never by position.
constexpr Entry kMouseEntries[] = {{106, nullptr, 1}, {107, nullptr, 3}, {108, nullptr, 2}, {109, nullptr, 5},
                                   {110, nullptr, 6}, {180, nullptr, 4}, {112, nullptr, 7}, {113, nullptr, 8}};
constexpr Entry kMediaEntries[] = {{117, nullptr, 6}, {118, nullptr, 7}, {119, nullptr, 8}, {120, nullptr, 1},
                                   {121, nullptr, 2}, {122, nullptr, 4}, {123, nullptr, 5}, {124, nullptr, 3}};
constexpr Entry kShortcutEntries[] = {{127, nullptr, 1}, {128, nullptr, 2}, {129, nullptr, 3}, {130, nullptr, 4},
                                      {131, nullptr, 5}, {132, nullptr, 6}, {133, nullptr, 7}, {134, nullptr, 8},
                                      {31, nullptr, 9},  {36, nullptr, 11}, {32, nullptr, 10}};
// The DPI group mixes one language text with two fixed labels that stay the same in every
// language.
constexpr Entry kDpiEntries[] = {{142, nullptr, 3}, {0, "DPI +", 1}, {0, "DPI -", 2}};
constexpr Entry kSpecialEntries[] = {{151, nullptr, 1}, {181, nullptr, 2}};

// Fixed text wins when present; otherwise the label comes from the language file.
std::string entryText(const Entry& entry) {
    return entry.fixed != nullptr ? std::string(entry.fixed) : LangString("LAN", entry.textId);
}

// The label describing a value of a type; 0 when the stored text describes it.
struct Label {
    int type;
    int value;
    int textId;
};
// Pairs of binding type and value with the text id that names them, searched in order by
// descriptionLabel.
constexpr Label kDescriptionLabels[] = {
    {1, 1, 106},  {1, 2, 108},  {1, 3, 107},  {1, 4, 111},  {1, 5, 109},  {1, 6, 110},  {1, 7, 112},
    {1, 8, 113},  {1, 9, 114},  {1, 10, 115}, {3, 1, 120},  {3, 2, 121},  {3, 3, 124},  {3, 4, 122},
    {3, 5, 123},  {3, 6, 117},  {3, 7, 118},  {3, 8, 119},  {6, 1, 151},  {6, 3, 152},  {6, 4, 153},
    {6, 5, 154},  {6, 6, 155},  {8, 1, 127},  {8, 2, 128},  {8, 3, 129},  {8, 4, 130},  {8, 5, 131},
    {8, 6, 132},  {8, 7, 133},  {8, 8, 134},  {8, 9, 31},   {8, 10, 32},  {8, 11, 36},  {9, 1, 139},
};

// The repeat type always maps to text 161, whatever its value. Any other pair takes the first
// matching row, so type 3 value 4 gives 122. When nothing matches the result is 0, and
// describeBinding falls back to the text stored with the binding.
int descriptionLabel(int type, int value) {
    if (type == KeyPage::kRepeatFunction) return 161;
    for (const Label& label : kDescriptionLabels)
        if (label.type == type && label.value == value) return label.textId;
    return 0;
}

// The controls whose notifications the page handles.
constexpr std::array<int, 27> kHandledIds = {
    KeyPage::kRestoreAllId,    KeyPage::kButtonListId,     KeyPage::kResetId,          KeyPage::kMouseGroupId,
    KeyPage::kMediaGroupId,    KeyPage::kMacroGroupId,     KeyPage::kShortcutGroupId,  KeyPage::kDpiGroupId,
    KeyPage::kSpecialGroupId,  KeyPage::kCombinationButtonId, KeyPage::kRepeatButtonId, KeyPage::kDisableButtonId,
    KeyPage::kMousePictureId,  KeyPage::kComboCloseId,     KeyPage::kComboFieldId,     KeyPage::kCtrlToggleId,
    KeyPage::kWinToggleId,     KeyPage::kAltToggleId,      KeyPage::kShiftToggleId,    KeyPage::kComboApplyId,
    KeyPage::kShotsFieldId,    KeyPage::kIntervalFieldId,  KeyPage::kRepeatApplyId,    KeyPage::kRepeatCloseId,
    KeyPage::kComboEditorId,   KeyPage::kRepeatEditorId,   KeyPage::kFunctionPanelId};

// Lower bound for the interval field. Shots may go down to 0, and both share the upper bound of
// 255.
constexpr int kMinInterval = 5;
constexpr int kMaxParameter = 255;
// The editor's starting texts, written back every time the repeat editor hides.
constexpr const char* kInitialShots = "1";
constexpr const char* kInitialInterval = "5";

// Looks of the page.
constexpr std::uint32_t kPanelColor = kPagePanelColor;
constexpr std::uint32_t kEditorColor = 0x3A322E;
constexpr std::uint32_t kTitleColor = 0xFFE8EAEE;
constexpr std::uint32_t kCaptionColor = 0xFF9AA1AD;
constexpr int kAlignLeft = 0;
constexpr int kAlignMiddle = 1;

// The page's captions: group titles of the editors, and the group captions.
const CaptionStyle kHeadingStyle{16, true, kTitleColor, kAlignLeft, kAlignMiddle};
const CaptionStyle kCaptionStyle{13, false, kCaptionColor, kAlignLeft, kAlignMiddle};

}  // namespace

// Without a capture object the page uses the process-wide KeyCapture.
KeyPage::KeyPage(PageContext& context, KeyCapture* capture)
    : m_context(context), m_capture(capture != nullptr ? capture : &KeyCapture::process()) {}

KeyPage::~KeyPage() {
    // The sink is installed only at the end of a successful build, so it is removed only then;
    // otherwise the capture would keep calling a lambda that holds this destroyed page.
    if (m_built.load()) m_capture->setSink(kCaptureCombination, {});
}

// --- Building and layout ----------------------------------------------------

void KeyPage::build(DUI::MDialog& dialog, DUI::MControl* container) {
    // Kept so onCombinationField can register key input with the dialog.
    m_dialog = &dialog;
    Controls& c = m_controls;
    PageControlMaker make(dialog, c);
    // An image button with a tooltip, kept for the language.
    const auto imageButton = [&](int id, DUI::MControl* parent, const char* image, int tipId) {
        auto* made = make.create<DUI::CImageButton>("CImageButton", id, parent);
        if (made != nullptr) {
            made->SetImage(image);
            c.tips.emplace_back(made, tipId);
        }
        return made;
    };

    c.restoreAll = make.button<DUI::MButton>("MButton", kRestoreAllId, container, text::kRestoreAll);
    c.list = make.create<DUI::MouseKeyCtrl>("MouseKeyCtrl", kButtonListId, container);
    c.picture = make.create<DUI::MouseCtrl>("MouseCtrl", kMousePictureId, container);

    c.panel = make.filledArea(kFunctionPanelId, container, kPanelColor);
    c.keyName = make.create<DUI::MText>("MText", kKeyNameId, c.panel);
    c.reset = imageButton(kResetId, c.panel, "btn_reset.png", text::kResetTip);
    // Captions use every second id from kFirstCaptionId, and keyLayout places the control with the
    // next id below each one, so each group sits directly under its caption.
    for (std::size_t i = 0; i < kCaptionTexts.size(); ++i)
        make.caption(kFirstCaptionId + 2 * static_cast<int>(i), c.panel, kCaptionTexts[i], kCaptionStyle);
    c.mouse = make.create<DUI::MComboBox2>("MComboBox2", kMouseGroupId, c.panel);
    c.media = make.create<DUI::MComboBox2>("MComboBox2", kMediaGroupId, c.panel);
    c.macros = make.create<DUI::MComboBox2>("MComboBox2", kMacroGroupId, c.panel);
    c.shortcuts = make.create<DUI::MComboBox2>("MComboBox2", kShortcutGroupId, c.panel);
    c.dpi = make.create<DUI::MComboBox2>("MComboBox2", kDpiGroupId, c.panel);
    c.special = make.create<DUI::MComboBox2>("MComboBox2", kSpecialGroupId, c.panel);
    c.combination = make.button<DUI::MButton2>("MButton2", kCombinationButtonId, c.panel, text::kSettings);
    c.repeat = make.button<DUI::MButton2>("MButton2", kRepeatButtonId, c.panel, text::kSettings);
    c.disable = make.button<DUI::MButton2>("MButton2", kDisableButtonId, c.panel, text::kDisable);

    c.comboEditor = make.filledArea(kComboEditorId, container, kEditorColor);
    imageButton(kComboCloseId, c.comboEditor, "btn_close.png", text::kCloseTip);
    c.comboCaption = make.caption(kComboCaptionId, c.comboEditor, text::kCombinationCaption, kHeadingStyle);
    c.comboField = make.edit(kComboFieldId, c.comboEditor);
    // The toggle order Ctrl, Win, Alt, Shift fixes the indices that applyCombination reads back.
    const char* toggleNames[] = {"Ctrl", "Win", "Alt", "Shift"};
    for (int i = 0; i < 4; ++i) {
        c.toggles[static_cast<std::size_t>(i)] =
            make.button<DUI::MButton3>("MButton3", kCtrlToggleId + i, c.comboEditor, 0);
        if (auto* toggle = c.toggles[static_cast<std::size_t>(i)]) toggle->SetTitle(toggleNames[i]);
    }
    make.button<DUI::MButton>("MButton", kComboApplyId, c.comboEditor, text::kApply);

    c.repeatEditor = make.filledArea(kRepeatEditorId, container, kEditorColor);
    c.repeatCaption = make.caption(kRepeatCaptionId, c.repeatEditor, text::kRepeatCaption, kHeadingStyle);
    make.caption(kShotsLabelId, c.repeatEditor, text::kShots, kCaptionStyle);
    c.shots = make.edit(kShotsFieldId, c.repeatEditor);
    make.caption(kIntervalLabelId, c.repeatEditor, text::kInterval, kCaptionStyle);
    c.interval = make.edit(kIntervalFieldId, c.repeatEditor);
    make.caption(kIntervalUnitId, c.repeatEditor, text::kMilliseconds, kCaptionStyle);
    make.button<DUI::MButton>("MButton", kRepeatApplyId, c.repeatEditor, text::kApply);
    imageButton(kRepeatCloseId, c.repeatEditor, "btn_close.png", text::kCloseTip);
    // The setters below dereference controls without checks, so m_built must stay false unless
    // every control exists. Every entry point tests m_built first.
    if (!make.complete()) return;  // a control could not be made: the page stays inert

    c.keyName->SetFontWidth(16);
    c.keyName->SetBold(true);
    c.keyName->SetTextColor(kTitleColor);
    // The combination field holds up to 32 characters; the shots and interval fields hold up to 3
    // digits.
    c.comboField->SetLimitText(32);
    c.shots->SetNumberOnly(true);
    c.shots->SetLimitText(3);
    c.interval->SetNumberOnly(true);
    c.interval->SetLimitText(3);
    c.shots->SetEditText(kInitialShots);
    c.interval->SetEditText(kInitialInterval);
    // Both editors stay hidden until their buttons open them.
    c.comboEditor->SetVisible(false);
    c.repeatEditor->SetVisible(false);

    // Keys typed while the capture field has the focus show there.
    m_capture->setSink(kCaptureCombination, [this](const KeyEvent& key) { m_controls.comboField->SetEditText(key.name); });
    // Set only after the controls are complete and the sink is installed; applyLanguage then
    // performs the first full fill.
    m_built = true;
    applyLanguage();
}

void KeyPage::applyLanguage() {
    // Before a complete build nothing exists to fill.
    if (!m_built.load()) return;
    m_controls.applyCaptions();
    for (const auto& [control, textId] : m_controls.tips) control->SetTooltip(LangString("LAN", textId));
    // Groups are filled first, then the buttons; loadKeyPage comes last because it reads the
    // list's items and the macro group.
    fillGroupEntries();
    fillButtons();
    loadKeyPage();
}

void KeyPage::fillGroupEntries() {
    const auto fill = [](DUI::MComboBox2& group, const auto& entries) {
        // The selection is kept by position, so the same entry stays selected in the new language.
        // With nothing selected (-1) the group starts on its first entry.
        const int selected = group.GetCurSel();
        group.DelAllItems();
        for (const Entry& entry : entries) group.AddItem(entryText(entry), entry.value);
        // A group never shows empty: the DPI and special groups, which a
        // function display leaves as they are, start on their first entry.
        group.SetCurSel(selected >= 0 ? selected : 0);
    };
    fill(*m_controls.mouse, kMouseEntries);
    fill(*m_controls.media, kMediaEntries);
    fill(*m_controls.shortcuts, kShortcutEntries);
    fill(*m_controls.dpi, kDpiEntries);
    fill(*m_controls.special, kSpecialEntries);
}

void KeyPage::fillMacroGroup() {
    DUI::MComboBox2& group = *m_controls.macros;
    // Unlike the fixed groups, the macro group restores even a -1 selection. Each item's data is
    // the macro id that assignFromGroup stores.
    const int selected = group.GetCurSel();
    group.DelAllItems();
    std::vector<MacroRecord> macros;
    m_context.store().listMacros(macros);
    for (const MacroRecord& macro : macros) group.AddItem(displayedMacroName(macro.name), macro.macro_id);
    group.SetCurSel(selected);
}

void KeyPage::onModelDescription(const DeviceDescription& description) {
    {
        // Both lists are replaced under the model mutex; readers copy them under the same lock and
        // work on that copy.
        std::lock_guard lock(m_modelMutex);
        m_keyDefaults = description.keyDefaults;
        m_buttons = description.buttons;
    }
    // The description is kept even before build; the first applyLanguage uses it.
    if (!m_built.load()) return;
    fillButtons();
    DUI::Rect client;
    float scale = 1.0f;
    {
        std::lock_guard lock(m_layoutMutex);
        // With no layout yet, nothing is moved; the first layout call reads the new button count
        // from the list.
        if (!m_laidOut) return;
        client = m_client;
        scale = m_scale;
    }
    layout(client, scale);  // the list's height follows the number of buttons
}

void KeyPage::fillButtons() {
    std::vector<ButtonLayout> buttons;
    std::vector<KeyBinding> defaults;
    {
        std::lock_guard lock(m_modelMutex);
        buttons = m_buttons;
        defaults = m_keyDefaults;
    }
    Controls& c = m_controls;
    c.list->DeleteAllItems();
    c.picture->DeleteAllItems();
    // The list and the picture are filled in the same order, so index i names the same button in
    // both. selectFromList and selectFromPicture depend on this.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ButtonLayout& button = buttons[i];
        // The name again in the current language when the model names it by a text id.
        std::string name = button.name;
        // Defaults are matched by position. A layout_desc that wtoi reads as a positive number is
        // treated as a text id, and any other value keeps the model's name.
        if (i < defaults.size() && wtoi(defaults[i].layout_desc) > 0)
            name = LangString("LAN", wtoi(defaults[i].layout_desc));
        // Each item's data is the button's key value, which becomes m_selectedKey when the item is
        // picked.
        c.list->AddItem(name, defaultDescription(button.keyValue), button.keyValue);
        c.picture->AddItem(name, button.keyValue, button.direction, {button.callout.x1, button.callout.y},
                           {button.callout.x2, button.callout.y});
    }
    c.list->SetSelectItem(0);
    c.picture->SetSelectItem(0);
}

void KeyPage::layout(const DUI::Rect& client, float scale) {
    {
        std::lock_guard lock(m_layoutMutex);
        m_client = client;
        // A scale of 0 or below is stored as 1; keyLayout applies the same rule to the raw scale
        // it receives.
        m_scale = scale > 0.0f ? scale : 1.0f;
        m_laidOut = true;
    }
    if (!m_built.load()) return;
    // The list's item count is the button count, so the list's height follows the model's buttons.
    const KeyLayout places = keyLayout(client, scale, m_controls.list->GetItemCount());
    m_controls.place(places);
}

bool KeyPage::ownsControl(int id) const {
    // Linear search over the 27 handled ids; onMessage passes every other id on by returning 0.
    return std::find(kHandledIds.begin(), kHandledIds.end(), id) != kHandledIds.end();
}

// --- Descriptions ---------------------------------------------------------------

std::string KeyPage::defaultDescription(int keyCode) {
    // The first default with this key code wins. Its macro_desc holds a text id, and with no match
    // the result is an empty string.
    std::lock_guard lock(m_modelMutex);
    for (const KeyBinding& key : m_keyDefaults)
        if (key.key_code == keyCode) return LangString("LAN", wtoi(key.macro_desc));
    return {};
}

std::string KeyPage::describeBinding(const KeyBinding& binding) {
    // A played macro shows the store's current name for it. If the store no longer has the macro,
    // the text saved with the binding is shown instead.
    if (binding.macro_type == kMacroPlay) {
        MacroRecord macro;
        if (m_context.store().getMacro(binding.macro_value, macro)) return displayedMacroName(macro.name);
        return binding.macro_desc;
    }
    // Key combinations, DPI functions and sniper mode keep the text stored with them.
    if (binding.macro_type == kSpecialFunction && binding.macro_value == 2) return binding.macro_desc;
    // Every other type is named through the label table, and falls back to the stored text when
    // the table has no row for it.
    const int label = descriptionLabel(binding.macro_type, binding.macro_value);
    return label != 0 ? LangString("LAN", label) : binding.macro_desc;
}

// --- Loading and showing ----------------------------------------------------------

void KeyPage::loadKeyPage() {
    if (!m_built.load()) return;
    Controls& c = m_controls;
    fillMacroGroup();
    // m_selectedKey stays 0 until the user picks a button, so any assignment before that first
    // asks through confirmFirstButton.
    m_selectedKey = 0;
    c.list->SetSelectItem(0);
    c.picture->SetSelectItem(0);
    c.keyName->SetTitle(c.list->GetItemKeyName(0));
    std::vector<KeyBinding> defaults;
    {
        std::lock_guard lock(m_modelMutex);
        defaults = m_keyDefaults;
    }
    // Defaults are written first and stored bindings then overwrite them, so a button without a
    // stored binding shows its default description.
    for (const KeyBinding& key : defaults) c.list->SetItemKeyDesc(key.key_code, LangString("LAN", wtoi(key.macro_desc)));
    std::vector<KeyBinding> stored;
    // Only the bindings of the current profile are read.
    m_context.store().listKeyBindings(m_context.currentProfile(), stored);
    for (const KeyBinding& binding : stored) c.list->SetItemKeyDesc(binding.key_code, describeBinding(binding));
    showKeyFunction();
}

void KeyPage::showKeyFunction() {
    Controls& c = m_controls;
    // Every group first returns to a fixed starting entry with the mouse group marked, and only
    // then is the stored function applied. With no stored binding, the display stays on that
    // start.
    hideEditors();
    c.mouse->SetCheck(1);
    c.mouse->SetCurSel(0);
    c.media->SetCurSel(3);
    c.macros->SetCurSel(0);
    c.shortcuts->SetCurSel(2);
    c.disable->SetCheck(0);
    KeyBinding binding;
    if (!m_context.store().getKeyBinding(m_context.currentProfile(), m_selectedKey.load(), binding)) return;
    DUI::MComboBox2* group = nullptr;
    switch (binding.macro_type) {
        case kMouseFunction:
            // A value the group does not offer (from a file) selects nothing.
            c.mouse->SelectData(binding.macro_value);
            return;
        case kMediaKey: group = c.media; break;
        case kMacroPlay: group = c.macros; break;
        case kDpiFunction: group = c.dpi; break;
        case kSpecialFunction: group = c.special; break;
        case kSystemShortcut: group = c.shortcuts; break;
        case kSingleFunction:
            // A disabled button shows only the disable mark, with no group marked.
            c.mouse->SetCheck(0);
            c.disable->SetCheck(1);
            return;
        default: return;  // combinations and repeats have no group entry
    }
    group->SetCheck(1);  // clears the mark of the mouse group
    group->SelectData(binding.macro_value);
}

void KeyPage::selectFromList() {
    Controls& c = m_controls;
    const int index = c.list->GetSelectItem();
    // Without a selected row the function panel hides; it shows again on the next valid selection.
    if (index < 0) {
        c.panel->SetVisible(false);
        return;
    }
    c.picture->SetSelectItem(index);
    // The key value comes from the list's own item data, which matches the picture's item at the
    // same index.
    m_selectedKey = c.list->GetItemKeyValue(index);
    c.keyName->SetTitle(c.list->GetItemKeyName(index));
    showKeyFunction();
    c.panel->SetVisible(true);
}

void KeyPage::selectFromPicture() {
    Controls& c = m_controls;
    const int index = c.picture->GetSelectItem();
    // A click on the picture that selects nothing leaves the page as it was, panel included.
    if (index < 0) return;
    c.list->SetSelectItem(index);
    m_selectedKey = c.picture->GetItemKeyValue(index);
    c.keyName->SetTitle(c.picture->GetItemText(index));
    showKeyFunction();
}

// --- Editors ------------------------------------------------------------------------

void KeyPage::hideEditors() {
    hideCombinationEditor();
    hideRepeatEditor();
}

void KeyPage::hideCombinationEditor() {
    Controls& c = m_controls;
    // Focus is dropped first, and the capture is then ended whether or not the field had the
    // focus.
    if (c.comboField->HasFocus()) c.comboField->OnFocus(false);
    m_capture->endCapture();
    c.comboEditor->SetVisible(false);
    // Toggles are cleared on close, so the next opening starts with no modifiers.
    for (DUI::MButton3* toggle : c.toggles) toggle->SetCheck(0);
}

void KeyPage::hideRepeatEditor() {
    Controls& c = m_controls;
    c.repeatEditor->SetVisible(false);
    c.shots->SetEditText(kInitialShots);
    c.interval->SetEditText(kInitialInterval);
}

void KeyPage::openCombinationEditor() {
    // Both editors occupy the same rectangle in keyLayout, so the repeat editor is hidden first.
    // Clearing the captured key means a key from an earlier opening can't be applied.
    if (!confirmFirstButton()) return;
    Controls& c = m_controls;
    m_capture->clearCaptured();
    hideRepeatEditor();
    for (DUI::MButton3* toggle : c.toggles) toggle->SetCheck(0);
    c.comboField->SetEditText("");
    if (c.comboField->HasFocus()) c.comboField->OnFocus(false);
    c.comboEditor->SetVisible(true);
}

void KeyPage::onCombinationField(int code) {
    if (code == DUI::kNotifySetFocus) {
        // Keys reach the page only while the field has the focus, and only
        // those typed into this program's own windows.
        if (m_dialog != nullptr) m_dialog->RegisterKeyInput();
        // Capture starts only once the field takes the focus, and the field is then emptied for
        // the next key.
        m_capture->startCapture(kCaptureCombination);
        m_controls.comboField->SetEditText("");
    } else if (code == DUI::kNotifyKillFocus) {
        m_capture->endCapture();
    } else if (code == DUI::kNotifyTextChanged) {
        // What typing leaves in the field is not the key: the captured name is.
        m_controls.comboField->SetEditText(m_capture->capturedName());
    }
}

void KeyPage::applyCombination() {
    if (!confirmFirstButton()) return;
    Controls& c = m_controls;
    // value of the binding: the HID usage of the last captured virtual key.
    const int usage = vkToHidUsage(m_capture->capturedVk());
    // Modifier text and mask, Shift first; a later piece follows the text
    // before it without a space ("Shift+ Ctrl").
    std::string modifiers;
    int mask = 0;
    // Each checked toggle adds its bit and its name. The bits are Ctrl 0x01, Shift 0x02, Alt 0x04
    // and Win 0x08, whatever order the names appear in. For example, Shift and Ctrl checked with
    // key "A" give mask 0x03 and "Shift+ Ctrl + A".
    const auto add = [&modifiers, &mask](const DUI::MButton3* toggle, const char* name, int bit) {
        if (!toggle->GetCheck()) return;
        mask |= bit;
        modifiers += modifiers.empty() ? std::string(name) : std::string("+ ") + name;
    };
    add(c.toggles[3], "Shift", 0x02);
    add(c.toggles[0], "Ctrl", 0x01);
    add(c.toggles[1], "Win", 0x08);
    add(c.toggles[2], "Alt", 0x04);
    const std::string key = c.comboField->GetEditText();
    std::string desc;
    if (!modifiers.empty() && !key.empty()) desc = format("%s + %s", modifiers.c_str(), key.c_str());
    else if (!modifiers.empty()) desc = modifiers;
    else desc = key;
    // The description is built first but discarded here; the editor stays open and nothing is
    // stored.
    if (usage <= 0 && mask <= 0) return;  // nothing captured, nothing checked
    // The usage is stored as macro_value and the modifier mask as macro_value2.
    storeAndSend(newBinding(kKeyCombination, usage, mask, desc));
}

void KeyPage::openRepeatEditor() {
    if (!confirmFirstButton()) return;
    m_capture->clearCaptured();
    // Hiding the combination editor also ends any key capture.
    hideCombinationEditor();
    m_controls.repeatEditor->SetVisible(true);
}

void KeyPage::clampShots() {
    DUI::MEdit& field = *m_controls.shots;
    const std::string typed = field.GetEditText();
    // The typed number is clamped to 0..255 and written back only when the text differs; "300"
    // becomes "255".
    const std::string clamped = format("%d", std::clamp(wtoi(typed), 0, kMaxParameter));
    if (clamped != typed) field.SetEditText(clamped);
}

void KeyPage::clampInterval() {
    DUI::MEdit& field = *m_controls.interval;
    const std::string typed = field.GetEditText();
    // Same as clampShots with a lower bound of 5: "2" becomes "5".
    const std::string clamped = format("%d", std::clamp(wtoi(typed), kMinInterval, kMaxParameter));
    if (clamped != typed) field.SetEditText(clamped);
}

void KeyPage::applyRepeat() {
    if (!confirmFirstButton()) return;
    Controls& c = m_controls;
    // The interval becomes macro_value and the shots macro_value2; the description is the editor's
    // caption text.
    storeAndSend(newBinding(kRepeatFunction, wtoi(c.interval->GetEditText()), wtoi(c.shots->GetEditText()),
                            c.repeatCaption->GetTitle()));
}

// --- Assigning ------------------------------------------------------------------------

bool KeyPage::confirmFirstButton() {
    // No question is asked once a button has been picked. Otherwise any answer but cancel goes on,
    // and showMessageBox returns only IDOK or IDCANCEL.
    if (m_selectedKey.load() != 0) return true;
    return showMessageBox(LangString("LAN", text::kFirstButtonTitle), LangString("LAN", text::kFirstButtonQuestion),
                          m_context.ownerWindow(), CUIMessageBox::kTwoButtons) != DUI::IDCANCEL;
}

bool KeyPage::confirmRestore() {
    return showMessageBox(LangString("LAN", text::kRestoreTitle), LangString("LAN", text::kResetQuestion),
                          m_context.ownerWindow(), CUIMessageBox::kTwoButtons) != DUI::IDCANCEL;
}

KeyBinding KeyPage::newBinding(int type, int value, int value2, const std::string& desc) {
    KeyBinding binding;
    // Bindings are always written to function layer 0 of the current profile, for the selected
    // key.
    binding.profile = m_context.currentProfile();
    binding.fn_layer = 0;
    binding.key_code = m_selectedKey.load();
    {
        // The description's place of the button travels with the binding.
        std::lock_guard lock(m_modelMutex);
        // Copies the layout fields from the default for this key; if several defaults match, the
        // last one wins.
        for (const KeyBinding& key : m_keyDefaults)
            if (key.key_code == binding.key_code) {
                binding.layout_value = key.layout_value;
                binding.layout_desc = key.layout_desc;
            }
    }
    binding.macro_type = type;
    binding.macro_value = value;
    binding.macro_value2 = value2;
    binding.macro_desc = desc;
    return binding;
}

void KeyPage::storeAndSend(KeyBinding binding) {
    const int keyCode = binding.key_code;
    // Read before the store call. A binding with both values 0 means "back to default".
    const bool kept = binding.macro_value != 0 || binding.macro_value2 != 0;
    // On a positive store result the list shows the new description. A failed store with non-zero
    // values leaves the list as it was.
    if (m_context.store().storeKeyBinding(binding) > 0) m_controls.list->SetItemKeyDesc(keyCode, binding.macro_desc);
    // Values that are both 0 are never stored: the button is back to its default.
    else if (!kept) m_controls.list->SetItemKeyDesc(keyCode, defaultDescription(keyCode));
    // A failed store still sends: the mouse gets what the store holds.
    m_context.settingChanged(kTaskSendKeys);
}

void KeyPage::assignFromGroup(int id) {
    Controls& c = m_controls;
    // The click has already moved the group's selection, so the stored function is shown again.
    if (!confirmFirstButton()) {
        showKeyFunction();  // the groups show the stored function again
        return;
    }
    hideEditors();
    // The disable button falls through to the default branch: a single function with value 1 and
    // the disable text.
    int type = kSingleFunction;
    int value = 1;
    std::string desc;
    DUI::MComboBox2* group = nullptr;
    switch (id) {
        case kMouseGroupId: type = kMouseFunction, group = c.mouse; break;
        case kMediaGroupId: type = kMediaKey, group = c.media; break;
        case kMacroGroupId: type = kMacroPlay, group = c.macros; break;
        case kShortcutGroupId: type = kSystemShortcut, group = c.shortcuts; break;
        case kDpiGroupId: type = kDpiFunction, group = c.dpi; break;
        case kSpecialGroupId: type = kSpecialFunction, group = c.special; break;
        default: desc = LangString("LAN", text::kDisable); break;
    }
    if (group != nullptr) {
        // The value is the selected entry's data; the description is the text the group shows.
        value = static_cast<int>(group->GetCurData());
        desc = group->GetTitle();
    }
    // The worker uploads this button's macro before the key table; it must
    // know of it before the task is queued.
    if (id == kMacroGroupId) m_context.setPendingMacroKey(m_selectedKey.load());
    storeAndSend(newBinding(type, value, 0, desc));
    // Redisplay so that the group of the new function is marked.
    showKeyFunction();
}

void KeyPage::resetKey() {
    // A reset goes ahead only if the confirmation is not cancelled.
    if (!confirmRestore()) return;
    const int keyCode = m_selectedKey.load();
    // Type 1 with value 0 is never stored: this only deletes the stored row.
    m_context.store().storeKeyBinding(newBinding(kMouseFunction, 0, 0, {}));
    // The list shows the default description again, and the key table is sent without the deleted
    // row.
    m_controls.list->SetItemKeyDesc(keyCode, defaultDescription(keyCode));
    showKeyFunction();
    m_context.settingChanged(kTaskSendKeys);
}

void KeyPage::restoreAllKeys() {
    if (!confirmRestore()) return;
    Controls& c = m_controls;
    // Resets the selection to the first row with no button picked, the same state loadKeyPage
    // leaves.
    c.list->SetSelectItem(0);
    c.picture->SetSelectItem(0);
    m_selectedKey = 0;
    c.keyName->SetTitle(c.list->GetItemKeyName(0));
    std::vector<KeyBinding> defaults;
    {
        std::lock_guard lock(m_modelMutex);
        defaults = m_keyDefaults;
    }
    for (const KeyBinding& key : defaults) c.list->SetItemKeyDesc(key.key_code, LangString("LAN", wtoi(key.macro_desc)));
    // The list is set back to defaults before the profile's rows are deleted and the key table is
    // sent.
    m_context.store().deleteProfileBindings(m_context.currentProfile());
    showKeyFunction();
    m_context.settingChanged(kTaskSendKeys);
}

// --- Control notifications ----------------------------------------------------------

int KeyPage::onMessage(int id, int code, std::intptr_t) {
    // Returns 0 so the dialog can offer the notification elsewhere. Every owned id returns 1, even
    // for codes the page ignores.
    if (!m_built.load() || !ownsControl(id)) return 0;
    switch (id) {
        // The three fields handle their own codes; every other control acts only on clicks.
        case kComboFieldId: onCombinationField(code); return 1;
        case kShotsFieldId:
            if (code == DUI::kNotifyKillFocus) clampShots();
            return 1;
        case kIntervalFieldId:
            if (code == DUI::kNotifyKillFocus) clampInterval();
            return 1;
        default: break;
    }
    if (code != DUI::kNotifyClick) return 1;
    switch (id) {
        case kButtonListId: selectFromList(); break;
        case kMousePictureId: selectFromPicture(); break;
        case kMouseGroupId:
        case kMediaGroupId:
        case kMacroGroupId:
        case kShortcutGroupId:
        case kDpiGroupId:
        case kSpecialGroupId:
        case kDisableButtonId: assignFromGroup(id); break;
        case kCombinationButtonId: openCombinationEditor(); break;
        case kComboApplyId: applyCombination(); break;
        case kComboCloseId: hideCombinationEditor(); break;
        case kRepeatButtonId: openRepeatEditor(); break;
        case kRepeatApplyId: applyRepeat(); break;
        case kRepeatCloseId: hideRepeatEditor(); break;
        case kResetId: resetKey(); break;
        case kRestoreAllId: restoreAllKeys(); break;
        default: break;  // the toggles flip themselves
    }
    return 1;
}

}  // namespace quorvik
