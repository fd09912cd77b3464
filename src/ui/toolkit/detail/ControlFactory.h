// Creation of controls by class name, the way dialogs ask for them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DUI {
class MControl;
}

namespace DUI::detail {

// A new control of that class; nullptr for a name the toolkit does not know.
std::unique_ptr<MControl> createControlByName(const std::string& className);
bool isContainerClass(const std::string& className);
// Every class name createControlByName knows, in the table's order (what a
// backend must be able to show).
std::vector<std::string_view> controlClassNames();

}  // namespace DUI::detail
