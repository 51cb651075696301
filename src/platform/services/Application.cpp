/*
 * Logs a quit request before passing it to the runtime, and returns the opener's answer for
 * addresses.
 */
#include "platform/services/Application.h"

#include "platform/core/Runtime.h"
#include "platform/services/UrlOpener.h"

namespace platform {

void Application::Quit() {
  runtime_.log().Info("Quit requested.");
  runtime_.RequestQuit();
}

bool Application::OpenURL(std::string_view url) { return urls_.Open(url); }

}  // namespace platform
