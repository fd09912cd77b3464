// What the main window keeps of the description file of the model shown: its
// name and file stem, its picture, the page switches, the lighting modes it
// offers, its firmware link, the button layout and the default function of
// every button. Plain data: the main window applies it to its controls. One
// instance lives as long as the main window; loading another model updates it
// in place.
#pragma once

#include "store/KeyBinding.h"

#include <array>
#include <string>
#include <vector>

namespace quorvik {

// The two ends of a button's callout line, (x1, y) and (x2, y), from the text
// "x1#x2#y". A missing '#' leaves the part before it 0 and carries the rest
// on: "85" gives (0, 0, 85) and "120#85" gives (120, 0, 85).
struct CalloutLine {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    bool operator==(const CalloutLine&) const = default;
};

// One button of the model picture and of the button list, in file order.
struct ButtonLayout {
    std::string name;      // its name in the current language
    std::string function;  // the text of its default function
    int keyValue = 0;
    int direction = 0;     // which side of the picture its callout points to
    CalloutLine callout;
    bool operator==(const ButtonLayout&) const = default;
};

struct DeviceDescription {
    static constexpr int kLightElementCount = 6;  // light_1 .. light_6

    std::string modelName;  // name of the model-list entry, empty when none matched
    std::string modelStem;  // device_attr: description file and database name
    std::string pictureName;  // mouse_img: the model picture under the skin's device/ folder

    // Switches. Each keeps its value when the next model's file lacks its element.
    bool lightingTabVisible = true;  // the tab is built visible
    bool showDpiPopup = false;       // show_dpitips
    bool showSaveWait = false;       // show_savetips
    bool showLiftOff = false;        // show_lod
    bool showSensor = false;         // show_sensor
    std::string firmwareLink;        // base address of the firmware on the update server

    // enable of light_1 .. light_6, in that order.
    std::array<bool, kLightElementCount> lightEnabled{};

    // One default binding per button, in file order. Shown only: never stored or sent.
    std::vector<KeyBinding> keyDefaults;
    // The buttons as the picture and the list show them, in the same order.
    std::vector<ButtonLayout> buttons;

    // Whether the model offers lighting mode `mode` (0..5): light_1 to light_5
    // offer modes 1 to 5, light_6 offers mode 0.
    bool offersLightMode(int mode) const {
        if (mode == 0) return lightEnabled[5];
        return mode >= 1 && mode <= 5 && lightEnabled[static_cast<std::size_t>(mode - 1)];
    }
};

}  // namespace quorvik
