// User actions on controls by id (see HeadlessUser.h).
#include "ui/toolkit/headless/HeadlessUser.h"

#include "ui/toolkit/CDeviceList.h"
#include "ui/toolkit/CRecordList.h"
#include "ui/toolkit/DListBox.h"
#include "ui/toolkit/DPIControl.h"
#include "ui/toolkit/MButton.h"
#include "ui/toolkit/MComboBox.h"
#include "ui/toolkit/MDialog.h"
#include "ui/toolkit/MEdit.h"
#include "ui/toolkit/MPalette.h"
#include "ui/toolkit/MTabCtrl.h"
#include "ui/toolkit/MacroList.h"
#include "ui/toolkit/MenuWnd.h"
#include "ui/toolkit/MouseCtrl.h"
#include "ui/toolkit/MouseKeyCtrl.h"
#include "ui/toolkit/ReporteCtrl.h"
#include "ui/toolkit/SliderBase.h"
#include "ui/toolkit/detail/WindowRegistry.h"
#include "ui/toolkit/headless/HeadlessBackend.h"

namespace DUI {

// Every action drains the backend's queue afterwards, whether or not the control acted. So when
// the call returns, the handlers the action triggered have already run. The return value only says
// whether the control accepted the action.
bool HeadlessUser::done(bool acted) {
    m_backend.processEvents();
    return acted;
}

// False when the id has no control, when the control is not an MButton, or when the button refuses
// the click.
bool HeadlessUser::click(MDialog& dialog, int id) {
    auto* button = dialog.GetControlAs<MButton>(id);
    return done(button != nullptr && button->userClick());
}

// Tries the control types in this order and uses the first cast that succeeds. A control of none
// of these types, or a missing one, leaves acted false. For a CDeviceList, choosing an index opens
// that device rather than selecting it.
bool HeadlessUser::choose(MDialog& dialog, int id, int index) {
    MControl* c = dialog.GetControl(id);
    bool acted = false;
    if (auto* combo = dynamic_cast<MComboBox*>(c))
        acted = combo->userChoose(index);
    else if (auto* list = dynamic_cast<DListBox*>(c))
        acted = list->userChoose(index);
    else if (auto* macros = dynamic_cast<MacroList*>(c))
        acted = macros->userChoose(index);
    else if (auto* tabs = dynamic_cast<MTabCtrl*>(c))
        acted = tabs->userSelect(index);
    else if (auto* mouse = dynamic_cast<MouseCtrl*>(c))
        acted = mouse->userSelect(index);
    else if (auto* keys = dynamic_cast<MouseKeyCtrl*>(c))
        acted = keys->userSelect(index);
    else if (auto* rates = dynamic_cast<ReporteCtrl*>(c))
        acted = rates->userSelect(index);
    else if (auto* stages = dynamic_cast<DPIControl*>(c))
        acted = stages->userSelect(index);
    else if (auto* steps = dynamic_cast<CRecordList*>(c))
        acted = steps->userSelect(index);
    else if (auto* devices = dynamic_cast<CDeviceList*>(c))
        acted = devices->userOpen(index);
    return done(acted);
}

// Chooses the first item whose data equals `data`. With no such item, or no combo box at that id,
// it returns false without draining the queue, unlike the other actions.
bool HeadlessUser::chooseData(MDialog& dialog, int id, std::intptr_t data) {
    auto* combo = dialog.GetControlAs<MComboBox>(id);
    if (combo == nullptr) return false;
    for (int i = 0; i < combo->GetItemCount(); ++i)
        if (combo->GetItemData(i) == data) return done(combo->userChoose(i));
    return false;
}

// Works on any control type, since userFocus and userLeave are called through the MControl base.
bool HeadlessUser::focus(MDialog& dialog, int id) {
    MControl* c = dialog.GetControl(id);
    return done(c != nullptr && c->userFocus());
}

bool HeadlessUser::leave(MDialog& dialog, int id) {
    MControl* c = dialog.GetControl(id);
    return done(c != nullptr && c->userLeave());
}

bool HeadlessUser::type(MDialog& dialog, int id, const std::string& text) {
    auto* edit = dialog.GetControlAs<MEdit>(id);
    return done(edit != nullptr && edit->userSetText(text));
}

bool HeadlessUser::typeAndLeave(MDialog& dialog, int id, const std::string& text) {
    auto* edit = dialog.GetControlAs<MEdit>(id);
    return done(edit != nullptr && edit->userTypeAndLeave(text));
}

bool HeadlessUser::pressEnter(MDialog& dialog, int id) {
    auto* edit = dialog.GetControlAs<MEdit>(id);
    return done(edit != nullptr && edit->userPressEnter());
}

// For a DPIControl the edit takes two steps, beginning the edit at the index and ending it with
// the text. The end step runs only if beginning succeeded.
bool HeadlessUser::editItem(MDialog& dialog, int id, int index, const std::string& text) {
    MControl* c = dialog.GetControl(id);
    bool acted = false;
    if (auto* list = dynamic_cast<DListBox*>(c))
        acted = list->userEditItem(index, text);
    else if (auto* macros = dynamic_cast<MacroList*>(c))
        acted = macros->userRename(index, text);
    else if (auto* stages = dynamic_cast<DPIControl*>(c))
        acted = stages->userBeginEdit(index) && stages->userEndEdit(text);
    return done(acted);
}

// Accepts any control whose class derives from SliderBase. The position is clamped by the slider
// itself, as described in SliderBase.
bool HeadlessUser::drag(MDialog& dialog, int id, int position) {
    auto* slider = dialog.GetControlAs<SliderBase>(id);
    return done(slider != nullptr && slider->userDrag(position));
}

bool HeadlessUser::release(MDialog& dialog, int id) {
    auto* slider = dialog.GetControlAs<SliderBase>(id);
    return done(slider != nullptr && slider->userRelease());
}

bool HeadlessUser::slide(MDialog& dialog, int id, int position) {
    auto* slider = dialog.GetControlAs<SliderBase>(id);
    return done(slider != nullptr && slider->userSlideTo(position));
}

bool HeadlessUser::pickColor(MDialog& dialog, int id, std::uint32_t color) {
    auto* palette = dialog.GetControlAs<MPalette>(id);
    return done(palette != nullptr && palette->userPick(color));
}

// Only MacroList and CRecordList have a context menu here. Any other control returns false after
// draining.
bool HeadlessUser::contextMenu(MDialog& dialog, int id, int index) {
    MControl* c = dialog.GetControl(id);
    bool acted = false;
    if (auto* macros = dynamic_cast<MacroList*>(c))
        acted = macros->userContextMenu(index);
    else if (auto* steps = dynamic_cast<CRecordList*>(c))
        acted = steps->userContextMenu(index);
    return done(acted);
}

bool HeadlessUser::colorClick(MDialog& dialog, int id, int index) {
    auto* stages = dialog.GetControlAs<DPIControl>(id);
    return done(stages != nullptr && stages->userColorClick(index));
}

// Sends the command to the first visible MenuWnd found in the registry's handle order; only that
// one menu is tried. With no visible menu it returns false without draining the queue.
bool HeadlessUser::chooseMenu(int command) {
    for (HWND hwnd : detail::WindowRegistry::instance().handles()) {
        auto* menu = dynamic_cast<MenuWnd*>(MWindow::FromHandle(hwnd));
        if (menu != nullptr && menu->IsWindowVisible()) return done(menu->userChoose(command));
    }
    return false;
}

}  // namespace DUI
