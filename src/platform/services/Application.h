#pragma once
// Application-level requests of the game: quit and open a web address.
#include <string_view>

namespace platform {

class Runtime;
class UrlOpener;

class Application {
 public:
  Application(Runtime& runtime, UrlOpener& urls) : runtime_(runtime), urls_(urls) {}

  // Asks the runtime to end the run; the main loop stops after the current frame.
  void Quit();
  // Only http and https addresses are opened (see UrlOpener).
  bool OpenURL(std::string_view url);
  bool isMobilePlatform() const { return false; }

 private:
  Runtime& runtime_;
  UrlOpener& urls_;
};

}  // namespace platform
