#pragma once
// The first-run hint overlay of the menu scene. The menu closes it when the player opens a
// page or an owned car is on display; showing it on entry and its timer come with the
// splash and hint screens.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game {

class MainMenuManager;

class Info : public platform::ComponentOf<Info> {
 public:
  static constexpr std::string_view kTypeName = "Info";

  platform::Handle<platform::SceneObject> mainCanvas;   // the hint overlay
  platform::Handle<platform::SceneObject> secondBoard;  // switched on with the overlay
  platform::Handle<MainMenuManager> menuManager;
  bool showMenu = false;
  bool canShowMenu = false;  // no car is selected yet

  Info();
  Info(const Info&);
  ~Info() override;

  void Describe(platform::Fields f) override;
};

}  // namespace game
