#pragma once
// The desktop backend lives in a shared module of its own (dragrace-desktop.so), opened when
// a window is wanted: only then are the window, font and sound libraries loaded. The module
// is looked for beside the program (a build tree), in ../lib/dragrace beside it (an installed
// tree, moved or not) and in the folder it was installed to.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

inline constexpr const char* kDesktopModuleFile = "dragrace-desktop.so";
inline constexpr const char* kDesktopModuleEntry = "dragrace_create_desktop_backend";
using DesktopModuleEntry = bool (*)(const BackendSettings*, std::unique_ptr<Backend>*,
                                    std::string*);

// The desktop backend from the module; nullptr with the reason in error when the module
// cannot be found or opened, or no window can be opened. The module stays loaded.
std::unique_ptr<Backend> OpenDesktopBackend(const BackendSettings& settings, std::string& error);

}  // namespace platform
