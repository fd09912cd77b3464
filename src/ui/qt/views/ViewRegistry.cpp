// The registration of every control class's view (see ViewRegistry.h): a new
// control class gets its line in the table below. ViewRegistryTest fails while
// a class the toolkit can create has none.
#include "ui/qt/views/ViewRegistry.h"

#include "ui/qt/views/AreaView.h"
#include "ui/qt/views/BatteryView.h"
#include "ui/qt/views/ButtonView.h"
#include "ui/qt/views/CheckButtonView.h"
#include "ui/qt/views/ColorButtonView.h"
#include "ui/qt/views/ComboView.h"
#include "ui/qt/views/ControlView.h"
#include "ui/qt/views/DeviceListView.h"
#include "ui/qt/views/DeviceStateView.h"
#include "ui/qt/views/DpiControlView.h"
#include "ui/qt/views/DpiSliderView.h"
#include "ui/qt/views/EditView.h"
#include "ui/qt/views/HelpButtonView.h"
#include "ui/qt/views/IconButtonView.h"
#include "ui/qt/views/ImageButtonView.h"
#include "ui/qt/views/LightSliderView.h"
#include "ui/qt/views/LinkButtonView.h"
#include "ui/qt/views/ListBoxView.h"
#include "ui/qt/views/MacroListView.h"
#include "ui/qt/views/MarkedComboView.h"
#include "ui/qt/views/MouseKeyView.h"
#include "ui/qt/views/MouseView.h"
#include "ui/qt/views/PaletteView.h"
#include "ui/qt/views/PictureView.h"
#include "ui/qt/views/ProgressView.h"
#include "ui/qt/views/RateView.h"
#include "ui/qt/views/RecordListView.h"
#include "ui/qt/views/RoundAreaView.h"
#include "ui/qt/views/TabView.h"
#include "ui/qt/views/TextView.h"
#include "ui/qt/views/ToggleButtonView.h"
#include "ui/toolkit/MControl.h"

#include <unordered_map>

namespace DUI {
namespace {

using Table = std::unordered_map<std::string_view, const ControlView*>;

// The one view of type V built with `args`: views hold no state, so one
// serves every control of the classes registered for it, in every window.
template <class V, auto... args>
const ControlView* one() {
    // A function-local static is built once, on first call, and its initialisation is thread-safe.
    // Each distinct argument list is its own instance. So one<CheckButtonView, Mark::Box> and
    // one<CheckButtonView, Mark::Round> are two views, while MButton2 and MButton3 share one
    // ToggleButtonView.
    static const V view{args...};
    return &view;
}

const Table& table() {
    // The table is built on first use. Its keys are string_views over string literals, which last
    // for the whole program, so the keys never dangle.
    static const Table views = {
        {"MPicture", one<PictureView>()},
        {"MText", one<TextView>()},
        {"MButton", one<ButtonView>()},
        {"MButton2", one<ToggleButtonView>()},
        {"MButton3", one<ToggleButtonView>()},
        {"CImageButton", one<ImageButtonView>()},
        {"CTextButton", one<LinkButtonView>()},
        {"CIconButton", one<IconButtonView>()},
        {"CHelpButton", one<HelpButtonView>()},
        {"CCheckButton", one<CheckButtonView, CheckButtonView::Mark::Box>()},
        {"CRadioButton", one<CheckButtonView, CheckButtonView::Mark::Round>()},
        {"CColorButton", one<ColorButtonView>()},
        {"MEdit", one<EditView>()},
        {"NumberEdit", one<EditView>()},
        {"NumberEdit2", one<EditView>()},
        {"MComboBox", one<ComboView>()},
        {"MComboBox2", one<MarkedComboView>()},
        {"DListBox", one<ListBoxView>()},
        {"MacroList", one<MacroListView>()},
        {"CRecordList", one<RecordListView>()},
        {"MouseKeyCtrl", one<MouseKeyView>()},
        {"MTabCtrl", one<TabView>()},
        {"CArea", one<AreaView>()},
        {"CRoundArea", one<RoundAreaView>()},
        {"CDeviceList", one<DeviceListView>()},
        {"CDeviceState", one<DeviceStateView>()},
        {"BatteryCtrl", one<BatteryView>()},
        {"MouseCtrl", one<MouseView>()},
        {"DPIControl", one<DpiControlView>()},
        {"DPISlider", one<DpiSliderView>()},
        {"LightSlider", one<LightSliderView>()},
        {"ReporteCtrl", one<RateView>()},
        {"MPalette", one<PaletteView>()},
        {"MProgress", one<ProgressView>()},
        {"MProgress2", one<ProgressView>()},
    };
    return views;
}

}  // namespace

// An unregistered class name gets the shared default view, never a null reference.
const ControlView& ViewRegistry::viewFor(const MControl& control) {
    const ControlView* view = find(control.GetClassName());
    return view != nullptr ? *view : defaultView();
}

// The lookup builds a string_view from the class name, so no std::string is created per lookup.
const ControlView* ViewRegistry::find(std::string_view className) {
    const Table& views = table();
    const auto it = views.find(className);
    return it != views.end() ? it->second : nullptr;
}

const ControlView& ViewRegistry::defaultView() {
    // This plain ControlView is one instance shared by every unregistered class.
    static const ControlView none;
    return none;
}

}  // namespace DUI
