#pragma once
// The splash scene's hand-over: asks for the menu scene as soon as it is created, so the
// menu follows the splash after its first frame.
#include <string_view>

#include "platform/core/Component.h"

namespace app {

class SplashHandover : public platform::ComponentOf<SplashHandover> {
 public:
  static constexpr std::string_view kTypeName = "SplashHandover";
  int32_t nextScene = 1;

  void Describe(platform::Fields f) override { f("nextScene", nextScene); }
  void OnCreate() override;
};

}  // namespace app
