#pragma once
// The shipped look of the screens, built into the program: content without an interface.json
// (a designer's new content folder) shows the screens as the shipped game does.
#include <string_view>

namespace app {

// The text of the shipped assets/interface.json as it was when the program was built.
std::string_view DefaultInterfaceLayoutText();

}  // namespace app
