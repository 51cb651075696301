/*
 * Finds the first candidate path that is a regular file, loads it and lets its entry function
 * build the backend. Once such a file is found, a failure ends the search with a message instead
 * of trying the next path.
 */
#include "platform/backend/DesktopModule.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Candidates() {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    out.push_back(exe.parent_path() / kDesktopModuleFile);
    // With the program at /opt/game/bin/app this gives /opt/game/lib/dragrace.
    out.push_back(exe.parent_path().parent_path() / "lib" / "dragrace" / kDesktopModuleFile);
  }
#ifdef DRAGRACE_INSTALL_MODULES
  out.push_back(fs::path(DRAGRACE_INSTALL_MODULES) / kDesktopModuleFile);
#endif
  return out;
}

}  // namespace

std::unique_ptr<Backend> OpenDesktopBackend(const BackendSettings& settings, std::string& error) {
  std::string tried;
  for (const fs::path& file : Candidates()) {
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as absent instead of
    // throwing.
    if (!fs::is_regular_file(file, ec)) continue;
    // Kept open for the rest of the run: the backend's code lives in it.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      // Reading dlerror also clears it, so the one result is kept for both the test and the
      // message.
      const char* why = dlerror();
      error = "cannot open the window module " + file.string() + ": " + (why ? why : "unknown");
      return nullptr;
    }
    auto entry = reinterpret_cast<DesktopModuleEntry>(dlsym(module, kDesktopModuleEntry));
    if (entry == nullptr) {
      error = "the window module " + file.string() + " has no entry point";
      return nullptr;
    }
    std::unique_ptr<Backend> backend;
    if (!entry(&settings, &backend, &error)) return nullptr;
    return backend;
  }
  error = std::string("this build has no window (") + kDesktopModuleFile +
          " was not found); use --headless";
  return nullptr;
}

}  // namespace platform
