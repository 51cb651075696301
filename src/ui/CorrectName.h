#pragma once
// The name of an element without the copy suffixes that instantiation appends. GameHelp is a
// namespace that several subsystems extend; this member belongs to the interface holder.
#include <string>
#include <string_view>

namespace game::GameHelp {

// Removes every copy suffix "(Clone)" that instantiation appended to a name.
std::string CorrectName(std::string_view currentName);

}  // namespace game::GameHelp
