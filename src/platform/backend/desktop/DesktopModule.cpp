// The entry point of the desktop backend's shared module (dragrace-desktop.so): the program
// opens the module only when it wants a window (see DesktopModule.h), so a headless run never
// loads the window, font and sound libraries the backend needs.
#include "platform/backend/DesktopModule.h"

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

extern "C" bool dragrace_create_desktop_backend(const platform::BackendSettings* settings,
                                                std::unique_ptr<platform::Backend>* backend,
                                                std::string* error) {
  *backend = platform::CreateDesktopBackend(*settings, *error);
  return *backend != nullptr;
}

namespace platform {
// The module's entry point has the type the loader expects.
static_assert(std::is_same_v<decltype(&dragrace_create_desktop_backend), DesktopModuleEntry>);
}  // namespace platform
