#pragma once
// A component's hold on the notice that the game's texts changed language: it listens while
// enabled and stops when disabled. Stop is called by the holder (from OnDisable, which every
// component gets before the services go), so there is no destructor that could outlive them.
#include <functional>

#include "platform/services/Notifier.h"

namespace platform {

class Runtime;
class Services;

class LanguageListener {
 public:
  // Starts listening, unless already listening or the run has no services.
  void Listen(Runtime& runtime, std::function<void()> onChange);
  void Stop();
  bool listening() const { return id_ != 0; }

 private:
  Services* services_ = nullptr;
  Notifier<>::Id id_ = 0;
};

}  // namespace platform
